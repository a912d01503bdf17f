// TListBox: the list box's requests as calls.
#include "framework/listbox.h"

#include "request.h"

using fw::request;
using fw::textArg;

// Each call becomes one LB_ message sent to the control, whose answer comes back before the method
// returns. Nothing is cached here, so indexes and counts are the control's own at that moment.
// Before the window exists request answers -1, the same value as LB_ERR.
TListBox::TListBox(TWindow* parent, int id, int x, int y, int w, int h)
    : TControl(parent, id, nullptr, x, y, w, h) {
    // These are added to the styles TControl set and take effect at creation, so a caller can
    // still clear one, such as LBS_SORT, before Create.
    Attr.Style |= LBS_NOTIFY | LBS_SORT | WS_VSCROLL | WS_BORDER;
}

TListBox::TListBox(TWindow* parent, int resourceId) : TControl(parent, resourceId) {}

// With LBS_SORT the answer is the sorted position, not necessarily the last.
int TListBox::AddString(const char* s) { return request(HWindow, LB_ADDSTRING, 0, textArg(s)); }
// Ignores sorting; index -1 appends.
int TListBox::InsertString(const char* s, int index) {
    return request(HWindow, LB_INSERTSTRING, static_cast<WPARAM>(index), textArg(s));
}
int TListBox::DeleteString(int index) { return request(HWindow, LB_DELETESTRING, static_cast<WPARAM>(index)); }
void TListBox::ClearList() { request(HWindow, LB_RESETCONTENT); }
int TListBox::GetCount() const { return request(HWindow, LB_GETCOUNT); }
// No size is passed: the buffer needs GetStringLen(index) + 1 bytes, so 5 for "date".
int TListBox::GetString(char* buffer, int index) const {
    return request(HWindow, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer));
}
int TListBox::GetStringLen(int index) const { return request(HWindow, LB_GETTEXTLEN, static_cast<WPARAM>(index)); }
int TListBox::GetSelIndex() const { return request(HWindow, LB_GETCURSEL); }
// Index -1 clears the selection, and the answer is then LB_ERR too.
int TListBox::SetSelIndex(int index) { return request(HWindow, LB_SETCURSEL, static_cast<WPARAM>(index)); }
LPARAM TListBox::GetItemData(int index) const {
    // Sent directly because request would narrow the item's LPARAM to an int.
    return HWindow ? ::SendMessage(HWindow, LB_GETITEMDATA, static_cast<WPARAM>(index), 0) : LB_ERR;
}
int TListBox::SetItemData(int index, LPARAM data) {
    return request(HWindow, LB_SETITEMDATA, static_cast<WPARAM>(index), data);
}
int TListBox::GetTopIndex() const { return request(HWindow, LB_GETTOPINDEX); }
int TListBox::SetTopIndex(int index) { return request(HWindow, LB_SETTOPINDEX, static_cast<WPARAM>(index)); }
int TListBox::GetItemHeight(int index) const {
    return request(HWindow, LB_GETITEMHEIGHT, static_cast<WPARAM>(index));
}
int TListBox::GetItemRect(int index, RECT& rect) const {
    return request(HWindow, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&rect));
}
void TListBox::SetHorizontalExtent(int extent) {
    request(HWindow, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(extent));
}
int TListBox::GetHorizontalExtent() const { return request(HWindow, LB_GETHORIZONTALEXTENT); }
// The search starts after searchIndex and wraps round; -1 covers the list from its top.
int TListBox::FindExactString(const char* s, int searchIndex) const {
    return request(HWindow, LB_FINDSTRINGEXACT, static_cast<WPARAM>(searchIndex), textArg(s));
}
// Matches a prefix, so "fi" finds "fig".
int TListBox::FindString(const char* s, int searchIndex) const {
    return request(HWindow, LB_FINDSTRING, static_cast<WPARAM>(searchIndex), textArg(s));
}
