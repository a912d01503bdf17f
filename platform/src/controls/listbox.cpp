// The standard list box ("LISTBOX"): its window procedure and requests over
// the state record of listbox.h.
#include <cstring>

#include "listbox.h"
#include "user/systemclass.h"

namespace emu::controls {
namespace {

LRESULT listBoxProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

void releaseListBox(HWND, void* data) { delete static_cast<ListBox*>(data); }

// Indexes are 16-bit values in a wider WPARAM: 0xFFFF has to become -1, which means append, no
// selection or search from the top.
int16_t signedIndex(WPARAM w) { return static_cast<int16_t>(w); }

// Every change to the rows ends here. The selection and caret are first brought back into range,
// then the bars are updated for the new count, and only then is the top row set again. A selection
// past the end is dropped, while the caret moves to the last row, or to 0 in an empty list.
void changed(ListBox& lb) {
    if (lb.sel >= lb.rows.count()) lb.sel = -1;
    if (lb.caret >= lb.rows.count()) lb.caret = lb.rows.count() > 0 ? lb.rows.count() - 1 : 0;
    lbUpdateBars(lb);
    lbSetTop(lb, lb.top);
    if (!(lb.style & LBS_NOREDRAW)) InvalidateRect(lb.hwnd, nullptr, TRUE);
}

LRESULT added(ListBox& lb, int index) {
    // LB_ERRSPACE is negative too, so it is tested before the general error; only a full list
    // notifies the parent.
    if (index == LB_ERRSPACE) {
        lbNotify(lb, LBN_ERRSPACE);
        return LB_ERRSPACE;
    }
    if (index < 0) return LB_ERR;
    // A row put at or before the selected one pushes it down: with sel 3, inserting at 3 makes it
    // 4. No selection (-1) stays as it is, because index is at least 0 here.
    if (lb.sel >= index) ++lb.sel;
    // The count already includes the new row, so the first row of an empty list leaves the caret
    // at 0.
    if (lb.caret >= index && lb.rows.count() > 1) ++lb.caret;
    changed(lb);
    return index;
}

LRESULT deleteRow(ListBox& lb, int index) {
    if (!lb.rows.erase(index)) return LB_ERR;
    if (lb.sel == index)
        lb.sel = -1;
    else if (lb.sel > index)
        --lb.sel;
    // A caret on the deleted row keeps its index and so stands on the row that followed; if it was
    // the last row, changed() pulls it back.
    if (lb.caret > index) --lb.caret;
    if (lb.top > index) --lb.top;
    changed(lb);
    return lb.rows.count();
}

LRESULT copyText(const ListBox& lb, int index, LPARAM buffer) {
    if (!lb.rows.valid(index)) return LB_ERR;
    const std::string& t = lb.rows.at(index).text;
    // The caller's buffer must have room for the text and its terminating zero; the length
    // answered leaves the zero out. A null buffer just gets the length.
    if (buffer) std::memcpy(reinterpret_cast<char*>(buffer), t.c_str(), t.size() + 1);
    return static_cast<LRESULT>(t.size());
}

LRESULT request(ListBox& lb, UINT msg, WPARAM wParam, LPARAM lParam) {
    const char* text = reinterpret_cast<const char*>(lParam);
    int index = signedIndex(wParam);
    switch (msg) {
    case LB_ADDSTRING:
        if (!text) return LB_ERR;
        return added(lb, (lb.style & LBS_SORT) ? lb.rows.insertSorted(text) : lb.rows.insert(-1, text));
    case LB_INSERTSTRING:
        if (!text) return LB_ERR;
        // Inserts at the given place even in a sorted list, after which LB_ADDSTRING's binary
        // search may no longer find the right spot.
        return added(lb, lb.rows.insert(index, text));
    case LB_DELETESTRING:
        return deleteRow(lb, index);
    case LB_RESETCONTENT:
        lb.rows.clear();
        lb.sel = -1;
        lb.caret = 0;
        lb.top = 0;
        changed(lb);
        return LB_OKAY;
    case LB_GETCOUNT:
        return lb.rows.count();
    case LB_GETTEXT:
        return copyText(lb, index, lParam);
    case LB_GETTEXTLEN:
        return lb.rows.valid(index) ? static_cast<LRESULT>(lb.rows.at(index).text.size()) : LB_ERR;
    case LB_SETCURSEL:
        // -1 takes the selection away and still answers LB_ERR, as Windows did.
        if (index == -1) {
            lbSetSel(lb, -1);
            return LB_ERR;
        }
        if (!lb.rows.valid(index)) return LB_ERR;
        lbSetSel(lb, index);
        lbEnsureVisible(lb, index);
        return index;
    case LB_GETCURSEL:
        return lb.sel >= 0 ? lb.sel : LB_ERR;
    case LB_GETSEL:
        return lb.rows.valid(index) ? (index == lb.sel ? 1 : 0) : LB_ERR;
    case LB_GETSELCOUNT:
        return LB_ERR;   // single selection only
    case LB_SETITEMDATA:
        if (!lb.rows.valid(index)) return LB_ERR;
        lb.rows.at(index).data = lParam;
        return LB_OKAY;
    case LB_GETITEMDATA:
        return lb.rows.valid(index) ? lb.rows.at(index).data : LB_ERR;
    case LB_SETTOPINDEX:
        // Index 0 is accepted for an empty list, where no index is valid.
        if (!lb.rows.valid(index) && !(index == 0 && lb.rows.count() == 0)) return LB_ERR;
        lbSetTop(lb, index);
        return LB_OKAY;
    case LB_GETTOPINDEX:
        return lb.top;
    case LB_SETCARETINDEX:
        if (!lb.rows.valid(index)) return LB_ERR;
        // The old caret row is invalidated before the index changes, the new one after scrolling,
        // so both get repainted where they stand.
        lbInvalidateRow(lb, lb.caret);
        lb.caret = index;
        lbEnsureVisible(lb, index);
        lbInvalidateRow(lb, index);
        return LB_OKAY;
    case LB_GETCARETINDEX:
        return lb.caret;
    case LB_GETITEMRECT: {
        if (!lb.rows.valid(index) || !lParam) return LB_ERR;
        auto* r = reinterpret_cast<RECT*>(lParam);
        r->left = 0;
        r->right = static_cast<int16_t>(lbClientWidth(lb));
        // Measured from the top row, so rows scrolled off above get negative values: row 2 with
        // top 5 and a height of 16 starts at -48.
        r->top = static_cast<int16_t>((index - lb.top) * lb.itemHeight);
        r->bottom = static_cast<int16_t>(r->top + lb.itemHeight);
        return LB_OKAY;
    }
    case LB_GETITEMHEIGHT:
        return lb.itemHeight;
    case LB_SETITEMHEIGHT:
        if (LOWORD(static_cast<uint32_t>(lParam)) == 0 || LOWORD(static_cast<uint32_t>(lParam)) > 255)
            return LB_ERR;
        lb.itemHeight = LOWORD(static_cast<uint32_t>(lParam));
        changed(lb);
        return LB_OKAY;
    case LB_SETHORIZONTALEXTENT:
        lb.hExtent = wParam;
        lbUpdateBars(lb);
        // The present offset goes through lbScroll again once the bars have been updated for the
        // new extent.
        lbScroll(lb, false, SB_THUMBPOSITION, lb.xOffset);
        return LB_OKAY;
    case LB_GETHORIZONTALEXTENT:
        return lb.hExtent;
    case LB_FINDSTRING:
    case LB_FINDSTRINGEXACT:
        if (!text) return LB_ERR;
        return lb.rows.find(index, text, msg == LB_FINDSTRINGEXACT);
    case LB_SELECTSTRING: {
        if (!text) return LB_ERR;
        // The search begins after index and wraps, so sending the last match again moves on to the
        // next row with the same prefix. If nothing matches, the selection stays.
        int found = lb.rows.find(index, text, false);
        if (found < 0) return LB_ERR;
        lbSetSel(lb, found);
        lbEnsureVisible(lb, found);
        return found;
    }
    case LB_DIR:
        return lbDir(lb, wParam, text);
    default:
        return LB_ERR;
    }
}

void focus(ListBox& lb, bool on) {
    // The flag changes first, so that painting the caret row sees the new state.
    lb.focused = on;
    lbInvalidateRow(lb, lb.caret);
    lbNotify(lb, on ? LBN_SETFOCUS : LBN_KILLFOCUS);
}

LRESULT listBoxProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_CREATE) {
        auto* lb = new ListBox;
        lb->hwnd = hwnd;
        lb->style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
        // The record must be attached before the resize below, because SetWindowPos can send
        // WM_SIZE back into this procedure while creation is still running.
        SetWindowData(hwnd, lb, releaseListBox);
        lbMeasure(*lb);
        // Without LBS_NOINTEGRALHEIGHT the list shows whole rows only.
        RECT c;
        GetClientRect(hwnd, &c);
        // This needs the row height from lbMeasure. A client height of 100 with rows of 16 leaves
        // 4 pixels over; they are taken off the window's height, so the borders keep their size.
        int extra = c.bottom % lb->itemHeight;
        // A list lower than one row is left alone, since cutting off the remainder would leave no
        // client area at all.
        if (!(lb->style & LBS_NOINTEGRALHEIGHT) && extra && c.bottom > lb->itemHeight) {
            RECT w;
            GetWindowRect(hwnd, &w);
            SetWindowPos(hwnd, 0, 0, 0, w.right - w.left, w.bottom - w.top - extra,
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        lbUpdateBars(*lb);
        return 0;
    }
    // Our own procedure runs only for list boxes: their record is the
    // window's data, without asking for the class a message.
    auto* lb = static_cast<ListBox*>(GetWindowData(hwnd));
    if (!lb) return DefWindowProc(hwnd, msg, wParam, lParam);
    // The whole range of list box requests ends in request(): one without a case there answers
    // LB_ERR and does not reach DefWindowProc.
    if (msg >= LB_ADDSTRING && msg <= LB_FINDSTRINGEXACT) return request(*lb, msg, wParam, lParam);
    switch (msg) {
    case WM_PAINT:
        lbPaint(*lb);
        return 0;
    case WM_ERASEBKGND:
        return 1;   // the rows paint the whole client
    case WM_SIZE:
        lbUpdateBars(*lb);
        lbSetTop(*lb, lb->top);
        lbScroll(*lb, false, SB_THUMBPOSITION, lb->xOffset);
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_SETFONT:
        lb->font = wParam;
        lbMeasure(*lb);
        lbUpdateBars(*lb);
        if (LOWORD(static_cast<uint32_t>(lParam))) InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_GETFONT:
        return lb->font;
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFOCUS:
        focus(*lb, true);
        return 0;
    case WM_KILLFOCUS:
        focus(*lb, false);
        return 0;
    case WM_ENABLE:
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_SETREDRAW:
        if (!wParam) {
            // The redraw state is kept in the style bit LBS_NOREDRAW, the same one changed() tests
            // before it invalidates, so a list created with that style starts with redrawing off.
            lb->style |= LBS_NOREDRAW;
            return 0;
        }
        lb->style &= ~LBS_NOREDRAW;
        if (lb->barsStale) {
            // Once for all the rows that came while redrawing was off.
            lb->barsStale = false;
            lbUpdateBars(*lb);
            lbSetTop(*lb, lb->top);
            lbScroll(*lb, false, SB_THUMBPOSITION, lb->xOffset);
        }
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP:
    case WM_MOUSEMOVE:
    case WM_CANCELMODE:
        return lbMouse(*lb, msg, wParam, lParam);
    case WM_KEYDOWN:
        return lbKey(*lb, wParam);
    case WM_CHAR:
        return lbChar(*lb, wParam);
    case WM_VSCROLL:
    case WM_HSCROLL:
        lbScroll(*lb, msg == WM_VSCROLL, wParam, LOWORD(static_cast<uint32_t>(lParam)));
        return 0;
    default:
        return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

// The lambda runs while static objects are initialised, so the class is registered before any
// window can be made from it.
const bool kRegistered = [] {
    WNDCLASS wc{};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = listBoxProc;
    wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = "LISTBOX";
    emu::user::addSystemClass(wc, describeListBox);
    return true;
}();

}  // namespace

ListBox* listBoxOf(HWND hwnd) {
    char cls[16];
    // The class is checked before the cast, because another class keeps a different record in its
    // window data. A longer class name is cut to fit the buffer and still cannot equal "LISTBOX".
    if (!GetClassName(hwnd, cls, sizeof cls) || lstrcmpi(cls, "LISTBOX") != 0) return nullptr;
    return static_cast<ListBox*>(GetWindowData(hwnd));
}

void lbNotify(ListBox& lb, int code) {
    bool always = code == LBN_SETFOCUS || code == LBN_KILLFOCUS || code == LBN_ERRSPACE ||
                  code == kLbnComboChoose || code == kLbnComboCancel;
    // Focus changes, lack of space and the two combo codes are always sent; the others need
    // LBS_NOTIFY or an attached combo.
    if (!always && !(lb.style & LBS_NOTIFY) && !lb.combo) return;
    // An attached combo receives the notifications in place of the parent.
    HWND to = lb.combo ? lb.combo : GetParent(lb.hwnd);
    if (!to) return;
    auto id = static_cast<WPARAM>(GetWindowWord(lb.hwnd, GWW_ID));
    // The window goes in the low word and the code in the high word. The message is sent, not
    // posted, so the receiver's handler has run by the time this returns.
    SendMessage(to, WM_COMMAND, id, MAKELPARAM(lb.hwnd, static_cast<uint16_t>(code)));
}

void listBoxAttachCombo(HWND list, HWND combo) {
    if (ListBox* lb = listBoxOf(list)) lb->combo = combo;
}

void listBoxTrackDropped(HWND list, bool buttonDown) {
    ListBox* lb = listBoxOf(list);
    if (!lb) return;
    // The flags are set before the capture, so that the first mouse message it brings already
    // finds the list tracking.
    lb->tracking = true;
    lb->dropped = true;
    lb->comboButtonDown = buttonDown;
    SetCapture(list);
}

}  // namespace emu::controls
