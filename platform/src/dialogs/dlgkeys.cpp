// The dialog manager's keys: Tab and Shift+Tab through the tab stops, arrows
// within a group, Enter for the default button, Esc for Cancel, mnemonics;
// each as far as the control with the focus leaves the key to the dialog
// (WM_GETDLGCODE).
#include <algorithm>

#include "dialog.h"
#include "user/windowlist.h"

namespace emu::dlg {
namespace {

// msg lets the control judge the very key being handled; without it the question is about the
// control in general.
UINT dlgCode(HWND ctl, MSG* msg = nullptr) {
    return ctl ? static_cast<UINT>(SendMessage(ctl, WM_GETDLGCODE, 0, reinterpret_cast<LPARAM>(msg)))
               : 0;
}

bool isPushButton(UINT code) { return code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON); }

// The control of the dialog that h is or lies in; 0 outside the dialog.
HWND controlOf(HWND hdlg, HWND h) {
    // Up the parents only: GetParent of a top-level window is its owner.
    while (h && (GetWindowLong(h, GWL_STYLE) & WS_CHILD)) {
        HWND parent = GetParent(h);
        if (parent == hdlg) return h;
        h = parent;
    }
    return 0;
}

DWORD styleOf(HWND h) { return static_cast<DWORD>(GetWindowLong(h, GWL_STYLE)); }

// By the control's own style: a dialog not yet shown still has its tab stops.
bool takesInput(HWND h) { return (styleOf(h) & (WS_VISIBLE | WS_DISABLED)) == WS_VISIBLE; }

// The character after a single '&' of a control's text, lower case; 0 for none.
char mnemonicOf(const char* s) {
    // A double "&&" is a literal ampersand and is stepped over: "Save && &Exit" gives 'e'.
    for (const char* p = s; *p;) {
        if (*p == '&') {
            if (p[1] == '&') {
                p += 2;
                continue;
            }
            unsigned char c = static_cast<unsigned char>(p[1]);
            if (!c || IsDBCSLeadByte(c)) return 0;
            return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
        }
        // AnsiNext steps over a double-byte character whole, so its second byte is never examined
        // as a character of its own.
        p = AnsiNext(p);
    }
    return 0;
}

// What a mouse click does to a control, sent to it directly.
void click(HWND ctl) {
    SendMessage(ctl, WM_LBUTTONDOWN, MK_LBUTTON, 0);
    // The press alone may make the program destroy the control.
    if (IsWindow(ctl)) SendMessage(ctl, WM_LBUTTONUP, 0, 0);
}

// Finds the control whose mnemonic is ch and acts on it by kind: a label passes the focus on, a
// button is clicked, anything else gets the focus. True means the key is used up, even when a
// label found nothing to pass the focus to.
bool mnemonic(HWND hdlg, unsigned char ch, HWND from) {
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<unsigned char>(ch + 32);
    if (!ch || ch == ' ') return false;
    std::vector<HWND> v = dialogControls(hdlg);
    if (v.empty()) return false;
    size_t start = 0;
    if (HWND c = controlOf(hdlg, from)) {
        auto it = std::find(v.begin(), v.end(), c);
        // The search begins after the current control and wraps round to it last, so pressing a
        // letter that several controls share moves on through them.
        if (it != v.end()) start = static_cast<size_t>(it - v.begin()) + 1;
    }
    for (size_t k = 0; k < v.size(); ++k) {
        HWND c = v[(start + k) % v.size()];
        if (!takesInput(c)) continue;
        UINT code = dlgCode(c);
        // The style bit is read as SS_NOPREFIX only once the control has said it is a static. Such
        // a label shows its '&' as plain text.
        if ((code & DLGC_STATIC) && (styleOf(c) & SS_NOPREFIX)) continue;
        char text[256];
        GetWindowText(c, text, sizeof text);
        if (static_cast<unsigned char>(mnemonicOf(text)) != ch) continue;
        if (code & DLGC_STATIC) {
            // A label gives the focus to the control after it.
            HWND next = GetNextDlgTabItem(hdlg, c, FALSE);
            // With no other tab stop the search can come back to the label itself, which must not
            // get the focus.
            if (next && next != c) focusControl(hdlg, next, true);
        } else if (code & (DLGC_BUTTON | DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON | DLGC_RADIOBUTTON)) {
            click(c);
        } else {
            focusControl(hdlg, c, true);
        }
        return true;
    }
    return false;
}

// Enter's action: a push button with the focus wins, then the id the dialog answers to
// DM_GETDEFID, then IDOK. WM_COMMAND goes out even when no control has that id, with a null
// handle; a disabled button stops it.
void pressDefault(HWND hdlg) {
    HWND f = controlOf(hdlg, GetFocus());
    HWND button = 0;
    WORD id = IDOK;
    if (f && isPushButton(dlgCode(f))) {
        button = f;
        id = static_cast<WORD>(GetDlgCtrlID(f));
    } else {
        auto def = static_cast<uint32_t>(SendMessage(hdlg, DM_GETDEFID, 0, 0));
        if (HIWORD(def) == DC_HASDEFID) id = LOWORD(def);
        button = GetDlgItem(hdlg, id);
    }
    if (button && !IsWindowEnabled(button)) return;
    SendMessage(hdlg, WM_COMMAND, id, MAKELPARAM(button, BN_CLICKED));
}

// A dialog without a Cancel control still gets the IDCANCEL command, so Esc works there too.
void pressCancel(HWND hdlg) {
    HWND button = GetDlgItem(hdlg, IDCANCEL);
    if (button && !IsWindowEnabled(button)) return;
    SendMessage(hdlg, WM_COMMAND, IDCANCEL, MAKELPARAM(button, BN_CLICKED));
}

void moveInGroup(HWND hdlg, HWND from, bool previous) {
    HWND to = GetNextDlgGroupItem(hdlg, from, previous);
    if (!to || to == from) return;
    // The window is tested again because the focus change can run program code that destroys it.
    focusControl(hdlg, to, true);
    // Moving into a radio button chooses it, as a click would.
    if (IsWindow(to) && (dlgCode(to) & DLGC_RADIOBUTTON)) click(to);
}

void dispatch(const MSG* m) {
    TranslateMessage(m);
    DispatchMessage(m);
}

// Clicks and the controls' own moves of the focus: the dialog keeps track,
// and the default button's look follows the focus.
void followFocus(HWND hdlg) {
    Dialog* d = dialogOf(hdlg);
    if (!d) return;
    HWND f = GetFocus();
    // When the focus leaves the dialog the record keeps the last control inside it, the one to
    // return to.
    if (f == d->focus || !controlOf(hdlg, f)) return;
    d->focus = f;
    showDefaultButton(hdlg, f);
}

}  // namespace

