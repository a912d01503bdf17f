// Glyphs of the system font from the generated table.
#include "gdi/font.h"

#include <algorithm>

#include "gdi/fontdata.h"
#include "gdi/raster.h"
#include "platform/driver.h"

namespace emu::gdi {

namespace {

int leadIndex(uint8_t lead) { return lead <= 0x9F ? lead - 0x81 : lead - 0xE0 + 31; }

// The glyph of a double-byte code, null when the font lacks it.
const uint8_t* doubleGlyph(uint8_t lead, uint8_t trail) {
    if (trail < 0x40 || trail > 0xFC) return nullptr;
    uint16_t n = fontdata::kDoubleIndex[leadIndex(lead) * fontdata::kTrails + (trail - 0x40)];
    return n ? &fontdata::kDouble[size_t(n - 1) * 32] : nullptr;
}

// Rows of a cell from its bits (16 wide when wide, else the high 8 of each),
// drawn straight into the screen in each rectangle of the clip that meets
// the cell, so that no pixel is tested against the clip one by one. The
// rectangles do not overlap, so each pixel is written once; what changed is
// marked once, as the bounds of the pixels set.
template <typename Row>
void drawRows(int x, int y, int width, uint32_t colour, const Region& clip, Row row) {
    uint32_t* screen = screenBuffer();
    const int stride = screenRect().right;
    int left = x + width, top = y + kFontHeight, right = x, bottom = y;
    for (const RECT& r : clip.rects()) {
        const int c0 = std::max<int>(r.left - x, 0), c1 = std::min<int>(r.right - x, width);
        const int r0 = std::max<int>(r.top - y, 0), r1 = std::min<int>(r.bottom - y, kFontHeight);
        if (c0 >= c1 || r0 >= r1) continue;
        for (int j = r0; j < r1; ++j) {
            const uint16_t bits = row(j);
            if (!bits) continue;
            uint32_t* line = screen + size_t(y + j) * stride + x;
            for (int c = c0; c < c1; ++c) {
                if (!(bits & (0x8000 >> c))) continue;
                line[c] = colour;
                left = std::min(left, x + c);
                right = std::max(right, x + c + 1);
                top = std::min(top, y + j);
                bottom = std::max(bottom, y + j + 1);
            }
        }
    }
    if (left < right) markChanged(RECT{int16_t(left), int16_t(top), int16_t(right), int16_t(bottom)});
}

// An outline one pixel inside the cell: what a missing character looks like.
uint16_t boxRow(int width, int r) {
    uint16_t full = width == kFontWide ? 0x7FFE : 0x7E00;
    uint16_t sides = width == kFontWide ? 0x4002 : 0x4200;
    if (r == 2 || r == 13) return full;
    return r > 2 && r < 13 ? sides : 0;
}

}   // namespace

int textWidth(const char* text, int n) {
    int w = 0;
    for (int i = 0; i < n;) {
        int b = charBytes(text, n, i);
        w += charWidth(b);
        i += b;
    }
    return w;
}

void drawChar(const char* bytes, int count, int x, int y, uint32_t colour, const Region& clip) {
    uint8_t first = static_cast<uint8_t>(bytes[0]);
    if (count == 2) {
        const uint8_t* g = doubleGlyph(first, static_cast<uint8_t>(bytes[1]));
        drawRows(x, y, kFontWide, colour, clip, [&](int r) {
            return g ? static_cast<uint16_t>(g[r * 2] << 8 | g[r * 2 + 1]) : boxRow(kFontWide, r);
        });
        return;
    }
    bool has = fontdata::kSingleHas[first] && !leadByte(first);
    drawRows(x, y, kFontNarrow, colour, clip, [&](int r) {
        return has ? static_cast<uint16_t>(fontdata::kSingle[first * 16 + r] << 8)
                   : boxRow(kFontNarrow, r);
    });
}

}   // namespace emu::gdi

bool emu::systemFontGlyph(const char* bytes, int count, FontGlyph* glyph) {
    const auto first = static_cast<uint8_t>(bytes[0]);
    if (count == 2) {
        if (!gdi::leadByte(first)) return false;
        const uint8_t* g = gdi::doubleGlyph(first, static_cast<uint8_t>(bytes[1]));
        if (!g) return false;
        *glyph = FontGlyph{gdi::kFontWide, g};
        return true;
    }
    if (count != 1 || !gdi::fontdata::kSingleHas[first] || gdi::leadByte(first)) return false;
    *glyph = FontGlyph{gdi::kFontNarrow, &gdi::fontdata::kSingle[first * 16]};
    return true;
}
