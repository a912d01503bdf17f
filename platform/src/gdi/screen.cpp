// The screen of the desktop and the raster operations on its pixels.
#include <algorithm>
#include <vector>

#include "gdi/dc.h"
#include "gdi/image.h"
#include "gdi/objects.h"
#include "gdi/raster.h"
#include "platform/driver.h"

namespace emu::gdi {

namespace {

struct Screen {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
};
Screen gScreen;

// What changed since the front end last looked: a few rectangles, merged into
// their bounds when more come than a repaint is worth keeping apart.
constexpr size_t kMaxChanges = 16;
std::vector<RECT> gChanges;

bool touches(const RECT& a, const RECT& b) {
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}
void uniteInto(RECT& a, const RECT& b) {
    a.left = std::min(a.left, b.left);
    a.top = std::min(a.top, b.top);
    a.right = std::max(a.right, b.right);
    a.bottom = std::max(a.bottom, b.bottom);
}

// Sizes outside these are taken as the nearest one: the caller (the boot)
// has checked what a person asked for.
constexpr int kMinSide = 64;
constexpr int kMaxSide = 4096;

}   // namespace

void resetGdi(int width, int height) {
    gScreen.width = std::clamp(width, kMinSide, kMaxSide);
    gScreen.height = std::clamp(height, kMinSide, kMaxSide);
    gScreen.pixels.assign(size_t(gScreen.width) * gScreen.height,
                          toPixel(GetSysColor(COLOR_BACKGROUND)));
    resetObjects();
    resetImages();
    gChanges.assign(1, screenRect());
}

void markChanged(const RECT& area) {
    RECT r{std::max<int16_t>(area.left, 0), std::max<int16_t>(area.top, 0),
           std::min<int16_t>(area.right, int16_t(gScreen.width)),
           std::min<int16_t>(area.bottom, int16_t(gScreen.height))};
    if (r.left >= r.right || r.top >= r.bottom) return;
    // Pixels of a line or a glyph come one by one next to the last change.
    if (!gChanges.empty() && touches(gChanges.back(), r)) {
        uniteInto(gChanges.back(), r);
        return;
    }
    for (RECT& c : gChanges) {
        if (touches(c, r)) {
            uniteInto(c, r);
            return;
        }
    }
    if (gChanges.size() < kMaxChanges) {
        gChanges.push_back(r);
        return;
    }
    for (size_t i = 1; i < gChanges.size(); ++i) uniteInto(gChanges[0], gChanges[i]);
    uniteInto(gChanges[0], r);
    gChanges.erase(gChanges.begin() + 1, gChanges.end());
}

std::vector<RECT> takeChanges() {
    std::vector<RECT> out;
    out.swap(gChanges);
    return out;
}

int screenWidth() { return gScreen.width; }
int screenHeight() { return gScreen.height; }
const uint32_t* screenPixels() { return gScreen.pixels.data(); }
uint32_t* screenBuffer() { return gScreen.pixels.data(); }
RECT screenRect() {
    return RECT{0, 0, static_cast<int16_t>(gScreen.width), static_cast<int16_t>(gScreen.height)};
}

uint32_t rop2(int code, uint32_t p, uint32_t d) {
    unsigned t = unsigned(code - 1) & 15;
    uint32_t r = 0;
    if (t & 1) r |= ~p & ~d;
    if (t & 2) r |= ~p & d;
    if (t & 4) r |= p & ~d;
    if (t & 8) r |= p & d;
    return r & 0xFFFFFF;
}

uint32_t rop3(uint8_t code, uint32_t p, uint32_t s, uint32_t d) {
    // Bit (P*4 + S*2 + D) of the code is the result for those input bits.
    uint32_t r = 0;
    for (int i = 0; i < 8; ++i) {
        if (!(code >> i & 1)) continue;
        r |= ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
    }
    return r & 0xFFFFFF;
}

bool usesSource(uint8_t code) { return ((code >> 2) & 0x33) != (code & 0x33); }
bool usesPattern(uint8_t code) { return ((code >> 4) & 0x0F) != (code & 0x0F); }

void plot(const Region& clip, int x, int y, uint32_t pen, int code) {
    if (!clip.contains(x, y)) return;
    uint32_t& d = gScreen.pixels[size_t(y) * gScreen.width + x];
    d = code == R2_COPYPEN ? pen : rop2(code, pen, d);
    markChanged(RECT{int16_t(x), int16_t(y), int16_t(x + 1), int16_t(y + 1)});
}

namespace {
template <typename F>
void eachPixel(const Region& clip, const RECT& area, F f) {
    for (RECT r : clip.rects()) {
        r.left = std::max(r.left, area.left);
        r.top = std::max(r.top, area.top);
        r.right = std::min(r.right, area.right);
        r.bottom = std::min(r.bottom, area.bottom);
        if (r.left >= r.right || r.top >= r.bottom) continue;
        markChanged(r);
        for (int y = r.top; y < r.bottom; ++y) {
            uint32_t* row = &gScreen.pixels[size_t(y) * gScreen.width];
            for (int x = r.left; x < r.right; ++x)
                row[x] = f(row[x]);
        }
    }
}
}   // namespace

void fillArea(const Region& clip, const RECT& area, uint32_t pattern, uint8_t code) {
    if (code == rop3Code(PATCOPY))
        eachPixel(clip, area, [&](uint32_t) { return pattern; });
    else
        eachPixel(clip, area, [&](uint32_t d) { return rop3(code, pattern, 0, d); });
}

void fillArea2(const Region& clip, const RECT& area, uint32_t pen, int code) {
    eachPixel(clip, area, [&](uint32_t d) { return rop2(code, pen, d); });
}

}   // namespace emu::gdi

namespace emu {
ScreenSize screenSize() { return ScreenSize{gdi::screenWidth(), gdi::screenHeight()}; }
const uint32_t* screenPixels() { return gdi::screenPixels(); }
std::vector<RECT> takeScreenChanges() { return gdi::takeChanges(); }
}   // namespace emu
