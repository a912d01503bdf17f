// TComboBox: the combo box's requests as calls.
#include "framework/combobox.h"

#include "request.h"

using fw::request;
using fw::textArg;

namespace {
BOOL findEdit(HWND child, LPARAM found) {
    char name[16];
    GetClassName(child, name, sizeof name);
    if (lstrcmpi(name, "EDIT") != 0) return TRUE;
    *reinterpret_cast<HWND*>(found) = child;
    return FALSE;
}
}  // namespace

TComboBox::TComboBox(TWindow* parent, int id, int x, int y, int w, int h, DWORD style, UINT textLimit)
    : TControl(parent, id, nullptr, x, y, w, h), TextLimit(textLimit) {
    Attr.Style |= style | CBS_SORT | CBS_AUTOHSCROLL | WS_VSCROLL;
}

TComboBox::TComboBox(TWindow* parent, int resourceId, UINT textLimit)
    : TControl(parent, resourceId), TextLimit(textLimit) {}

void TComboBox::SetupWindow() {
    TControl::SetupWindow();
    if (TextLimit) LimitText(TextLimit);
}

int TComboBox::AddString(const char* s) { return request(HWindow, CB_ADDSTRING, 0, textArg(s)); }
int TComboBox::InsertString(const char* s, int index) {
    return request(HWindow, CB_INSERTSTRING, static_cast<WPARAM>(index), textArg(s));
}
int TComboBox::DeleteString(int index) { return request(HWindow, CB_DELETESTRING, static_cast<WPARAM>(index)); }
void TComboBox::ClearList() { request(HWindow, CB_RESETCONTENT); }
int TComboBox::GetCount() const { return request(HWindow, CB_GETCOUNT); }
int TComboBox::GetString(char* buffer, int index) const {
    return request(HWindow, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer));
}
int TComboBox::GetStringLen(int index) const {
    return request(HWindow, CB_GETLBTEXTLEN, static_cast<WPARAM>(index));
}
int TComboBox::GetSelIndex() const { return request(HWindow, CB_GETCURSEL); }
int TComboBox::SetSelIndex(int index) { return request(HWindow, CB_SETCURSEL, static_cast<WPARAM>(index)); }
LPARAM TComboBox::GetItemData(int index) const {
    return HWindow ? ::SendMessage(HWindow, CB_GETITEMDATA, static_cast<WPARAM>(index), 0) : CB_ERR;
}
int TComboBox::SetItemData(int index, LPARAM data) {
    return request(HWindow, CB_SETITEMDATA, static_cast<WPARAM>(index), data);
}
int TComboBox::GetItemHeight(int index) const {
    return request(HWindow, CB_GETITEMHEIGHT, static_cast<WPARAM>(index));
}
int TComboBox::FindExactString(const char* s, int searchIndex) const {
    return request(HWindow, CB_FINDSTRINGEXACT, static_cast<WPARAM>(searchIndex), textArg(s));
}
int TComboBox::FindString(const char* s, int searchIndex) const {
    return request(HWindow, CB_FINDSTRING, static_cast<WPARAM>(searchIndex), textArg(s));
}

void TComboBox::ShowList(bool show) { request(HWindow, CB_SHOWDROPDOWN, show ? TRUE : FALSE); }
bool TComboBox::IsListShown() const { return request(HWindow, CB_GETDROPPEDSTATE) > 0; }
int TComboBox::GetText(char* buffer, int size) const { return GetWindowText(buffer, size); }
void TComboBox::SetText(const char* s) { SetCaption(s); }
void TComboBox::SetExtendedUI(bool extended) { request(HWindow, CB_SETEXTENDEDUI, extended ? TRUE : FALSE); }
bool TComboBox::GetExtendedUI() const { return request(HWindow, CB_GETEXTENDEDUI) > 0; }
void TComboBox::LimitText(UINT limit) {
    TextLimit = limit;
    request(HWindow, CB_LIMITTEXT, static_cast<WPARAM>(limit));
}

HWND TComboBox::GetEditWindow() const {
    HWND found = 0;
    if (HWindow) EnumChildWindows(HWindow, findEdit, reinterpret_cast<LPARAM>(&found));
    return found;
}
