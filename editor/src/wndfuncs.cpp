// The editor's shared window functions.
#include "editor/wndfuncs.h"

#include "swivel_txt/texts.h"

HWND errWnd = 0;
HCURSOR waitCursor = 0;

int errMsg(const char* text) { return MessageBox(errWnd, text, swivel_txt::TXT_CAPTION, MB_ICONHAND | MB_OK); }

void modifyBaseFont(_windowFont& wf, HWND, HDC dc, HFONT font) {
    if (font) {
        if (dc) SelectObject(dc, font);
        if (wf.font && wf.font != font) DeleteObject(wf.font);
        wf.font = font;
    }
    HDC measured = dc ? dc : GetDC(0);
    TEXTMETRIC tm{};
    GetTextMetrics(measured, &tm);
    wf.lineHeight = static_cast<int16_t>(tm.tmHeight + 4);
    wf.chrWidth = static_cast<int16_t>(tm.tmAveCharWidth);
    if (!dc) ReleaseDC(0, measured);
    wf.halfChrWidth = static_cast<int16_t>(wf.chrWidth / 2);
    wf.halfLineHeight = static_cast<int16_t>(wf.lineHeight / 2);
}

void setDefaultPrvHdc(HDC dc) {
    SetBkColor(dc, GetSysColor(COLOR_WINDOW));
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
}

void setWaitCursor(HWND hwnd) {
    SetCapture(hwnd);
    SetCursor(waitCursor);
}

void resetWaitCursor(HWND) { ReleaseCapture(); }
