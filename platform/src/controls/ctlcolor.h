// The colours a standard control paints with, as its parent chooses them
// through WM_CTLCOLOR.
#pragma once
#include "platform/win.h"

namespace emu::controls {

// Sets the context to the window's colours, then lets the parent change them
// (WM_CTLCOLOR with the kind, CTLCOLOR_BTN...); the brush the parent answers,
// or the window's background brush when it answers none.
HBRUSH controlBrush(HWND hwnd, HDC dc, uint16_t kind);

// A system colour as a brush (the index + 1, as a class background is).
inline HBRUSH sysBrush(int colour) { return static_cast<HBRUSH>(colour + 1); }

// The font the control draws with: the one WM_SETFONT gave it, else the
// system font.
inline HFONT selectControlFont(HDC dc, HFONT font) {
    return font ? static_cast<HFONT>(SelectObject(dc, font)) : 0;
}

}  // namespace emu::controls
