// What the standard controls paint with: the colours their parent chooses
// through WM_CTLCOLOR, their font, their text, and painting at once.
#pragma once
#include <string>

#include "platform/win.h"

namespace emu::controls {

// Sets the context to the window's colours, then lets the parent change them
// (WM_CTLCOLOR with the kind, CTLCOLOR_BTN...); the brush the parent answers,
// or the window's background brush when it answers none.
HBRUSH controlBrush(HWND hwnd, HDC dc, uint16_t kind);

// A system colour as a brush (the index + 1, as a class background is).
inline HBRUSH sysBrush(int colour) { return static_cast<HBRUSH>(colour + 1); }

// The font the control draws with: the one WM_SETFONT gave it, else the
// system font. Answers the font to select back, 0 for none.
inline HFONT selectControlFont(HDC dc, HFONT font) {
    return font ? static_cast<HFONT>(SelectObject(dc, font)) : 0;
}

std::string windowText(HWND hwnd);

using PaintFn = void (*)(HWND hwnd, HDC dc);
// WM_PAINT's answer: paint between BeginPaint and EndPaint.
LRESULT paintMessage(HWND hwnd, PaintFn paint);
// A change of state shows at once (when the window is visible), as it did.
void paintNow(HWND hwnd, PaintFn paint);

}  // namespace emu::controls
