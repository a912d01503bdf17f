// The system font's glyphs, generated at build time by tools/fontgen from
// Unifont's Japanese bitmaps. Rows are top to bottom, the leftmost pixel in
// the high bit.
#pragma once
#include <cstdint>

namespace emu::gdi::fontdata {

constexpr int kLeads = 60;                 // 0x81-0x9F, then 0xE0-0xFC
constexpr int kTrails = 0xFC - 0x40 + 1;   // 0x40-0xFC

extern const uint8_t kSingleHas[256];     // 1 where the byte has a glyph
extern const uint8_t kSingle[256 * 16];   // 16 rows of 8 pixels per byte
// Per lead and trail byte: 0 when the font lacks the character, else N for
// the N-th glyph of kDouble (16 rows of two bytes, from 1).
extern const uint16_t kDoubleIndex[kLeads * kTrails];
extern const uint8_t kDouble[];

}   // namespace emu::gdi::fontdata
