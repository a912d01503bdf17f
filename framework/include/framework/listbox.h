// TListBox: the platform's list box owned by an object. Indexes answer
// LB_ERR (-1) where the list has no such row.
#pragma once
#include "framework/control.h"

class TListBox : public TControl {
public:
    // LBS_NOTIFY | LBS_SORT | WS_VSCROLL | WS_BORDER besides the control's styles.
    TListBox(TWindow* parent, int id, int x, int y, int w, int h);
    TListBox(TWindow* parent, int resourceId);
    const char* GetClassName() override { return "LISTBOX"; }

    int AddString(const char* text);
    int InsertString(const char* text, int index);
    int DeleteString(int index);
    void ClearList();
    int GetCount() const;
    int GetString(char* buffer, int index) const;   // the row's length
    int GetStringLen(int index) const;
    int GetSelIndex() const;
    int SetSelIndex(int index);   // -1 clears the selection
    LPARAM GetItemData(int index) const;
    int SetItemData(int index, LPARAM data);
    int GetTopIndex() const;
    int SetTopIndex(int index);
    int GetItemHeight(int index) const;
    int GetItemRect(int index, RECT& rect) const;
    void SetHorizontalExtent(int extent);
    int GetHorizontalExtent() const;
    // The first row equal to the text (without regard to case) after
    // searchIndex, wrapping round; -1 searches from the top.
    int FindExactString(const char* text, int searchIndex = -1) const;
    int FindString(const char* prefix, int searchIndex = -1) const;
};