std::vector<HWND> dialogControls(HWND hdlg) {
    return user::childrenInCreationOrder(hdlg);
}

void focusControl(HWND hdlg, HWND ctl, bool selectText) {
    UINT code = dlgCode(ctl);
    SetFocus(ctl);
    // SetFocus may be refused, passed on or end in the control's destruction; the record and the
    // button looks change only if the focus really arrived.
    if (!IsWindow(ctl) || GetFocus() != ctl) return;
    if (selectText && (code & DLGC_HASSETSEL)) SendMessage(ctl, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
    if (Dialog* d = dialogOf(hdlg)) d->focus = ctl;
    showDefaultButton(hdlg, ctl);
}

// Changes only the look, never defId. With the focus on Cancel, Cancel is drawn as default and OK
// plain; when it moves to an edit, OK gets the look back.
void showDefaultButton(HWND hdlg, HWND focusCtl) {
    Dialog* d = dialogOf(hdlg);
    if (!d) return;
    HWND f = controlOf(hdlg, focusCtl);
    HWND want = 0;
    if (f && isPushButton(dlgCode(f))) want = f;
    else if (HWND def = GetDlgItem(hdlg, d->defId); def && isPushButton(dlgCode(def))) want = def;
    for (HWND c : dialogControls(hdlg)) {
        UINT code = dlgCode(c);
        // Only buttons whose look is wrong are sent a new style, so the others are not redrawn.
        if (c != want && (code & DLGC_DEFPUSHBUTTON)) SendMessage(c, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
        else if (c == want && (code & DLGC_UNDEFPUSHBUTTON))
            SendMessage(c, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    }
}

}  // namespace emu::dlg

using namespace emu::dlg;

HWND GetNextDlgTabItem(HWND hdlg, HWND ctl, BOOL previous) {
    std::vector<HWND> v = dialogControls(hdlg);
    if (v.empty()) return 0;
    HWND from = controlOf(hdlg, ctl);
    auto n = static_cast<long>(v.size());
    // With no current control the start lies just outside the list, so the first step lands on
    // index 0 going forward and on n - 1 going back.
    long at = previous ? n : -1;
    if (auto it = std::find(v.begin(), v.end(), from); it != v.end()) at = it - v.begin();
    for (long k = 1; k <= n; ++k) {
        // The second "+ n" and "% n" bring a negative remainder back into range: from 0 backwards
        // among 4, -1 becomes 3.
        long i = ((at + (previous ? -k : k)) % n + n) % n;
        HWND c = v[static_cast<size_t>(i)];
        if (takesInput(c) && (styleOf(c) & WS_TABSTOP)) return c;
    }
    // No tab stop at all: the starting control is returned, or 0 if there was none.
    return from;
}

// A group runs from the nearest WS_GROUP control at or before ctl up to the next one. With
// WS_GROUP at 2 and 5, the group of 4 is 2 to 4, and a step forward from 4 wraps to 2. Tab stops
// don't matter here; a lone control gets itself back.
HWND GetNextDlgGroupItem(HWND hdlg, HWND ctl, BOOL previous) {
    std::vector<HWND> v = dialogControls(hdlg);
    HWND from = controlOf(hdlg, ctl);
    auto it = std::find(v.begin(), v.end(), from);
    if (it == v.end()) return 0;
    auto at = static_cast<long>(it - v.begin());
    long first = at;
    while (first > 0 && !(styleOf(v[static_cast<size_t>(first)]) & WS_GROUP)) --first;
    long end = at + 1;
    while (end < static_cast<long>(v.size()) && !(styleOf(v[static_cast<size_t>(end)]) & WS_GROUP)) ++end;
    long n = end - first;
    for (long k = 1; k < n; ++k) {
        long i = first + (((at - first) + (previous ? -k : k)) % n + n) % n;
        HWND c = v[static_cast<size_t>(i)];
        if (takesInput(c)) return c;
    }
    return from;
}

// TRUE means the message has been dealt with, dispatched or swallowed, and the caller must not
// dispatch it again. A key swallowed here never reaches TranslateMessage, so no WM_CHAR follows
// from it.
BOOL IsDialogMessage(HWND hdlg, MSG* msg) {
    if (!msg || !dialogOf(hdlg)) return FALSE;
    if (msg->hwnd != hdlg && !emu::user::isDescendant(hdlg, msg->hwnd)) return FALSE;
    UINT m = msg->message;
    if (m == WM_KEYDOWN || m == WM_CHAR || m == WM_SYSCHAR) {
        HWND target = msg->hwnd;
        UINT code = target == hdlg ? 0 : dlgCode(target, msg);
        if (code & DLGC_WANTMESSAGE) {
            dispatch(msg);
            return TRUE;
        }
        HWND from = controlOf(hdlg, target);
        if (m == WM_KEYDOWN) {
            switch (msg->wParam) {
            case VK_TAB:
                // A break leads to the dispatch at the end, so the control itself gets the key.
                if (code & DLGC_WANTTAB) break;
                if (HWND to = GetNextDlgTabItem(hdlg, from, GetKeyState(VK_SHIFT) < 0))
                    focusControl(hdlg, to, true);
                return TRUE;
            case VK_LEFT:
            case VK_UP:
            case VK_RIGHT:
            case VK_DOWN:
                if (code & DLGC_WANTARROWS) break;
                if (from) moveInGroup(hdlg, from, msg->wParam == VK_LEFT || msg->wParam == VK_UP);
                return TRUE;
            case VK_RETURN:
                pressDefault(hdlg);
                return TRUE;
            case VK_ESCAPE:
                pressCancel(hdlg);
                return TRUE;
            default:
                break;
            }
        } else if (m == WM_SYSCHAR || !(code & DLGC_WANTCHARS)) {
            // Alt with a letter is tried for every control that did not claim the whole message, a
            // bare letter only where the control doesn't want characters; otherwise typing into an
            // edit would set off buttons.
            if (mnemonic(hdlg, static_cast<unsigned char>(msg->wParam), target)) return TRUE;
        }
    }
    dispatch(msg);
    // Runs after the dispatch, because the click or key just delivered may have moved the focus,
    // or destroyed the dialog.
    followFocus(hdlg);
    return TRUE;
}
