// TControl and the simple controls: a standard control of the platform
// owned by an object. The framework's procedure is put in front of the
// control's own; what the object's table does not handle reaches the
// standard control (DefaultProcessing).
#pragma once
#include "framework/window.h"

class TControl : public TWindow {
public:
    // A new control: WS_CHILD | WS_VISIBLE | WS_GROUP | WS_TABSTOP.
    TControl(TWindow* parent, int id, const char* title, int x, int y, int w, int h);
    // A control of the parent dialog's template, by its id.
    TControl(TWindow* parent, int resourceId);
};

class TStatic : public TControl {
public:
    // Left-aligned text, no tab stop; textLimit is kept for the derived edit.
    TStatic(TWindow* parent, int id, const char* title, int x, int y, int w, int h,
            UINT textLimit = 0);
    TStatic(TWindow* parent, int resourceId, UINT textLimit = 0);
    const char* GetClassName() override { return "STATIC"; }
    // The text, at most size - 1 bytes of it, NUL-terminated; its length.
    int GetText(char* buffer, int size) const;
    int GetTextLen() const { return GetWindowTextLength(); }
    void SetText(const char* text);
    void Clear() { SetText(""); }

protected:
    UINT TextLimit;
};

class TButton : public TControl {
public:
    // A push button, the default one with isDefault.
    TButton(TWindow* parent, int id, const char* text, int x, int y, int w, int h,
            bool isDefault = false);
    TButton(TWindow* parent, int resourceId);
    const char* GetClassName() override { return "BUTTON"; }
};

class TCheckBox : public TButton {
public:
    // An automatic check box; group is the box's group window, if any.
    TCheckBox(TWindow* parent, int id, const char* title, int x, int y, int w, int h,
              TWindow* group = nullptr);
    TCheckBox(TWindow* parent, int resourceId, TWindow* group = nullptr);

    UINT GetCheck() const;
    void SetCheck(UINT state);   // BST_UNCHECKED, BST_CHECKED, BST_INDETERMINATE
    void Check() { SetCheck(BST_CHECKED); }
    void Uncheck() { SetCheck(BST_UNCHECKED); }
    void Toggle();
    TWindow* GetGroup() const { return group_; }

    // The box's own BN_CLICKED: an automatic box has toggled already; one of
    // BS_CHECKBOX style is toggled here.
    virtual void BNClicked();

    FW_RESPONSE_TABLE(TCheckBox);

private:
    TWindow* group_;
};
