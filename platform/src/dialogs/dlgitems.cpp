// The calls on a dialog's controls by id, and dialog units.
#include <cstdio>

#include "dialog.h"

using namespace emu::dlg;

// The id word is read as signed, so a control with id 0xFFFF answers -1.
int GetDlgCtrlID(HWND ctl) { return IsWindow(ctl) ? static_cast<int16_t>(GetWindowWord(ctl, GWW_ID)) : 0; }

void SetDlgItemText(HWND hdlg, int id, LPCSTR text) {
    if (HWND c = GetDlgItem(hdlg, id)) SetWindowText(c, text ? text : "");
}

// A missing control leaves an empty string in the buffer, so the caller doesn't read stale text.
int GetDlgItemText(HWND hdlg, int id, LPSTR buffer, int size) {
    HWND c = GetDlgItem(hdlg, id);
    if (!c) {
        if (buffer && size > 0) buffer[0] = 0;
        return 0;
    }
    return GetWindowText(c, buffer, size);
}

void SetDlgItemInt(HWND hdlg, int id, UINT value, BOOL isSigned) {
    char text[8];
    // The value is taken as 16 bits, so 65535 prints as "-1". The longest signed text, "-32768",
    // needs seven bytes with its terminator.
    if (isSigned) std::snprintf(text, sizeof text, "%d", static_cast<int16_t>(value));
    else std::snprintf(text, sizeof text, "%u", static_cast<unsigned>(value));
    SetDlgItemText(hdlg, id, text);
}

// Reads blanks, an optional minus, digits and blanks: " -12 " signed gives -12, "12a" fails.
// Failure returns 0 just as the text "0" does, so only translated tells them apart; it starts
// FALSE and turns TRUE at the very end.
UINT GetDlgItemInt(HWND hdlg, int id, BOOL* translated, BOOL isSigned) {
    if (translated) *translated = FALSE;
    HWND c = GetDlgItem(hdlg, id);
    if (!c) return 0;
    char text[64];
    // Text that doesn't fit is refused, not cut and read as a shorter number.
    if (GetWindowTextLength(c) >= static_cast<int>(sizeof text)) return 0;
    GetWindowText(c, text, sizeof text);
    const char* p = text;
    while (*p == ' ' || *p == '\t') ++p;
    bool negative = false;
    if (*p == '-' && isSigned) {
        negative = true;
        ++p;
    }
    if (*p < '0' || *p > '9') return 0;
    long v = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        v = v * 10 + (*p - '0');
        // Checked at each digit, so a long run of digits can't overflow v.
        if (v > 65535) return 0;
    }
    while (*p == ' ' || *p == '\t') ++p;
    if (*p) return 0;
    if (negative) v = -v;
    if (isSigned ? (v < -32768 || v > 32767) : v > 65535) return 0;
    if (translated) *translated = TRUE;
    return static_cast<UINT>(v);
}

LRESULT SendDlgItemMessage(HWND hdlg, int id, UINT msg, WPARAM wParam, LPARAM lParam) {
    HWND c = GetDlgItem(hdlg, id);
    return c ? SendMessage(c, msg, wParam, lParam) : 0;
}

void CheckDlgButton(HWND hdlg, int id, UINT check) { SendDlgItemMessage(hdlg, id, BM_SETCHECK, check, 0); }

UINT IsDlgButtonChecked(HWND hdlg, int id) {
    return static_cast<UINT>(SendDlgItemMessage(hdlg, id, BM_GETCHECK, 0, 0));
}

// Both ends are included. A check outside first to last clears the whole range.
void CheckRadioButton(HWND hdlg, int first, int last, int check) {
    for (int id = first; id <= last; ++id) SendDlgItemMessage(hdlg, id, BM_SETCHECK, id == check, 0);
}

void MapDialogRect(HWND, RECT* r) {
    if (!r) return;
    r->left = static_cast<int16_t>(r->left * kUnitX);
    r->right = static_cast<int16_t>(r->right * kUnitX);
    r->top = static_cast<int16_t>(r->top * kUnitY);
    r->bottom = static_cast<int16_t>(r->bottom * kUnitY);
}

// The base units are four horizontal and eight vertical dialog units, here 8 in the low word and
// 16 in the high word.
DWORD GetDialogBaseUnits() { return MAKELONG(4 * kUnitX, 8 * kUnitY); }
