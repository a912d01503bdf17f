// The standard combo box ("COMBOBOX"): a field (an "Edit" child, or drawn for
// CBS_DROPDOWNLIST) over a list box that holds the rows, always shown for
// CBS_SIMPLE, else dropped as a pop-up list below the combo box.
#include <cstring>

#include "combobox.h"
#include "listbox.h"
#include "user/systemclass.h"

namespace emu::controls {
namespace {

void releaseCombo(HWND, void* data) { delete static_cast<ComboBox*>(data); }

// Climbs from child to parent and stops at the first window that is not a child or has no parent;
// 0 gives 0.
HWND topLevelOf(HWND hwnd) {
    while (hwnd && (static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)) & WS_CHILD) && GetParent(hwnd))
        hwnd = GetParent(hwnd);
    return hwnd;
}

// Passes a request to the list and turns its errors into the combo box's. Out of space is tested
// first because it is negative too and would otherwise end up as CB_ERR.
LRESULT toList(ComboBox& cb, UINT msg, WPARAM wParam, LPARAM lParam) {
    LRESULT r = SendMessage(cb.list, msg, wParam, lParam);
    if (r == LB_ERRSPACE) return CB_ERRSPACE;
    return r < 0 ? CB_ERR : r;
}

void create(HWND hwnd, const CREATESTRUCT* cs) {
    auto* cb = new ComboBox;
    cb->hwnd = hwnd;
    cb->style = cs->style;
    cb->kind = static_cast<int>(cs->style & 3);
    // The low two bits of the style give the kind; a style that names none is treated as simple.
    if (cb->kind == 0) cb->kind = CBS_SIMPLE;
    // Stored before the children are created, so that comboOf finds the record if one of them
    // sends a message during its creation.
    SetWindowData(hwnd, cb, releaseCombo);
    HINSTANCE inst = GetWindowWord(hwnd, GWW_HINSTANCE);
    int w = cs->cx, h = cs->cy;
    int field = cb->fieldHeight;
    // LBS_NOTIFY makes the list report to its combo box, which command depends on.
    DWORD listStyle = LBS_NOTIFY | WS_VSCROLL | WS_BORDER | LBS_NOINTEGRALHEIGHT;
    if (cs->style & CBS_SORT) listStyle |= LBS_SORT;
    if (cb->kind != CBS_DROPDOWNLIST) {
        DWORD es = WS_CHILD | WS_VISIBLE | WS_BORDER | ((cs->style & CBS_AUTOHSCROLL) ? 0x0080u : 0u);
        // A simple box has no button, so its field takes the full width.
        int ew = cb->kind == CBS_SIMPLE ? w : w - cbButtonWidth();
        cb->edit = CreateWindow("Edit", "", es, 0, 0, ew, field, hwnd, kComboEditId, inst, nullptr);
        if (cb->edit) {
            // The edit's former procedure is kept because comboEditProc passes on to it whatever
            // the combo box does not take.
            cb->editProc = SetWindowProc(cb->edit, comboEditProc);
        }
    }
    if (cb->kind == CBS_SIMPLE) {
        // The list fills what the field leaves: with a field of 22, a height of 100 gives it 78.
        // If nothing is left it still gets the field's height.
        cb->list = CreateWindow("LISTBOX", "", WS_CHILD | WS_VISIBLE | listStyle, 0, field, w,
                                h > field ? h - field : field, hwnd, 1000, inst, nullptr);
    } else {
        // The height asked for at creation covers field and list. With a field of 22, a height of
        // 122 gives a list of 100, while 38 or less gives the default of 66.
        cb->dropHeight = h > field + 16 ? h - field : 16 * 4 + 2;
        // Created hidden at 0,0, since placeList sets its position at each drop. It is a pop-up so
        // that it can reach beyond the parent's client area.
        cb->list = CreateWindow("LISTBOX", "", WS_POPUP | listStyle, 0, 0, w, cb->dropHeight,
                                topLevelOf(GetParent(hwnd)), 0, inst, nullptr);
        // Shrinks the combo box itself to the field. The WM_SIZE this causes finds the height
        // equal to the field's, so resize leaves dropHeight alone.
        SetWindowPos(hwnd, 0, 0, 0, w, field, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    listBoxAttachCombo(cb->list, hwnd);
    // The scroll bars asked for are the list's, which has its own.
    const LONG own = GetWindowLong(hwnd, GWL_STYLE);
    if (own & (WS_VSCROLL | WS_HSCROLL)) {
        SetWindowLong(hwnd, GWL_STYLE, own & ~static_cast<LONG>(WS_VSCROLL | WS_HSCROLL));
        // SWP_FRAMECHANGED has the frame worked out again, without which the removed scroll bars
        // would keep their space.
        SetWindowPos(hwnd, 0, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    }
}

// A combo box moved or sized: the field and the button keep the field's
// height; the height asked for beyond it is the dropped list's (a simple
// box's list fills it).
void resize(ComboBox& cb, int w, int h) {
    const int field = cb.fieldHeight;
    if (cb.edit) MoveWindow(cb.edit, 0, 0, cb.kind == CBS_SIMPLE ? w : w - cbButtonWidth(), field, TRUE);
    if (cb.kind == CBS_SIMPLE) {
        if (cb.list) MoveWindow(cb.list, 0, field, w, h > field ? h - field : field, TRUE);
        return;
    }
    // Also ends the recursion: the SetWindowPos below sends WM_SIZE again, this time with exactly
    // the field's height. A height of 150 sets dropHeight to 128, shrinks the window to 22 and
    // returns here.
    if (h == field) return;
    // An excess of 16 or less is too small for a list, so the earlier dropHeight stays.
    if (h > field + 16) cb.dropHeight = h - field;
    SetWindowPos(cb.hwnd, 0, 0, 0, w, field, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// What the edit field and the list tell their combo box.
void command(ComboBox& cb, WPARAM, LPARAM lParam) {
    auto from = static_cast<HWND>(LOWORD(static_cast<uint32_t>(lParam)));
    // Read as signed because some notification codes, such as LBN_ERRSPACE, are negative.
    auto code = static_cast<int16_t>(HIWORD(static_cast<uint32_t>(lParam)));
    // The second test keeps a sender of 0 from matching a combo box that has no edit child.
    if (from == cb.edit && cb.edit) {
        // The text is being set by cbSetText and not typed, so the parent is not told.
        if (cb.settingText) return;
        if (code == static_cast<int16_t>(EN_CHANGE)) cbNotify(cb, CBN_EDITCHANGE);
        if (code == static_cast<int16_t>(EN_UPDATE)) cbNotify(cb, CBN_EDITUPDATE);
        if (code == static_cast<int16_t>(EN_ERRSPACE)) cbNotify(cb, CBN_ERRSPACE);
        (void)EN_SETFOCUS;
        (void)EN_KILLFOCUS;   // the focus is followed in the edit's own procedure
        return;
    }
    if (from != cb.list) return;
    switch (code) {
    case LBN_SELCHANGE:
        // A drop-down list changes its selection while the pointer merely passes over rows, so
        // this is not reported as a choice; cbChoose and the keys report theirs. In a simple box
        // the field is updated first, so the parent can read the new text in its handler.
        if (cb.kind == CBS_SIMPLE) {
            cbShowRow(cb, cbSel(cb));
            cbNotify(cb, CBN_SELCHANGE);
        }
        break;
    case LBN_DBLCLK:
        if (cb.kind == CBS_SIMPLE) cbNotify(cb, CBN_DBLCLK);
        break;
    case LBN_ERRSPACE:
        cbNotify(cb, CBN_ERRSPACE);
        break;
    case kLbnComboChoose:
        cbChoose(cb);
        break;
    case kLbnComboCancel:
        // Puts back the row from before the pointer moved over the list and leaves the field as it
        // is.
        cbClose(cb, CloseHow::leave);
        break;
    default:
        break;
    }
}

// Handles the CB_ messages. Those about rows go to the list with their parameters unchanged, and
// changes asked for here send no CBN_SELCHANGE.
LRESULT request(ComboBox& cb, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case CB_ADDSTRING: return toList(cb, LB_ADDSTRING, wParam, lParam);
    case CB_INSERTSTRING: return toList(cb, LB_INSERTSTRING, wParam, lParam);
    case CB_DELETESTRING: return toList(cb, LB_DELETESTRING, wParam, lParam);
    case CB_GETCOUNT: return toList(cb, LB_GETCOUNT, wParam, lParam);
    case CB_GETCURSEL: return toList(cb, LB_GETCURSEL, wParam, lParam);
    case CB_GETLBTEXT: return toList(cb, LB_GETTEXT, wParam, lParam);
    case CB_GETLBTEXTLEN: return toList(cb, LB_GETTEXTLEN, wParam, lParam);
    case CB_GETITEMDATA: return toList(cb, LB_GETITEMDATA, wParam, lParam);
    case CB_SETITEMDATA: return toList(cb, LB_SETITEMDATA, wParam, lParam);
    case CB_FINDSTRING: return toList(cb, LB_FINDSTRING, wParam, lParam);
    case CB_FINDSTRINGEXACT: return toList(cb, LB_FINDSTRINGEXACT, wParam, lParam);
    case CB_GETITEMHEIGHT: return toList(cb, LB_GETITEMHEIGHT, wParam, lParam);
    case CB_DIR: return toList(cb, LB_DIR, wParam, lParam);
    case CB_RESETCONTENT:
        SendMessage(cb.list, LB_RESETCONTENT, 0, 0);
        // The list has no rows now, so the field is emptied with it.
        cbShowRow(cb, -1);
        return CB_OKAY;
    case CB_SETCURSEL: {
        LRESULT r = SendMessage(cb.list, LB_SETCURSEL, wParam, 0);
        // The field follows the list's actual selection rather than r: setting -1 clears the
        // selection but returns an error, and the field must still be emptied.
        cbShowRow(cb, cbSel(cb));
        return r < 0 ? CB_ERR : r;
    }
    case CB_SELECTSTRING: {
        LRESULT r = SendMessage(cb.list, LB_SELECTSTRING, wParam, lParam);
        // Without a match the selection and the field stay as they were.
        if (r >= 0) cbShowRow(cb, static_cast<int>(r));
        return r < 0 ? CB_ERR : r;
    }
    case CB_LIMITTEXT:
        // A CBS_DROPDOWNLIST box has no edit child, so this request and the two after it fail
        // there.
        if (!cb.edit) return CB_ERR;
        SendMessage(cb.edit, EM_LIMITTEXT, wParam, 0);
        return TRUE;
    case CB_GETEDITSEL:
        if (!cb.edit) return CB_ERR;
        return SendMessage(cb.edit, EM_GETSEL, 0, 0);
    case CB_SETEDITSEL:
        if (!cb.edit) return CB_ERR;
        SendMessage(cb.edit, EM_SETSEL, 0, lParam);
        return TRUE;
    case CB_SHOWDROPDOWN:
        if (wParam)
            cbDrop(cb, false);
        else
            cbClose(cb, CloseHow::keep);
        return TRUE;
    case CB_GETDROPPEDSTATE:
        return cb.dropped ? TRUE : FALSE;
    case CB_SETEXTENDEDUI:
        cb.extendedUI = wParam != 0;
        return CB_OKAY;
    case CB_GETEXTENDEDUI:
        return cb.extendedUI ? TRUE : FALSE;
    case CB_GETDROPPEDCONTROLRECT:
        if (!lParam) return CB_ERR;
        // For a simple box this is the whole combo box; otherwise it is the list's own window,
        // dropped or not.
        GetWindowRect(cb.kind == CBS_SIMPLE ? cb.hwnd : cb.list, reinterpret_cast<RECT*>(lParam));
        return CB_OKAY;
    default:
        return CB_ERR;
    }
}

// The whole of a CBS_DROPDOWNLIST box acts as the button. In the other kinds it is the strip at
// the right: from 83 on, for a width of 100 and a button of 17.
bool onButton(const ComboBox& cb, int x) {
    RECT c;
    GetClientRect(cb.hwnd, &c);
    return cb.kind == CBS_DROPDOWNLIST || x >= c.right - cbButtonWidth();
}

LRESULT comboProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // Handled ahead of the lookup because there is no record until create has stored one.
    if (msg == WM_CREATE) {
        create(hwnd, reinterpret_cast<const CREATESTRUCT*>(lParam));
        return 0;
    }
    ComboBox* cb = comboOf(hwnd);
    if (!cb) return DefWindowProc(hwnd, msg, wParam, lParam);
    // The range test relies on the CB_ numbers being consecutive; a number inside it without a
    // case gets CB_ERR from request.
    if (msg >= CB_GETEDITSEL && msg <= CB_FINDSTRINGEXACT) return request(*cb, msg, wParam, lParam);
    switch (msg) {
    case WM_DESTROY:
        // A simple box's list is a child and is destroyed along with it, but the pop-up list is
        // not. IsWindow covers a list that already went with its owner.
        if (cb->kind != CBS_SIMPLE && IsWindow(cb->list)) DestroyWindow(cb->list);
        cb->list = 0;
        return 0;
    case WM_PAINT:
        cbPaint(*cb);
        return 0;
    case WM_SIZE:
        resize(*cb, LOWORD(static_cast<uint32_t>(lParam)), HIWORD(static_cast<uint32_t>(lParam)));
        return 0;
    case WM_COMMAND:
        command(*cb, wParam, lParam);
        return 0;
    case WM_SETFOCUS:
        // The edit child takes the focus over, and comboEditProc then calls cbGotFocus.
        if (cb->edit)
            SetFocus(cb->edit);
        else
            cbGotFocus(*cb);
        return 0;
    case WM_KILLFOCUS:
        if (!cb->edit || static_cast<HWND>(wParam) != cb->edit) {
            // With an edit child, comboEditProc follows the loss of focus, so reacting here as
            // well would be wrong while the focus moves into the field.
            if (!cb->edit) cbLostFocus(*cb);
        }
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        if (!onButton(*cb, static_cast<int16_t>(LOWORD(static_cast<uint32_t>(lParam))))) return 0;
        // Skipped when the field already has the focus, so that a press on the button does not
        // make it leave and return.
        if (GetFocus() != hwnd && GetFocus() != cb->edit) SetFocus(hwnd);
        if (cb->kind == CBS_SIMPLE) return 0;
        if (cb->dropped)
            cbClose(*cb, CloseHow::keep);
        else
            cbDrop(*cb, true);
        return 0;
    case WM_KEYDOWN:
        cbKey(*cb, wParam, false);
        return 0;
    case WM_SYSKEYDOWN:
        // Keys with Alt that the combo box does not take must reach the default handling, which
        // opens menus with them.
        if (cbKey(*cb, wParam, true)) return 0;
        return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_CHAR:
        cbChar(*cb, wParam);
        return 0;
    case WM_SETTEXT:
        // The field of this kind shows a row of the list, so free text is refused.
        if (cb->kind == CBS_DROPDOWNLIST) return CB_ERR;
        cbSetText(*cb, lParam ? reinterpret_cast<const char*>(lParam) : "");
        return TRUE;
    case WM_GETTEXT: {
        std::string t = cbText(*cb);
        if (!lParam || wParam == 0) return 0;
        // One byte is kept for the terminating zero: with room for 5, "Monday" is copied as "Mond"
        // and 4 is returned. The test for 0 above keeps the subtraction from wrapping.
        size_t n = std::min<size_t>(t.size(), wParam - 1u);
        std::memcpy(reinterpret_cast<char*>(lParam), t.data(), n);
        reinterpret_cast<char*>(lParam)[n] = 0;
        return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(cbText(*cb).size());
    case WM_SETFONT:
        cb->font = wParam;
        if (cb->edit) SendMessage(cb->edit, WM_SETFONT, wParam, lParam);
        SendMessage(cb->list, WM_SETFONT, wParam, lParam);
        if (LOWORD(static_cast<uint32_t>(lParam))) InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_GETFONT:
        return cb->font;
    case WM_ENABLE:
        // The children are separate windows and would otherwise still take input while the combo
        // box is disabled.
        if (cb->edit) EnableWindow(cb->edit, wParam);
        EnableWindow(cb->list, wParam);
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_GETDLGCODE:
        // Asks the dialog box to leave the arrow keys and characters to the combo box.
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    default:
        return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

const bool kRegistered = [] {
    WNDCLASS wc{};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = comboProc;
    // A class background may be a system colour number plus one in place of a brush.
    wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = "COMBOBOX";
    emu::user::addSystemClass(wc, describeComboBox);
    return true;
}();

}  // namespace

// The class is checked before the cast, because other windows may keep data of another type. Null
// also comes back while there is no record yet.
ComboBox* comboOf(HWND hwnd) {
    char cls[16];
    if (!GetClassName(hwnd, cls, sizeof cls) || lstrcmpi(cls, "COMBOBOX") != 0) return nullptr;
    return static_cast<ComboBox*>(GetWindowData(hwnd));
}

// The parent's handler runs before this returns and may change or destroy the combo box, so
// callers that go on must allow for that.
void cbNotify(ComboBox& cb, int code) {
    HWND parent = GetParent(cb.hwnd);
    if (!parent) return;
    auto id = static_cast<WPARAM>(GetWindowWord(cb.hwnd, GWW_ID));
    SendMessage(parent, WM_COMMAND, id, MAKELPARAM(cb.hwnd, static_cast<uint16_t>(code)));
}

int cbSel(const ComboBox& cb) {
    auto r = static_cast<int>(SendMessage(cb.list, LB_GETCURSEL, 0, 0));
    return r < 0 ? -1 : r;
}

// Sets the field's text without changing the list's selection. A row the list cannot give leaves
// the field empty.
void cbShowRow(ComboBox& cb, int index) {
    std::string t;
    if (index >= 0) {
        auto len = SendMessage(cb.list, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
        if (len >= 0) {
            // LB_GETTEXT writes a terminating zero as well, so the buffer is one longer for the
            // call and then cut back.
            t.resize(static_cast<size_t>(len) + 1);
            SendMessage(cb.list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(t.data()));
            t.resize(static_cast<size_t>(len));
        }
    }
    cbSetText(cb, t);
    if (cb.edit && cb.focused) SendMessage(cb.edit, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
}

void cbSetText(ComboBox& cb, const std::string& text) {
    if (cb.edit) {
        // The edit sends its notifications during WM_SETTEXT, so the flag has to be set around
        // just that call.
        cb.settingText = true;
        SendMessage(cb.edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
        cb.settingText = false;
    } else {
        cb.text = text;
        InvalidateRect(cb.hwnd, nullptr, TRUE);
    }
}

std::string cbText(const ComboBox& cb) {
    if (!cb.edit) return cb.text;
    auto len = SendMessage(cb.edit, WM_GETTEXTLENGTH, 0, 0);
    // One byte more than the length, for the terminating zero; the text is then cut to what was
    // really copied.
    std::string t(static_cast<size_t>(len > 0 ? len : 0) + 1, '\0');
    auto got = SendMessage(cb.edit, WM_GETTEXT, static_cast<WPARAM>(t.size()), reinterpret_cast<LPARAM>(t.data()));
    t.resize(static_cast<size_t>(got > 0 ? got : 0));
    return t;
}

// The button is as wide as a vertical scroll bar, so it follows the system's metric.
int cbButtonWidth() { return GetSystemMetrics(SM_CXVSCROLL); }

}  // namespace emu::controls
