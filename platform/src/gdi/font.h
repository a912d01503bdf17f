// The system font: single-byte characters 8 pixels wide, double-byte ones 16,
// all 16 high with the baseline under row 13. Text is code page 932.
#pragma once
#include <cstdint>

#include "gdi/region.h"

namespace emu::gdi {

constexpr int kFontHeight = 16;
constexpr int kFontAscent = 14;
constexpr int kFontNarrow = 8;
constexpr int kFontWide = 16;
constexpr int kUnderlineRow = 15;

// The code page 932 lead-byte test is the kernel's.
inline bool leadByte(uint8_t b) { return IsDBCSLeadByte(b) != 0; }

// The character at text[i]: its byte count (2 for a lead byte with a trail
// byte before n, else 1) and its width.
inline int charBytes(const char* text, int n, int i) {
    return leadByte(static_cast<uint8_t>(text[i])) && i + 1 < n ? 2 : 1;
}
inline int charWidth(int bytes) { return bytes == 2 ? kFontWide : kFontNarrow; }
int textWidth(const char* text, int n);

// One character with its cell's top-left at screen x,y; a code the font
// lacks draws as a box.
void drawChar(const char* bytes, int count, int x, int y, uint32_t colour, const Region& clip);

}   // namespace emu::gdi
