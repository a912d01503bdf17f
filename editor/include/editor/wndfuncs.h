// What every window of the editor shares: error boxes, the measures of its
// font, the colours of its contexts and the wait pointer.
#pragma once
#include <cstdint>

#include "platform/win.h"
#include "platform/wingdi.h"

// A font and its measures, as a window lays out its text with them.
struct _windowFont {
    HFONT font = 0;   // 0 while the default font is in use; the record owns it
    int16_t chrWidth = 0;
    int16_t halfChrWidth = 0;
    int16_t lineHeight = 0;   // character height + 4
    int16_t halfLineHeight = 0;
};

// The owner of error boxes (the main frame once it exists), and the
// system's wait pointer (loaded by the client window).
extern HWND errWnd;
extern HCURSOR waitCursor;

// An error box: the text, the caption "スウィヴェル", the stop icon, OK.
int errMsg(const char* text);
// Installs font (when not 0) into dc and the record, then measures dc's
// current font (the screen's when dc is 0) into the record.
void modifyBaseFont(_windowFont& wf, HWND owner, HDC dc, HFONT font);
// The window colours of the system for the context's background and text.
void setDefaultPrvHdc(HDC dc);
// The mouse captured for hwnd and the wait pointer shown; reset releases the
// capture and leaves the pointer to the next move.
void setWaitCursor(HWND hwnd);
void resetWaitCursor(HWND hwnd);
