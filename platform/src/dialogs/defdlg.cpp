// The dialog class and its window procedure: the dialog's own procedure
// first, then the dialog manager's defaults (background, Close as Cancel, the
// focus kept across activation, the default button's id).
#include <string>

#include "dialog.h"
#include "user/systemclass.h"
#include "user/windowlist.h"

namespace emu::dlg {
namespace {

// Offers each message of a dialog to the dialog's own procedure and answers what that leaves over.
// DefDlgProc makes the call and picks the result, defaultAnswer supplies the defaults, and what it
// does not settle goes on to DefWindowProc. The Dialog record carries the procedure, the
// remembered focus and the default button's id between messages. createDialogWindow attaches it
// only after CreateWindow returns, so messages sent during creation find no record and get
// DefWindowProc.
void releaseDialog(HWND, void* data) { delete static_cast<Dialog*>(data); }

std::string describeDialog(HWND hdlg) {
    const Dialog* d = dialogOf(hdlg);
    if (!d) return "";
    std::string s = d->messageBox ? "message box" : d->modal ? "modal dialog" : "modeless dialog";
    if (d->ended) s += ", ended with " + std::to_string(d->result);
    else s += ", default button " + std::to_string(d->defId);
    return s;
}

LRESULT dialogProc(HWND h, UINT m, WPARAM w, LPARAM l) { return DefDlgProc(h, m, w, l); }

const bool kRegistered = [] {
    WNDCLASS wc{};
    wc.lpfnWndProc = dialogProc;
    // The extra window bytes hold, among others, the DWL_MSGRESULT slot that DefDlgProc clears and
    // reads.
    wc.cbWndExtra = DLGWINDOWEXTRA;
    wc.lpszClassName = kDialogClass;
    user::addSystemClass(wc, describeDialog);
    return true;
}();

// The answers of these messages are the dialog procedure's own return value.
bool answersDirectly(UINT m) {
    return m == WM_CTLCOLOR || m == WM_COMPAREITEM || m == WM_VKEYTOITEM || m == WM_CHARTOITEM ||
           m == WM_INITDIALOG;
}

// The dialog itself does not count, but controls nested deeper than its direct children do.
bool ownControl(HWND hdlg, HWND h) { return h && h != hdlg && user::isDescendant(hdlg, h); }

// The focus back where the dialog had it, else on the first tab stop.
void restoreFocus(HWND hdlg, Dialog* d) {
    HWND to = ownControl(hdlg, d->focus) && IsWindowEnabled(d->focus) ? d->focus : 0;
    if (!to) to = GetNextDlgTabItem(hdlg, 0, FALSE);
    if (to) focusControl(hdlg, to, false);
}

LRESULT defaultAnswer(HWND h, Dialog* d, UINT m, WPARAM w, LPARAM l) {
    switch (m) {
    case WM_ERASEBKGND: {
        // The dialog asks itself, so its own procedure can choose the brush; without one the
        // window colour is used, written as the colour index plus 1.
        auto brush = static_cast<HBRUSH>(
            SendMessage(h, WM_CTLCOLOR, w, MAKELPARAM(h, CTLCOLOR_DLG)));
        if (!brush) brush = static_cast<HBRUSH>(COLOR_WINDOW + 1);
        RECT r;
        GetClientRect(h, &r);
        FillRect(static_cast<HDC>(w), &r, brush);
        return 1;
    }
    case WM_CLOSE: {
        HWND cancel = GetDlgItem(h, IDCANCEL);
        // A disabled Cancel button blocks closing, while a dialog with no such button still gets
        // the command. It is posted, so it is handled after WM_CLOSE has returned.
        if (!cancel || IsWindowEnabled(cancel))
            PostMessage(h, WM_COMMAND, IDCANCEL, MAKELPARAM(cancel, 0));
        return 0;
    }
    case WM_ACTIVATE:
        if (w == WA_INACTIVE) {
            // Saved only when one of the dialog's controls has the focus; otherwise the control
            // remembered earlier is kept.
            if (ownControl(h, GetFocus())) d->focus = GetFocus();
        } else if (!IsIconic(h)) {
            restoreFocus(h, d);
        }
        return 0;
    case WM_SETFOCUS:
        restoreFocus(h, d);
        return 0;
    case WM_SHOWWINDOW:
        if (!w && ownControl(h, GetFocus())) d->focus = GetFocus();
        break;
    case DM_GETDEFID:
        // The id goes in the low word and the DC_HASDEFID mark in the high word; 0 means there is
        // no default button.
        return d->defId ? static_cast<LRESULT>(MAKELONG(d->defId, DC_HASDEFID)) : 0;
    case DM_SETDEFID:
        d->defId = w;
        showDefaultButton(h, GetFocus());
        return TRUE;
    case WM_NEXTDLGCTL: {
        // A nonzero low word of lParam makes wParam the control's handle; otherwise wParam is a
        // direction, nonzero for the previous tab stop.
        HWND to = LOWORD(static_cast<uint32_t>(l)) ? static_cast<HWND>(w)
                                                   : GetNextDlgTabItem(h, GetFocus(), w != 0);
        if (ownControl(h, to)) focusControl(h, to, true);
        return 0;
    }
    default:
        break;
    }
    return DefWindowProc(h, m, w, l);
}

}  // namespace

Dialog* dialogOf(HWND hdlg) {
    char cls[16];
    // The class is checked before the cast, since another class keeps a different record in its
    // window data.
    if (!IsWindow(hdlg) || !GetClassName(hdlg, cls, sizeof cls) || lstrcmpi(cls, kDialogClass) != 0)
        return nullptr;
    return static_cast<Dialog*>(GetWindowData(hdlg));
}

HWND createDialogWindow(HINSTANCE hInstance, HWND parent, DWORD style, LPCSTR caption,
                        const RECT& r, DLGPROC proc) {
    // Created hidden even if the style asks for WS_VISIBLE, so the window does not appear before
    // its record is attached; showing it is left to the caller.
    HWND h = CreateWindow(kDialogClass, caption, style & ~WS_VISIBLE, r.left, r.top,
                          r.right - r.left, r.bottom - r.top, parent, 0, hInstance, nullptr);
    if (!h) return 0;
    auto* d = new Dialog;
    d->proc = proc;
    SetWindowData(h, d, releaseDialog);
    return h;
}

}  // namespace emu::dlg

using namespace emu::dlg;

LRESULT DefDlgProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    Dialog* d = dialogOf(h);
    if (!d) return DefWindowProc(h, m, w, l);
    if (d->proc) {
        // Cleared before each call, so a result left by an earlier message is not returned for
        // this one.
        SetWindowLong(h, DWL_MSGRESULT, 0);
        BOOL handled = d->proc(h, m, w, l);
        // WM_INITDIALOG returns even FALSE as it is, since that answer has a meaning of its own; a
        // 0 for the other messages falls through to the defaults.
        if (answersDirectly(m) && (handled || m == WM_INITDIALOG)) return handled;
        // The procedure may have destroyed the dialog and its record with it, so the window is
        // tested and the record fetched again before use.
        if (!IsWindow(h)) return 0;
        if (handled) return GetWindowLong(h, DWL_MSGRESULT);
        d = dialogOf(h);
        if (!d) return DefWindowProc(h, m, w, l);
    }
    return defaultAnswer(h, d, m, w, l);
}
