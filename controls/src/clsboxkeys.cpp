// ClistBox's keys and characters: the arrows and Tab and Enter to the parent,
// Shift+Delete and Shift+Insert, the end of a scroll, and the in-place editor
// opened by the start character and committed on Enter or focus loss.
#include <string>

#include "controls/clsbox.h"
#include "controls/rowtext.h"
#include "swivel_txt/texts.h"

namespace {

constexpr int kEditBytes = 299;      // the most of a row the editor shows and writes back
constexpr int kQuestionBytes = 199;  // the most of a row the deletion question quotes

}  // namespace

// ---- Keys --------------------------------------------------------------------------------

void ClistBox::EvKeyDown(UINT key, UINT, UINT) {
    // Any key that moves the first visible row is reported (Home and End and a
    // row's letter too), so that the run boxes and sibling lists follow.
    int top = GetTopIndex();
    if (!(lbFlg & CLB_LRKEY) && (key == VK_LEFT || key == VK_RIGHT)) {
        notify(key == VK_LEFT ? CLBN_LEFTKEY : CLBN_RIGHTKEY);
        return;
    }
    DefaultProcessing();
    if (!HWindow) return;
    if (top >= 0 && GetTopIndex() != top) notify(CLBN_TOPINDEX);
    if (key == VK_SHIFT) shiftKeyFlg = 1;
    else if (key == VK_DELETE && shiftKeyFlg) deleteSelected();
    else if (key == VK_INSERT && shiftKeyFlg) insertAtSelection();
}

void ClistBox::EvKeyUp(UINT key, UINT, UINT) {
    DefaultProcessing();
    if (key == VK_SHIFT) shiftKeyFlg = 0;
}

// Shift held down before the list had the focus does not count.
void ClistBox::EvSetFocus(HWND) {
    DefaultProcessing();
    shiftKeyFlg = 0;
}

void ClistBox::EvVScroll(UINT scrollCode, UINT, HWND) {
    DefaultProcessing();
    if (HWindow && scrollCode == SB_ENDSCROLL) notify(CLBN_TOPINDEX);
}

void ClistBox::deleteSelected() {
    int sel = GetSelIndex();
    if (sel < 0 || (lbFlg & CLB_NODELINS) || ((lbFlg & CLB_BUTTOMFIX) && isButtom(sel))) return;
    std::string row = ctl::rowText(*this, sel);
    std::string quoted = ctl::head(row, kQuestionBytes);
    // The question's text is the system's, with the row's text in place of %s.
    std::string question = swivel_txt::TXT_DELETE_ITEM;
    if (auto at = question.find("%s"); at != std::string::npos) question.replace(at, 2, quoted);
    // Owned by the list's top-level window: a list that owned it would be
    // disabled, and drawn greyed, while it asks about its own row.
    HWND owner = HWindow;
    while (HWND up = ::GetParent(owner)) owner = up;
    if (MessageBox(owner, question.c_str(), swivel_txt::TXT_DELETE_CAPTION, MB_OKCANCEL) != IDOK) return;
    if (!HWindow) return;
    notify(CLBN_DELETE);
    deleteStringAndSetHSB(sel);
    notify(CLBN_DELETED);
    int n = GetCount();
    if (n <= 0) return;
    SetSelIndex(std::min(sel, n - 1));
    notify(LBN_SELCHANGE);
}

void ClistBox::insertAtSelection() {
    int sel = GetSelIndex();
    if (sel < 0 || (lbFlg & CLB_NODELINS) || ((lbFlg & CLB_BUTTOMFIX) && isButtom(sel))) return;
    notify(CLBN_INSERT);
    if (!HWindow) return;
    int at = insertStringAndSetHSB(sel);
    SetSelIndex(at);
    notify(LBN_SELCHANGE);
}

// ---- Characters and the in-place editor ---------------------------------------------------

void ClistBox::EvChar(UINT key, UINT, UINT) {
    if (key == '\t') return win3::sendCommand(HWindow, CM_CTRLITMTAB);
    if (key == '\r') return win3::sendCommand(HWindow, CM_CTRLITMRETURN);
    // 0 is no start character: a list whose character was never set edits nothing.
    if (editStartChr && key == editStartChr) return startEdit();
    // A row's first character jumps to it, which may scroll.
    const int top = GetTopIndex();
    DefaultProcessing();
    if (HWindow && GetTopIndex() != top) notify(CLBN_TOPINDEX);
}

// The editor covers the selected row and reaches 4 pixels above and below it.
// Without a selected row there is nothing to edit and the character is dropped.
void ClistBox::startEdit() {
    int sel = GetSelIndex();
    RECT r;
    if (sel < 0 || GetItemRect(sel, r) < 0) return;
    lbEdit->MoveWindow(r.left, r.top - 4, r.right - r.left, r.bottom - r.top + 8, true);
    std::string row = ctl::rowText(*this, sel);
    lbEdit->SetText(ctl::head(row, kEditBytes).c_str());
    lbEdit->Show(SW_SHOW);
    lbEdit->SetFocus();
}

FW_DEFINE_RESPONSE_TABLE(ClistBoxEdit, TEdit,
                         fw::ev<WM_KEYDOWN, &ClistBoxEdit::EvKeyDown>(),
                         fw::ev<WM_KILLFOCUS, &ClistBoxEdit::EvKillFocus>());

// Multi-line with automatic vertical scrolling, no bars, no limit; made
// hidden, with no area until a row is edited.
ClistBoxEdit::ClistBoxEdit(ClistBox* list)
    : TEdit(list, kListBoxEditId, "", 0, 0, 0, 0, 0, true), list_(list) {
    Attr.Style &= ~(WS_VSCROLL | WS_HSCROLL | WS_VISIBLE | WS_TABSTOP | WS_GROUP);
}

void ClistBoxEdit::EvKeyDown(UINT key, UINT, UINT) {
    if (key != VK_RETURN) {
        DefaultProcessing();
        return;
    }
    ok();
    // Hiding the editor took the focus from it; unless the parent moved the
    // focus on, it goes back to the list.
    if (!GetFocus() && list_->HWindow) list_->SetFocus();
}

void ClistBoxEdit::EvKillFocus(HWND) {
    DefaultProcessing();
    ok();
}

// Every way of leaving the editor commits, also an unchanged text. The editor
// is hidden before the parent hears of the edit: a parent that moves the
// focus then must not commit the same edit twice.
void ClistBoxEdit::ok() {
    if (!HWindow || !IsWindowVisible()) return;
    int sel = list_->GetSelIndex();
    bool edited = false;
    if (sel >= 0) {
        int len = GetWindowTextLength();
        std::string whole(static_cast<size_t>(len) + 1, '\0');
        whole.resize(static_cast<size_t>(std::max(GetWindowText(whole.data(), len + 1), 0)));
        std::string text = ctl::head(whole, kEditBytes);
        list_->editChanged = text != ctl::rowText(*list_, sel);
        LPARAM data = list_->GetItemData(sel);
        list_->DeleteString(sel);
        int at = list_->InsertString(text.c_str(), sel);
        if (at >= 0) list_->SetItemData(at, data);
        list_->SetSelIndex(sel);
        // A longer row may need the sideways scroll bar.
        list_->setHSB();
        edited = true;
    }
    Show(SW_HIDE);
    if (edited && list_->HWindow) list_->notify(CLBN_EDITED);
}
