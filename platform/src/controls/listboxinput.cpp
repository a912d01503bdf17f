// The list box's geometry and scrolling, and what the mouse and the keys do
// to its selection.
#include <algorithm>

#include "listbox.h"

namespace emu::controls {
namespace {

// Turns pointer positions, keys and scroll requests into a row index or a scroll position, and
// keeps selection, caret and top row in step. Input in an ordinary list goes through
// lbSelectByInput, which sets the row with lbSetSel, scrolls to it with lbEnsureVisible and then
// notifies. A dropped combo list takes another path: droppedMouse moves the selection silently and
// reports a choice or a cancel once tracking is over. Row scrolling ends in lbSetTop, which clamps
// the top row. The tracking flags and the mouse capture belong together, and endTracking clears
// them as one.
constexpr int kHScrollStep = 8;   // the system font's average character

int clientHeight(const ListBox& lb) {
    RECT c;
    GetClientRect(lb.hwnd, &c);
    return c.bottom;
}

// The highest top row that still fills the view: 10 rows with 4 visible give 6, so the last row
// stands at the bottom. A list that fits gives 0.
int maxTop(const ListBox& lb) { return std::max(0, lb.rows.count() - lbVisibleRows(lb)); }

// A page is one row short of the view, so a row of the old page stays in sight; at least 1, so a
// one-row view still moves.
int pageRows(const ListBox& lb) { return std::max(1, lbVisibleRows(lb) - 1); }

// The row under a client point, clamped to the rows; -1 in an empty list.
int rowAt(const ListBox& lb, int y) {
    if (lb.rows.count() == 0) return -1;
    // Division rounds towards zero, so y = -5 would give the top row; the separate case gives the
    // row above it. With top 3 and 16-pixel rows, y = 40 gives row 5 and y = -5 gives row 2.
    int row = y < 0 ? lb.top - 1 : lb.top + y / lb.itemHeight;
    return std::clamp(row, 0, lb.rows.count() - 1);
}

bool inClient(const ListBox& lb, int x, int y) {
    RECT c;
    GetClientRect(lb.hwnd, &c);
    return x >= 0 && y >= 0 && x < c.right && y < c.bottom;
}

// Takes in the border and scroll bars, which inClient leaves out. The point is converted to screen
// coordinates because GetWindowRect answers in them.
bool inWindow(const ListBox& lb, int x, int y) {
    POINT p{static_cast<int16_t>(x), static_cast<int16_t>(y)};
    ClientToScreen(lb.hwnd, &p);
    RECT w;
    GetWindowRect(lb.hwnd, &w);
    return p.x >= w.left && p.y >= w.top && p.x < w.right && p.y < w.bottom;
}

// While the button is held the selection follows the pointer; past the top
// or bottom edge the list scrolls a row each time the pointer moves.
void follow(ListBox& lb, int y, bool notify) {
    int row = rowAt(lb, y);
    if (row < 0) return;
    // Below the last whole row the target is the next row only, however far down the pointer is.
    // With top 0, 4 visible rows of 16 pixels and y = 200, rowAt gives 12 but this picks row 4, so
    // the list moves by one.
    if (y >= lbVisibleRows(lb) * lb.itemHeight && y >= 0) row = std::min(lb.rows.count() - 1, lb.top + lbVisibleRows(lb));
    if (notify) {
        lbSelectByInput(lb, row);
    } else {
        lbSetSel(lb, row);
        lbEnsureVisible(lb, row);
    }
}

void endTracking(ListBox& lb) {
    lb.tracking = false;
    lb.dropped = false;
    lb.comboButtonDown = false;
    // Capture is released only while this list holds it; another window's capture is left alone.
    if (GetCapture() == lb.hwnd) ReleaseCapture();
}

// A combo box's dropped list: the pointer is ours until a row is chosen or
// a press falls outside the list.
LRESULT droppedMouse(ListBox& lb, UINT msg, int x, int y) {
    switch (msg) {
    case WM_MOUSEMOVE:
        // Moves count only after a press in the list, or while the press that opened it is still
        // held.
        if (lb.comboButtonDown) follow(lb, y, false);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        if (inClient(lb, x, y)) {
            lb.comboButtonDown = true;
            follow(lb, y, false);
        } else if (!inWindow(lb, x, y)) {
            // Tracking ends before the combo box hears of it, so its handler finds the capture
            // released. A press on the list's own border or scroll bars meets neither condition
            // and leaves the list dropped.
            endTracking(lb);
            lbNotify(lb, kLbnComboCancel);
        }
        return 0;
    case WM_LBUTTONUP:
        if (!lb.comboButtonDown) return 0;
        lb.comboButtonDown = false;
        // A release outside the rows' area chooses nothing: the list stays dropped and waits for
        // the next press.
        if (inClient(lb, x, y) && lb.rows.count() > 0) {
            follow(lb, y, false);
            endTracking(lb);
            lbNotify(lb, kLbnComboChoose);
        }
        return 0;
    default:
        return 0;
    }
}

}  // namespace

int lbVisibleRows(const ListBox& lb) { return std::max(1, clientHeight(lb) / lb.itemHeight); }

int lbClientWidth(const ListBox& lb) {
    RECT c;
    GetClientRect(lb.hwnd, &c);
    return c.right;
}

void lbUpdateBars(ListBox& lb) {
    // The window's bars show the rows beyond the client; a bar with nothing
    // to scroll goes away (its range empty), which may resize the client and
    // bring us back here: the second pass finds the ranges as they are.
    if (lb.updatingBars) return;
    if (lb.style & LBS_NOREDRAW) {
        lb.barsStale = true;
        return;
    }
    // The flag turns away the nested call a resize causes; the second pass then works from the
    // client size the first one left.
    lb.updatingBars = true;
    for (int pass = 0; pass < 2; ++pass) {
        lb.vMax = maxTop(lb);
        // Without WS_HSCROLL the range is 0, which also pins lbScroll's sideways offset to 0. With
        // it, an extent of 250 in a client 100 wide gives 150.
        lb.hMax = (lb.style & WS_HSCROLL) ? std::max(0, lb.hExtent - lbClientWidth(lb)) : 0;
        if (lb.style & WS_VSCROLL) {
            SetScrollRange(lb.hwnd, SB_VERT, 0, lb.vMax, FALSE);
            SetScrollPos(lb.hwnd, SB_VERT, std::min(lb.top, lb.vMax), TRUE);
        }
        if (lb.style & WS_HSCROLL) {
            SetScrollRange(lb.hwnd, SB_HORZ, 0, lb.hMax, FALSE);
            SetScrollPos(lb.hwnd, SB_HORZ, std::min(lb.xOffset, lb.hMax), TRUE);
        }
    }
    lb.updatingBars = false;
}

void lbSetTop(ListBox& lb, int top) {
    top = std::clamp(top, 0, maxTop(lb));
    if (top == lb.top) return;
    lb.top = top;
    // The new top is already stored; with redrawing off only the bar and the repaint are put off.
    if (lb.style & LBS_NOREDRAW) {
        lb.barsStale = true;
        return;
    }
    if (lb.style & WS_VSCROLL) SetScrollPos(lb.hwnd, SB_VERT, top, TRUE);
    InvalidateRect(lb.hwnd, nullptr, TRUE);
}

// Scrolls by the least that shows the row. With top 0 and 4 visible rows, row 6 makes the top 3,
// so rows 3 to 6 show; a row already in view moves nothing.
void lbEnsureVisible(ListBox& lb, int index) {
    if (!lb.rows.valid(index)) return;
    if (index < lb.top)
        lbSetTop(lb, index);
    else if (index >= lb.top + lbVisibleRows(lb))
        lbSetTop(lb, index - lbVisibleRows(lb) + 1);
}

// The vertical cases may step past either end, since lbSetTop clamps the result. The thumb
// argument counts only for the two thumb requests.
void lbScroll(ListBox& lb, bool vertical, WPARAM request, int thumb) {
    if (vertical) {
        int top = lb.top;
        switch (request) {
        case SB_LINEUP: --top; break;
        case SB_LINEDOWN: ++top; break;
        case SB_PAGEUP: top -= pageRows(lb); break;
        case SB_PAGEDOWN: top += pageRows(lb); break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: top = thumb; break;
        case SB_TOP: top = 0; break;
        case SB_BOTTOM: top = maxTop(lb); break;
        default: return;   // SB_ENDSCROLL: the scroll is over, nothing moves
        }
        lbSetTop(lb, top);
        return;
    }
    int x = lb.xOffset;
    // A sideways page keeps one step of the old view, 192 pixels for a client 200 wide, and is
    // never less than a step.
    int page = std::max(kHScrollStep, lbClientWidth(lb) - kHScrollStep);
    switch (request) {
    case SB_LINELEFT: x -= kHScrollStep; break;
    case SB_LINERIGHT: x += kHScrollStep; break;
    case SB_PAGELEFT: x -= page; break;
    case SB_PAGERIGHT: x += page; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: x = thumb; break;
    case SB_LEFT: x = 0; break;
    case SB_RIGHT: x = lb.hMax; break;
    default: return;
    }
    // The limit is the one lbUpdateBars last worked out, so a changed extent or width takes effect
    // here only after that has run.
    x = std::clamp(x, 0, lb.hMax);
    if (x == lb.xOffset) return;
    lb.xOffset = x;
    if (lb.style & WS_HSCROLL) SetScrollPos(lb.hwnd, SB_HORZ, x, TRUE);
    InvalidateRect(lb.hwnd, nullptr, TRUE);
}

void lbInvalidateRow(ListBox& lb, int index) {
    // Index -1 is accepted and ignored, which lets lbSetSel pass the old selection without testing
    // it.
    if (!lb.rows.valid(index) || index < lb.top || (lb.style & LBS_NOREDRAW)) return;
    RECT r;
    r.left = 0;
    r.right = static_cast<int16_t>(lbClientWidth(lb));
    r.top = static_cast<int16_t>((index - lb.top) * lb.itemHeight);
    r.bottom = static_cast<int16_t>(r.top + lb.itemHeight);
    InvalidateRect(lb.hwnd, &r, TRUE);
}

void lbSetSel(ListBox& lb, int index) {
    if (index != -1 && !lb.rows.valid(index)) return;
    // The old rows are marked before the fields change, as afterwards nothing tells which they
    // were.
    lbInvalidateRow(lb, lb.sel);
    lbInvalidateRow(lb, lb.caret);
    lb.sel = index;
    // Clearing the selection with -1 leaves the caret in place, so the keys go on from there.
    if (index >= 0) lb.caret = index;
    lbInvalidateRow(lb, lb.caret);
}

void lbSelectByInput(ListBox& lb, int index) {
    if (!lb.rows.valid(index)) return;
    // Compared before lbSetSel overwrites the old selection. The notification comes last, so the
    // parent's handler finds the new row selected and in view.
    bool changed = lb.sel != index;
    lbSetSel(lb, index);
    lbEnsureVisible(lb, index);
    if (changed) lbNotify(lb, LBN_SELCHANGE);
}

LRESULT lbMouse(ListBox& lb, UINT msg, WPARAM wParam, LPARAM lParam) {
    // With the capture held the pointer can be left of or above the client, so the words are read
    // as signed: 0xFFFB is -5.
    auto x = static_cast<int16_t>(LOWORD(static_cast<uint32_t>(lParam)));
    auto y = static_cast<int16_t>(HIWORD(static_cast<uint32_t>(lParam)));
    // Tested ahead of the dropped list's branch, so it ends both kinds of tracking, without a
    // notification.
    if (msg == WM_CANCELMODE) {
        endTracking(lb);
        return 0;
    }
    if (lb.dropped) return droppedMouse(lb, msg, x, y);
    switch (msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        // A combo box's own list leaves the focus with the combo box.
        if (lb.combo) {
            HWND f = GetFocus();
            // Focus already on the combo box or on a direct child of it is left where it is.
            if (f != lb.combo && GetParent(f) != lb.combo) SetFocus(lb.combo);
        } else if (GetFocus() != lb.hwnd) {
            SetFocus(lb.hwnd);
        }
        if (!IsWindow(lb.hwnd)) return 0;
        lb.tracking = true;
        SetCapture(lb.hwnd);
        if (inClient(lb, x, y)) follow(lb, y, true);
        if (msg == WM_LBUTTONDBLCLK && lb.sel >= 0) lbNotify(lb, LBN_DBLCLK);
        return 0;
    case WM_MOUSEMOVE:
        // The button state is checked as well as the flag, so a move without the button held
        // selects nothing even if tracking is still on.
        if (lb.tracking && (wParam & MK_LBUTTON)) follow(lb, y, true);
        return 0;
    case WM_LBUTTONUP:
        if (lb.tracking) endTracking(lb);
        return 0;
    default:
        return 0;
    }
}

LRESULT lbKey(ListBox& lb, WPARAM vk) {
    int n = lb.rows.count();
    if (n == 0) return 0;
    int from = lb.caret;
    int to;
    switch (vk) {
    case VK_UP:
    // With nothing selected, an arrow key selects the caret row itself: caret 0 and Down give row
    // 0, not row 1.
    case VK_LEFT: to = lb.sel < 0 ? from : from - 1; break;
    case VK_DOWN:
    case VK_RIGHT: to = lb.sel < 0 ? from : from + 1; break;
    case VK_PRIOR: to = from - pageRows(lb); break;
    case VK_NEXT: to = from + pageRows(lb); break;
    case VK_HOME: to = 0; break;
    case VK_END: to = n - 1; break;
    default: return 0;
    }
    // Steps past an end stop at it: Page Up from row 2 with a page of 7 gives -5, which becomes
    // row 0.
    lbSelectByInput(lb, std::clamp(to, 0, n - 1));
    return 0;
}

LRESULT lbChar(ListBox& lb, WPARAM ch) {
    auto c = static_cast<unsigned char>(ch);
    // Control characters and the first byte of a double-byte character select nothing.
    if (c < 0x20 || IsDBCSLeadByte(c)) return 0;
    int found = lb.rows.findFirstChar(lb.sel < 0 ? -1 : lb.caret, c);
    if (found >= 0) lbSelectByInput(lb, found);
    return 0;
}

}  // namespace emu::controls
