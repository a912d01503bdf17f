// The window functions every window of the editor shares: the error box,
// a window's font measured, a context prepared, the wait pointer.
#pragma once
#include <cstdint>

#include "platform/win.h"

struct _windowFont {
    HFONT font = 0;
    int16_t chrWidth = 0;
    int16_t halfChrWidth = 0;
    int16_t lineHeight = 0;
    int16_t halfLineHeight = 0;
};

void errMsg(const char* text);
void modifyBaseFont(_windowFont& wf, HWND hwnd, HDC hdc, HFONT font);
void setDefaultPrvHdc(HDC hdc);
void setWaitCursor(HWND hwnd);
void resetWaitCursor(HWND hwnd);
