// The timeline picture: a recording laid out as rectangles and texts on a
// time axis, then drawn into pixels with the system font.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "record.h"

namespace sim {

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
    uint32_t colour = 0;   // 0x00RRGGBB
};
struct Text {
    int x = 0, y = 0;      // the top-left of the first character's cell
    std::string sjis;      // code page 932
    uint32_t colour = 0;
};
// Drawn in order: every rectangle, then every text.
struct Scene {
    int width = 0, height = 0;
    std::vector<Rect> rects;
    std::vector<Text> texts;
};

// The system font's cell: 16 high, 8 wide a single byte, 16 a double byte.
constexpr int kGlyphHeight = 16;
inline int textWidth(const std::string& sjis) { return 8 * static_cast<int>(sjis.size()); }

// Time runs left to right, every moment something happened as wide as what
// happened then needs, the time between moments shown shortened but growing
// with its length. Lanes from the top: the axis, what the script typed, the
// engine's monitor lines, one per program.
Scene layoutTimeline(const Recording& r);

// A character's picture: 16 rows of (width / 8) bytes, the leftmost pixel in
// the high bit. False when the font lacks the character.
struct Glyph {
    int width = 8;
    const uint8_t* rows = nullptr;
};
using GlyphLookup = std::function<bool(const char* bytes, int count, Glyph* glyph)>;

// Row-major 0x00RRGGBB pixels, width * height; a character the font lacks is
// drawn as a box.
std::vector<uint32_t> drawScene(const Scene& scene, const GlyphLookup& glyphs);

}  // namespace sim
