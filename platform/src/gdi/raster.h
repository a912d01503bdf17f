// Pixels on the screen and the raster operations that combine them: the
// binary ones of pens (R2_...) and the ternary ones of PatBlt and BitBlt,
// each evaluated from its truth table, so every code works.
#pragma once
#include <cstdint>
#include <vector>

#include "gdi/region.h"
#include "platform/win.h"

namespace emu::gdi {

// Screen pixels are 0x00RRGGBB; COLORREF is 0x00BBGGRR.
inline uint32_t toPixel(COLORREF c) {
    return uint32_t(GetRValue(c)) << 16 | uint32_t(GetGValue(c)) << 8 | GetBValue(c);
}
inline COLORREF toColour(uint32_t p) { return RGB(uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p)); }

uint32_t* screenBuffer();   // screenWidth() * screenHeight()
RECT screenRect();
// Every writer of screenBuffer() marks what it wrote (cut to the screen), for
// the front ends to repaint only that; takeChanges answers and forgets it.
void markChanged(const RECT& area);
std::vector<RECT> takeChanges();

// The pen's code R2_BLACK..R2_WHITE applied to pen colour p over d.
uint32_t rop2(int code, uint32_t p, uint32_t d);
// The ternary code (the high word's low byte of a raster operation) over
// pattern p, source s and destination d.
uint32_t rop3(uint8_t code, uint32_t p, uint32_t s, uint32_t d);
inline uint8_t rop3Code(DWORD rop) { return uint8_t(rop >> 16); }
// Whether the ternary code reads the source (or the pattern).
bool usesSource(uint8_t code);
bool usesPattern(uint8_t code);

// Clipped to clip (which lies inside the screen): one pixel with a pen code,
// and a screen rectangle with a pattern colour and a ternary code (no source).
void plot(const Region& clip, int x, int y, uint32_t pen, int code);
void fillArea(const Region& clip, const RECT& area, uint32_t pattern, uint8_t code);
// A screen rectangle with a pen code (a Rectangle's interior).
void fillArea2(const Region& clip, const RECT& area, uint32_t pen, int code);

}   // namespace emu::gdi
