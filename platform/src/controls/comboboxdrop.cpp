// Dropping and closing a combo box's list, its keys and its focus. The order
// of the notifications, as the parent sees them:
//   drop (button, F4, Alt+Down, Down with the extended interface,
//         CB_SHOWDROPDOWN): CBN_DROPDOWN, then the list shows;
//   a row chosen by the pointer: the field takes its text, CBN_SELCHANGE,
//         then the list hides and CBN_CLOSEUP;
//   Up/Down while dropped: the field follows, CBN_SELCHANGE each time;
//   Enter, F4, Alt+Up/Down, CB_SHOWDROPDOWN FALSE: the list hides, CBN_CLOSEUP;
//   Esc: the row and text from before the drop come back (CBN_SELCHANGE when
//         that changes the row), the list hides, CBN_CLOSEUP;
//   a press outside the list: the list hides, CBN_CLOSEUP;
//   the focus leaving: CBN_CLOSEUP (when dropped), then CBN_KILLFOCUS.
#include <algorithm>

#include "combobox.h"
#include "listbox.h"

namespace emu::controls {
namespace {

constexpr WORD kVkF4 = VK_F1 + 3;

int rowCount(const ComboBox& cb) { return static_cast<int>(SendMessage(cb.list, LB_GETCOUNT, 0, 0)); }

void placeList(ComboBox& cb) {
    RECT r;
    GetWindowRect(cb.hwnd, &r);
    auto rowH = static_cast<int>(SendMessage(cb.list, LB_GETITEMHEIGHT, 0, 0));
    int rows = std::max(1, rowCount(cb));
    int h = std::min(cb.dropHeight, rows * rowH + 2);
    int y = r.bottom;
    if (y + h > GetSystemMetrics(SM_CYSCREEN) && r.top - h >= 0) y = r.top - h;   // above, when below does not fit
    SetWindowPos(cb.list, HWND_TOP, r.left, y, r.right - r.left, h, SWP_SHOWWINDOW | SWP_NOACTIVATE);
}

// The selection moves by the keys: the field follows and the parent hears.
void moveTo(ComboBox& cb, int index) {
    int n = rowCount(cb);
    if (n == 0) return;
    index = std::clamp(index, 0, n - 1);
    if (index == cbSel(cb)) return;
    SendMessage(cb.list, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
    cb.selBeforeHover = index;
    cbShowRow(cb, index);
    cbNotify(cb, CBN_SELCHANGE);
}

int pageRows(const ComboBox& cb) {
    RECT c;
    GetClientRect(cb.list, &c);
    auto rowH = static_cast<int>(SendMessage(cb.list, LB_GETITEMHEIGHT, 0, 0));
    return std::max(1, c.bottom / std::max(1, rowH) - 1);
}

void toggle(ComboBox& cb) {
    if (cb.dropped)
        cbClose(cb, CloseHow::keep);
    else
        cbDrop(cb, false);
}

}  // namespace

void cbDrop(ComboBox& cb, bool byPointer) {
    if (cb.dropped || cb.kind == CBS_SIMPLE || !IsWindow(cb.list)) return;
    cbNotify(cb, CBN_DROPDOWN);
    if (!IsWindow(cb.hwnd) || cb.dropped) return;
    cb.selAtDrop = cb.selBeforeHover = cbSel(cb);
    placeList(cb);
    cb.dropped = true;
    if (cb.selAtDrop >= 0) SendMessage(cb.list, LB_SETCURSEL, static_cast<WPARAM>(cb.selAtDrop), 0);
    InvalidateRect(cb.hwnd, nullptr, TRUE);
    listBoxTrackDropped(cb.list, byPointer);
}

void cbClose(ComboBox& cb, CloseHow how) {
    if (!cb.dropped) return;
    cb.dropped = false;
    if (IsWindow(cb.list)) {
        SendMessage(cb.list, WM_CANCELMODE, 0, 0);   // ends its tracking, gives the pointer back
        // Left without a choice: a row the pointer only passed over is undone;
        // Esc brings back the row and text from before the drop.
        int back = how == CloseHow::restore ? cb.selAtDrop : cb.selBeforeHover;
        if (back != cbSel(cb)) SendMessage(cb.list, LB_SETCURSEL, static_cast<WPARAM>(back), 0);
        if (how == CloseHow::restore) {
            cbShowRow(cb, back);
            if (back != cb.selBeforeHover) cbNotify(cb, CBN_SELCHANGE);
            cb.selBeforeHover = back;
        }
        ShowWindow(cb.list, SW_HIDE);
    }
    InvalidateRect(cb.hwnd, nullptr, TRUE);
    cbNotify(cb, CBN_CLOSEUP);
}

void cbChoose(ComboBox& cb) {
    int row = cbSel(cb);
    cb.selBeforeHover = row;
    cbShowRow(cb, row);
    cbNotify(cb, CBN_SELCHANGE);
    cbClose(cb, CloseHow::keep);
}

void cbGotFocus(ComboBox& cb) {
    if (cb.focused) return;
    cb.focused = true;
    if (cb.edit) SendMessage(cb.edit, WM_USER + 1, 0, MAKELPARAM(0, 0xFFFF));   // the whole text selected
    InvalidateRect(cb.hwnd, nullptr, TRUE);
    cbNotify(cb, CBN_SETFOCUS);
}

void cbLostFocus(ComboBox& cb) {
    if (!cb.focused) return;
    cbClose(cb, CloseHow::leave);
    cb.focused = false;
    InvalidateRect(cb.hwnd, nullptr, TRUE);
    cbNotify(cb, CBN_KILLFOCUS);
}

bool cbKey(ComboBox& cb, WPARAM vk, bool alt) {
    bool listOnly = cb.kind == CBS_DROPDOWNLIST || !cb.edit;
    if (alt) {
        if (vk != VK_UP && vk != VK_DOWN) return false;
        toggle(cb);
        return true;
    }
    switch (vk) {
    case kVkF4:
        if (cb.extendedUI) return true;   // the extended interface drops with Down only
        toggle(cb);
        return true;
    case VK_DOWN:
        if (!cb.dropped && cb.extendedUI && cb.kind != CBS_SIMPLE) {
            cbDrop(cb, false);
            return true;
        }
        moveTo(cb, cbSel(cb) < 0 ? 0 : cbSel(cb) + 1);
        return true;
    case VK_UP:
        moveTo(cb, cbSel(cb) < 0 ? 0 : cbSel(cb) - 1);
        return true;
    case VK_PRIOR:
    case VK_NEXT:
        if (!listOnly && !cb.dropped) return false;
        moveTo(cb, std::max(0, cbSel(cb)) + (vk == VK_NEXT ? pageRows(cb) : -pageRows(cb)));
        return true;
    case VK_HOME:
    case VK_END:
        if (!listOnly) return false;
        moveTo(cb, vk == VK_HOME ? 0 : rowCount(cb) - 1);
        return true;
    case VK_RETURN:
        if (!cb.dropped) return false;
        cbClose(cb, CloseHow::keep);
        return true;
    case VK_ESCAPE:
        if (!cb.dropped) return false;
        cbClose(cb, CloseHow::restore);
        return true;
    default:
        return false;
    }
}

void cbChar(ComboBox& cb, WPARAM ch) {
    auto c = static_cast<unsigned char>(ch);
    if (c < 0x20 || IsDBCSLeadByte(c) || cb.edit) return;
    char key[2] = {static_cast<char>(c), 0};
    auto found = static_cast<int>(
        SendMessage(cb.list, LB_FINDSTRING, static_cast<WPARAM>(cbSel(cb)), reinterpret_cast<LPARAM>(key)));
    if (found >= 0) moveTo(cb, found);
}

// The combo box's own layer over its edit field: the list's keys, and the
// field's focus as the combo box's.
LRESULT comboEditProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    HWND combo = GetParent(hwnd);
    ComboBox* cb = comboOf(combo);
    WNDPROC next = cb && cb->editProc ? cb->editProc : DefWindowProc;
    if (!cb) return CallWindowProc(next, hwnd, msg, wParam, lParam);
    switch (msg) {
    case WM_KEYDOWN:
        if (cbKey(*cb, wParam, false)) return 0;
        break;
    case WM_SYSKEYDOWN:
        if (cbKey(*cb, wParam, true)) return 0;
        break;
    case WM_SETFOCUS: {
        LRESULT r = CallWindowProc(next, hwnd, msg, wParam, lParam);
        cbGotFocus(*cb);
        return r;
    }
    case WM_KILLFOCUS: {
        LRESULT r = CallWindowProc(next, hwnd, msg, wParam, lParam);
        if (static_cast<HWND>(wParam) != combo) cbLostFocus(*cb);
        return r;
    }
    default:
        break;
    }
    return CallWindowProc(next, hwnd, msg, wParam, lParam);
}

}  // namespace emu::controls
