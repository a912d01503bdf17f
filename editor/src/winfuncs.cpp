// The shared window functions.
#include "winfuncs.h"

#include "editor.h"
#include "platform/wingdi.h"
#include "swivel_txt/texts.h"

void errMsg(const char* text) {
    MessageBox(errWnd, text, swivel_txt::TXT_CAPTION, MB_ICONHAND | MB_OK);
}

void modifyBaseFont(_windowFont& wf, HWND, HDC hdc, HFONT font) {
    if (font) {
        if (hdc) SelectObject(hdc, font);
        if (wf.font) DeleteObject(wf.font);
        wf.font = font;
    }
    HDC dc = hdc ? hdc : GetDC(0);
    TEXTMETRIC tm{};
    GetTextMetrics(dc, &tm);
    wf.lineHeight = static_cast<int16_t>(tm.tmHeight + 4);
    wf.chrWidth = static_cast<int16_t>(tm.tmAveCharWidth);
    if (!hdc) ReleaseDC(0, dc);
    wf.halfChrWidth = static_cast<int16_t>(wf.chrWidth / 2);
    wf.halfLineHeight = static_cast<int16_t>(wf.lineHeight / 2);
}

void setDefaultPrvHdc(HDC hdc) {
    SetBkColor(hdc, GetSysColor(COLOR_WINDOW));
    SetTextColor(hdc, GetSysColor(COLOR_WINDOWTEXT));
}

void setWaitCursor(HWND hwnd) {
    SetCapture(hwnd);
    SetCursor(waitCursor);
}

void resetWaitCursor(HWND) { ReleaseCapture(); }
