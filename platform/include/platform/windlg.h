// Dialogs of the emulated Windows 3.1: dialog boxes from templates, the
// dialog manager's keys and calls. Included by platform/win.h. The answers
// IDOK to IDNO are those of message boxes, in platform/win.h.
#pragma once
#include <cstdint>

// A dialog's own procedure: TRUE when it handled the message (its answer, if
// one is wanted, set with SetWindowLong(hdlg, DWL_MSGRESULT, ...)), FALSE for
// the dialog manager's default. For WM_INITDIALOG it answers whether the
// focus goes to the first tab stop; for WM_CTLCOLOR it answers the brush.
using DLGPROC = BOOL (*)(HWND hdlg, UINT msg, WPARAM wParam, LPARAM lParam);

// The bytes a dialog window keeps for the dialog manager (RegisterClass of a
// program's own dialog class), and the window longs there.
constexpr int DLGWINDOWEXTRA = 30;
constexpr int DWL_MSGRESULT = 0;
constexpr int DWL_USER = 8;

// Dialog styles (a template's style bits below the window styles)
constexpr DWORD DS_ABSALIGN = 0x01;    // the template's position is on the screen
constexpr DWORD DS_SYSMODAL = 0x02;
constexpr DWORD DS_LOCALEDIT = 0x20;
constexpr DWORD DS_SETFONT = 0x40;
constexpr DWORD DS_MODALFRAME = 0x80;
constexpr DWORD DS_NOIDLEMSG = 0x100;

// The default push button's id: DM_GETDEFID answers MAKELONG(id, DC_HASDEFID).
constexpr UINT DM_GETDEFID = 0x0400;
constexpr UINT DM_SETDEFID = 0x0401;
constexpr WORD DC_HASDEFID = 0x534B;

// ---- Creating and ending ----------------------------------------------------------
// From the template of that name (or MAKEINTRESOURCE number) in hInstance's
// resources. parent is the owner of a pop-up dialog and the parent of a
// WS_CHILD one; positions are dialog units from the parent's client area
// (from the screen with DS_ABSALIGN or without a parent). 0 (CreateDialog)
// or -1 (DialogBox) when the template is missing or a control cannot be made.
HWND CreateDialog(HINSTANCE hInstance, LPCSTR templateName, HWND parent, DLGPROC proc);
HWND CreateDialogParam(HINSTANCE hInstance, LPCSTR templateName, HWND parent, DLGPROC proc,
                       LPARAM param);
// Modal: the owner is disabled and the dialog runs its own loop over the
// caller's messages (the other programs go on) until EndDialog; answers its
// result.
int DialogBox(HINSTANCE hInstance, LPCSTR templateName, HWND parent, DLGPROC proc);
int DialogBoxParam(HINSTANCE hInstance, LPCSTR templateName, HWND parent, DLGPROC proc,
                   LPARAM param);
// Ends a modal dialog with result as DialogBox's answer (the window goes once
// its loop sees it); a modeless dialog is only hidden.
void EndDialog(HWND hdlg, int result);
LRESULT DefDlgProc(HWND hdlg, UINT msg, WPARAM wParam, LPARAM lParam);

// ---- The dialog manager's keys ---------------------------------------------------
// Takes a message meant for the dialog or one of its controls (TRUE), with
// Tab, Shift+Tab, arrows within a group, Enter, Esc and mnemonics as the
// controls' WM_GETDLGCODE allows; the rest is translated and dispatched.
// FALSE for a message of another window.
BOOL IsDialogMessage(HWND hdlg, MSG* msg);
// The next (or previous) visible, enabled WS_TABSTOP control after ctl,
// wrapping; from the start (or the end) for ctl 0.
HWND GetNextDlgTabItem(HWND hdlg, HWND ctl, BOOL previous);
// The next (or previous) visible, enabled control of ctl's group: from a
// WS_GROUP control up to the next one, wrapping within it.
HWND GetNextDlgGroupItem(HWND hdlg, HWND ctl, BOOL previous);

// ---- The controls of a dialog ---------------------------------------------------------
int GetDlgCtrlID(HWND ctl);
void SetDlgItemText(HWND hdlg, int id, LPCSTR text);
int GetDlgItemText(HWND hdlg, int id, LPSTR buffer, int size);
// Decimal; signed values from -32768 to 32767, unsigned to 65535. *translated
// tells whether the text was such a number (blanks around it allowed); 0 when not.
void SetDlgItemInt(HWND hdlg, int id, UINT value, BOOL isSigned);
UINT GetDlgItemInt(HWND hdlg, int id, BOOL* translated, BOOL isSigned);
LRESULT SendDlgItemMessage(HWND hdlg, int id, UINT msg, WPARAM wParam, LPARAM lParam);
void CheckDlgButton(HWND hdlg, int id, UINT check);
UINT IsDlgButtonChecked(HWND hdlg, int id);
// Checks check and unchecks the other buttons from first to last.
void CheckRadioButton(HWND hdlg, int first, int last, int check);

// ---- Dialog units ---------------------------------------------------------------------
// With the system font one horizontal unit is 2 pixels (4 to the average
// character width of 8) and one vertical unit 2 pixels (8 to the height of 16).
void MapDialogRect(HWND hdlg, RECT* rect);
DWORD GetDialogBaseUnits();   // MAKELONG(8, 16)
