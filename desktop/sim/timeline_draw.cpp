/*
 * Paints a laid-out scene into a fresh white pixel array, rectangles first and then texts, so
 * later things cover earlier ones. Each text is walked character by character through the caller's
 * glyph lookup, and set bits become dots. The canvas only borrows the array and clips what it
 * draws to the edges.
 */
#include <algorithm>

#include "timeline.h"

namespace sim {
namespace {

// Lead bytes of code page 932; 0xA0 to 0xDF between the two ranges are single bytes, half-width
// katakana among them.
bool leadByte(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

struct Canvas {
    int width, height;
    std::vector<uint32_t>& pixels;

    void fill(int x, int y, int w, int h, uint32_t colour) {
        const int x0 = std::max(0, x), y0 = std::max(0, y);
        const int x1 = std::min(width, x + w), y1 = std::min(height, y + h);
        // With x -10 and w 4, x0 is 0 and x1 is -6; taking the larger as the end makes the range
        // empty instead of reversed.
        for (int py = y0; py < y1; ++py)
            std::fill(pixels.begin() + py * width + x0, pixels.begin() + py * width + std::max(x0, x1),
                      colour);
    }
    void dot(int x, int y, uint32_t colour) {
        if (x >= 0 && y >= 0 && x < width && y < height) pixels[y * width + x] = colour;
    }
};

}  // namespace

std::vector<uint32_t> drawScene(const Scene& scene, const GlyphLookup& glyphs) {
    std::vector<uint32_t> pixels(static_cast<size_t>(scene.width) * scene.height, 0xFFFFFF);
    Canvas c{scene.width, scene.height, pixels};
    for (const Rect& r : scene.rects) c.fill(r.x, r.y, r.w, r.h, r.colour);
    for (const Text& t : scene.texts) {
        int x = t.x;
        const std::string& s = t.sjis;
        for (size_t i = 0; i < s.size();) {
            // A lead byte that ends the string counts as a single byte, so the lookup is not given
            // a byte beyond the text.
            const int n = leadByte(static_cast<unsigned char>(s[i])) && i + 1 < s.size() ? 2 : 1;
            const int w = 8 * n;
            Glyph g;
            if (glyphs(s.data() + i, n, &g) && g.rows) {
                // Rows are padded to whole bytes. Column 10 is in byte 1 under mask 0x20.
                const int bytesPerRow = (g.width + 7) / 8;
                for (int row = 0; row < kGlyphHeight; ++row)
                    for (int col = 0; col < g.width; ++col)
                        if (g.rows[row * bytesPerRow + col / 8] & (0x80 >> (col % 8)))
                            c.dot(x + col, t.y + row, t.colour);
            } else {
                // A box for a character the font lacks.
                c.fill(x + 1, t.y + 2, w - 2, 1, t.colour);
                c.fill(x + 1, t.y + 13, w - 2, 1, t.colour);
                c.fill(x + 1, t.y + 2, 1, 12, t.colour);
                c.fill(x + w - 2, t.y + 2, 1, 12, t.colour);
            }
            // Advances by 8 pixels a byte, whatever the glyph's width, to agree with textWidth,
            // which the layout measured with.
            x += w;
            i += n;
        }
    }
    return pixels;
}

}  // namespace sim
