// TComboBox: the platform's combo box owned by an object, its list reached
// as a list box's, its edit child's text as the box's text.
#pragma once
#include "framework/control.h"

class TComboBox : public TControl {
public:
    // style: CBS_SIMPLE, CBS_DROPDOWN or CBS_DROPDOWNLIST; CBS_SORT |
    // CBS_AUTOHSCROLL | WS_VSCROLL are added. textLimit: the most bytes of the
    // edit field, 0 its own limit.
    TComboBox(TWindow* parent, int id, int x, int y, int w, int h, DWORD style, UINT textLimit);
    TComboBox(TWindow* parent, int resourceId, UINT textLimit = 0);
    const char* GetClassName() override { return "COMBOBOX"; }
    void SetupWindow() override;

    int AddString(const char* text);
    int InsertString(const char* text, int index);
    int DeleteString(int index);
    void ClearList();
    int GetCount() const;
    int GetString(char* buffer, int index) const;
    int GetStringLen(int index) const;
    int GetSelIndex() const;
    int SetSelIndex(int index);
    LPARAM GetItemData(int index) const;
    int SetItemData(int index, LPARAM data);
    int GetItemHeight(int index) const;
    int FindExactString(const char* text, int searchIndex = -1) const;
    int FindString(const char* prefix, int searchIndex = -1) const;

    void ShowList(bool show = true);
    void HideList() { ShowList(false); }
    bool IsListShown() const;
    int GetText(char* buffer, int size) const;
    int GetTextLen() const { return GetWindowTextLength(); }
    void SetText(const char* text);
    void SetExtendedUI(bool extended);
    bool GetExtendedUI() const;
    void LimitText(UINT limit);
    // The edit child of a box that has one, else 0.
    HWND GetEditWindow() const;

protected:
    UINT TextLimit;
};
