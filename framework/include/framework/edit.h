// TEdit: the platform's edit control owned by an object.
#pragma once
#include "framework/control.h"

class TEdit : public TStatic {
public:
    // Bordered, left-aligned, scrolling sideways; multiLine adds
    // ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL. textLimit is the most bytes
    // the user can enter, 0 the control's own limit.
    TEdit(TWindow* parent, int id, const char* text, int x, int y, int w, int h,
          UINT textLimit = 0, bool multiLine = false);
    TEdit(TWindow* parent, int resourceId, UINT textLimit = 0);
    const char* GetClassName() override { return "EDIT"; }
    void SetupWindow() override;

    void LimitText(UINT limit);
    // The line's bytes into buffer, NUL-terminated, at most size - 1 of them;
    // false when the line does not exist or does not fit.
    bool GetLine(char* buffer, int size, int lineNumber) const;
    int GetNumLines() const;
    int GetLineLength(int lineNumber) const;
    // Replaces the selection (the caret when there is none) with the text.
    void Insert(const char* text);
    void GetSelection(int& start, int& end) const;
    bool SetSelection(int start, int end);
    bool IsModified() const;
    void ClearModify();
    bool IsMultiLine() const { return (Attr.Style & ES_MULTILINE) != 0; }
};
