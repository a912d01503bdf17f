// The dialog manager's record of one dialog window, kept in the window's data
// slot, and what its files share.
#pragma once
#include <vector>

#include "platform/win.h"

namespace emu::dlg {

// One dialog unit is 2 pixels either way with the system font.
constexpr int kUnitX = 2;
constexpr int kUnitY = 2;

// The system class of every dialog window.
inline constexpr const char* kDialogClass = "#32770";

struct Dialog {
    DLGPROC proc = nullptr;
    bool modal = false;
    bool ended = false;      // EndDialog was called
    int result = 0;
    WORD defId = IDOK;       // DM_SETDEFID's id
    HWND focus = 0;          // the control to give the focus back to
    bool messageBox = false; // a message box, not a template's dialog
    void* box = nullptr;     // the message box's own record
};

// The record of a dialog window; null for any other window.
Dialog* dialogOf(HWND hdlg);
// A dialog window of the dialog class with its record, hidden, not yet
// initialised; the rectangle is the whole window's, in screen pixels for a
// pop-up and parent client pixels for a child.
HWND createDialogWindow(HINSTANCE hInstance, HWND parent, DWORD style, LPCSTR caption,
                        const RECT& window, DLGPROC proc);
// The frame's extent around a client area of that style (pixels).
void frameExtent(DWORD style, bool child, int* cx, int* cy);
// Sends WM_INITDIALOG, gives the focus to the first tab stop unless the
// procedure answered FALSE, and shows the dialog when asked.
void initDialog(HWND hdlg, LPARAM param, bool show);
// Runs the caller's messages through the dialog until EndDialog; false when
// the loop ended without it.
bool runDialog(HWND hdlg, HWND owner);
// After a modal dialog or box: the focus back on the window that had it
// before, when that is still where the user can be.
void returnFocus(HWND before);
// The dialog's direct children in their tab order (creation order).
std::vector<HWND> dialogControls(HWND hdlg);
// The dialog manager's move of the focus to a control: an edit's text is
// selected whole when selectText, and the default push button's look follows.
void focusControl(HWND hdlg, HWND ctl, bool selectText);
// The default push button's look for the focus at ctl: a push button with
// the focus is drawn as default, else the dialog's default button.
void showDefaultButton(HWND hdlg, HWND focusCtl);

}  // namespace emu::dlg
