// Lines, rectangles, block transfers and single pixels, each clipped to the
// context's visible region.
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <utility>
#include <vector>

#include "gdi/dc.h"
#include "gdi/image.h"
#include "gdi/objects.h"
#include "gdi/raster.h"

using namespace emu::gdi;

namespace {

// A logical rectangle as screen pixels, ordered; cut to the screen, or (for
// an outline, whose clipped sides must stay away) only to what 16 bits hold.
RECT screenArea(const DC& dc, int l, int t, int r, int b, bool toScreen = true) {
    // Ordered before clamping, so callers may pass corners either way round.
    if (r < l) std::swap(l, r);
    if (b < t) std::swap(t, b);
    RECT s = screenRect();
    // The wide limits keep even the largest extent, 0x3FFF + 0x4000 = 32767, within a signed
    // 16-bit coordinate.
    int loX = toScreen ? 0 : -0x4000, hiX = toScreen ? s.right : 0x3FFF;
    int loY = toScreen ? 0 : -0x4000, hiY = toScreen ? s.bottom : 0x3FFF;
    auto cut = [](int v, int lo, int hi) { return static_cast<int16_t>(std::clamp(v, lo, hi)); };
    return RECT{cut(l + dc.origin.x, loX, hiX), cut(t + dc.origin.y, loY, hiY),
                cut(r + dc.origin.x, loX, hiX), cut(b + dc.origin.y, loY, hiY)};
}

// On and off runs of the styled pens (one pixel wide only).
const std::vector<int>& dashes(int style) {
    // Even entries are pixels drawn, odd ones gaps: dash draws 18 and skips 6. An empty list means
    // an unbroken line.
    static const std::vector<int> none, dash{18, 6}, dot{3, 3}, dashDot{9, 6, 3, 6},
        dashDotDot{9, 3, 3, 3, 3, 3};
    switch (style) {
    case PS_DASH: return dash;
    case PS_DOT: return dot;
    case PS_DASHDOT: return dashDot;
    case PS_DASHDOTDOT: return dashDotDot;
    default: return none;
    }
}

// Screen points from x0,y0 towards x1,y1, the end point left out.
template <typename F>
void eachLinePoint(int x0, int y0, int x1, int y1, F f) {
    // Integer error stepping, with dy kept negative. From 0,0 to 3,1 err starts at 2 and the
    // points are 0,0, 1,0 and 2,1. Leaving out the end keeps joined segments from plotting their
    // common point twice, which would undo an inverting pen.
    int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    while (x0 != x1 || y0 != y1) {
        f(x0, y0);
        int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

void drawLine(const DC& dc, int x0, int y0, int x1, int y1) {
    const Pen* pen = penOf(dc.state.pen);
    if (!pen || pen->style == PS_NULL) return;
    x0 += dc.origin.x, y0 += dc.origin.y, x1 += dc.origin.x, y1 += dc.origin.y;
    uint32_t colour = toPixel(pen->colour);
    int code = dc.state.rop2;
    if (pen->width > 1) {
        // Each pixel once, however the squares overlap, so that inverting
        // pens invert a wide line exactly once.
        std::vector<std::pair<int, int>> pixels;
        // The square around each point is exactly the pen's width: lo and hi are 1 and 1 for width
        // 3, 1 and 2 for width 4.
        int lo = (pen->width - 1) / 2, hi = pen->width / 2;
        eachLinePoint(x0, y0, x1, y1, [&](int x, int y) {
            for (int py = y - lo; py <= y + hi; ++py)
                for (int px = x - lo; px <= x + hi; ++px)
                    pixels.emplace_back(py, px);
        });
        // unique drops only neighbouring duplicates, so the sort must come first.
        std::sort(pixels.begin(), pixels.end());
        pixels.erase(std::unique(pixels.begin(), pixels.end()), pixels.end());
        for (auto [y, x] : pixels)
            plot(dc.visible, x, y, colour, code);
        return;
    }
    const std::vector<int>& runs = dashes(pen->style);
    // The pattern starts anew with each call, and so with each segment of a Polyline.
    size_t run = 0;
    int left = runs.empty() ? 0 : runs[0];
    uint32_t gap = toPixel(dc.state.bkColour);
    eachLinePoint(x0, y0, x1, y1, [&](int x, int y) {
        if (runs.empty()) {
            plot(dc.visible, x, y, colour, code);
            return;
        }
        // An even run is the pen itself; a gap is filled with the background colour only in OPAQUE
        // mode.
        if (run % 2 == 0)
            plot(dc.visible, x, y, colour, code);
        else if (dc.state.bkMode == OPAQUE)
            plot(dc.visible, x, y, gap, code);
        if (--left == 0) {
            run = (run + 1) % runs.size();
            left = runs[run];
        }
    });
}

// A brush handle, or a system colour index + 1; false for the hollow brush
// and for a handle that is neither.
bool brushColour(HBRUSH brush, uint32_t* pixel) {
    // Small values are taken as colour indexes before any handle lookup: brush 6 means
    // GetSysColor(5).
    if (brush >= 1 && brush <= COLOR_BTNHIGHLIGHT + 1) {
        *pixel = toPixel(GetSysColor(brush - 1));
        return true;
    }
    const Brush* b = brushOf(brush);
    if (!b || b->hollow) return false;
    *pixel = toPixel(b->colour);
    return true;
}

// Splits the outline into four bands that never overlap, so a raster operation that inverts hits
// each pixel once. The top and bottom bands own the corners.
void frame(const RECT& a, int w, const std::function<void(const RECT&)>& fill) {
    auto band = [&](int l, int t, int r, int b) {
        if (l < r && t < b)
            fill(RECT{static_cast<int16_t>(l), static_cast<int16_t>(t), static_cast<int16_t>(r),
                      static_cast<int16_t>(b)});
    };
    // A thick outline is held to half the size, rounded up. For 5 by 5 and w 4, w becomes 3: the
    // top band takes rows 0 to 2, the bottom one rows 3 and 4, and the side bands come out empty
    // and are dropped.
    w = std::min({w, (a.right - a.left + 1) / 2, (a.bottom - a.top + 1) / 2});
    band(a.left, a.top, a.right, a.top + w);
    band(a.left, std::max(a.bottom - w, a.top + w), a.right, a.bottom);
    band(a.left, a.top + w, a.left + w, a.bottom - w);
    band(std::max(a.right - w, a.left + w), a.top + w, a.right, a.bottom - w);
}

}   // namespace

BOOL LineTo(HDC hdc, int x, int y) {
    DC* dc = dcOf(hdc);
    if (!dc) return FALSE;
    drawLine(*dc, dc->state.pos.x, dc->state.pos.y, x, y);
    // The position moves even when a null pen drew nothing. The end point itself is left for the
    // next line.
    dc->state.pos = POINT{static_cast<int16_t>(x), static_cast<int16_t>(y)};
    return TRUE;
}

// Neither uses nor moves the current position, and the very last point stays unplotted, as in
// LineTo.
BOOL Polyline(HDC hdc, const POINT* points, int count) {
    DC* dc = dcOf(hdc);
    if (!dc || !points || count < 2) return FALSE;
    for (int i = 1; i < count; ++i)
        drawLine(*dc, points[i - 1].x, points[i - 1].y, points[i].x, points[i].y);
    return TRUE;
}

// Draws the outline, then the interior inside it, both through the context's drawing mode. With a
// null pen, 10 to 20 fills pixels 10 to 18.
BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom) {
    DC* dc = dcOf(hdc);
    if (!dc) return FALSE;
    const Pen* pen = penOf(dc->state.pen);
    const Brush* brush = brushOf(dc->state.brush);
    int code = dc->state.rop2;
    bool outlined = pen && pen->style != PS_NULL;
    // Without a pen the interior reaches one pixel less to the right and down.
    RECT a = screenArea(*dc, left, top, right - !outlined, bottom - !outlined);
    RECT inner = a;
    if (outlined) {
        uint32_t colour = toPixel(pen->colour);
        int w = pen->width;
        // The outline with its logical bounds, then cut: a clipped side is not drawn.
        RECT whole = screenArea(*dc, left, top, right, bottom, false);
        frame(whole, w, [&](const RECT& r) { fillArea2(dc->visible, r, colour, code); });
        // Worked out again from the logical corners: a is already cut to the screen, and shrinking
        // it would leave a strip along a clipped side.
        inner = screenArea(*dc, std::min(left, right) + w, std::min(top, bottom) + w,
                           std::max(left, right) - w, std::max(top, bottom) - w);
    }
    if (brush && !brush->hollow) fillArea2(dc->visible, inner, toPixel(brush->colour), code);
    return TRUE;
}

int FillRect(HDC hdc, const RECT* rect, HBRUSH brush) {
    DC* dc = dcOf(hdc);
    uint32_t colour;
    if (!dc || !rect || !brushColour(brush, &colour)) return 0;
    // An empty or reversed rectangle succeeds without drawing. The test must come first, because
    // screenArea would swap reversed edges and fill the area.
    if (rect->right <= rect->left || rect->bottom <= rect->top) return 1;
    fillArea(dc->visible, screenArea(*dc, rect->left, rect->top, rect->right, rect->bottom), colour,
             rop3Code(PATCOPY));
    return 1;
}

int FrameRect(HDC hdc, const RECT* rect, HBRUSH brush) {
    DC* dc = dcOf(hdc);
    uint32_t colour;
    if (!dc || !rect || !brushColour(brush, &colour)) return 0;
    if (rect->right <= rect->left || rect->bottom <= rect->top) return 1;
    // Uses the uncut bounds; cut to the screen, a left side at -5 would show up as a line at 0.
    RECT whole = screenArea(*dc, rect->left, rect->top, rect->right, rect->bottom, false);
    frame(whole, 1, [&](const RECT& r) { fillArea(dc->visible, r, colour, rop3Code(PATCOPY)); });
    return 1;
}

void InvertRect(HDC hdc, const RECT* rect) {
    DC* dc = dcOf(hdc);
    if (!dc || !rect) return;
    // The operation only inverts what is there, so the colour passed is a mere filler. A second
    // call restores the pixels.
    fillArea(dc->visible, screenArea(*dc, rect->left, rect->top, rect->right, rect->bottom), 0,
             rop3Code(DSTINVERT));
}

BOOL PatBlt(HDC hdc, int x, int y, int width, int height, DWORD rop) {
    DC* dc = dcOf(hdc);
    if (!dc) return FALSE;
    uint8_t code = rop3Code(rop);
    uint32_t pattern = 0;
    // A hollow brush leaves nothing to paint with, which counts as success. Operations that need
    // no pattern go on whatever the brush.
    if (usesPattern(code) && !brushColour(dc->state.brush, &pattern)) return TRUE;
    // A negative width reaches to the left: x 10 with width -4 covers 6 to 9.
    fillArea(dc->visible, screenArea(*dc, x, y, x + width, y + height), pattern, code);
    return TRUE;
}

BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC src, int xSrc, int ySrc, DWORD rop) {
    DC* d = dcOf(dest);
    if (!d) return FALSE;
    uint8_t code = rop3Code(rop);
    // Without a source in the operation src is never looked at, so it may be null.
    if (!usesSource(code)) return PatBlt(dest, x, y, width, height, rop);
    DC* s = dcOf(src);
    if (!s) return FALSE;
    if (width < 0 || height < 0) return FALSE;
    uint32_t pattern = 0;
    if (usesPattern(code) && !brushColour(d->state.brush, &pattern)) return TRUE;
    // The source is read whole before anything is written, so that moving a
    // block onto an overlapping place copies it intact.
    RECT sr = screenRect();
    int sx0 = xSrc + s->origin.x, sy0 = ySrc + s->origin.y;
    std::vector<uint32_t> block(size_t(width) * height);
    // Marks the pixels that had a source on the screen; the others leave the destination as it was
    // instead of copying black.
    std::vector<bool> present(block.size());
    const uint32_t* screen = screenBuffer();
    for (int j = 0; j < height; ++j) {
        for (int i = 0; i < width; ++i) {
            int px = sx0 + i, py = sy0 + j;
            // The source is limited by the screen only, not by the source context's visible
            // region.
            if (px < sr.left || px >= sr.right || py < sr.top || py >= sr.bottom) continue;
            block[size_t(j) * width + i] = screen[size_t(py) * sr.right + px];
            present[size_t(j) * width + i] = true;
        }
    }
    uint32_t* out = screenBuffer();
    int dx0 = x + d->origin.x, dy0 = y + d->origin.y;
    RECT written = d->visible.bounds();
    written.left = int16_t(std::max<int>(written.left, dx0));
    written.top = int16_t(std::max<int>(written.top, dy0));
    written.right = int16_t(std::min<int>(written.right, dx0 + width));
    written.bottom = int16_t(std::min<int>(written.bottom, dy0 + height));
    // The loop below writes straight into the screen buffer, so the area is reported here: the
    // visible region's bounds cut to the destination block.
    markChanged(written);
    for (int j = 0; j < height; ++j) {
        for (int i = 0; i < width; ++i) {
            size_t k = size_t(j) * width + i;
            if (!present[k] || !d->visible.contains(dx0 + i, dy0 + j)) continue;
            uint32_t& px = out[size_t(dy0 + j) * sr.right + dx0 + i];
            px = rop3(code, pattern, block[k], px);
        }
    }
    return TRUE;
}

// Ignores the context's drawing mode and always copies. A clipped point gives CLR_INVALID,
// otherwise the low 24 bits of the colour asked for come back.
COLORREF SetPixel(HDC hdc, int x, int y, COLORREF colour) {
    DC* dc = dcOf(hdc);
    if (!dc) return CLR_INVALID;
    int sx = x + dc->origin.x, sy = y + dc->origin.y;
    if (!dc->visible.contains(sx, sy)) return CLR_INVALID;
    plot(dc->visible, sx, sy, toPixel(colour), R2_COPYPEN);
    return colour & 0xFFFFFF;
}

COLORREF GetPixel(HDC hdc, int x, int y) {
    DC* dc = dcOf(hdc);
    if (!dc) return CLR_INVALID;
    int sx = x + dc->origin.x, sy = y + dc->origin.y;
    // A point outside the visible region can't be read either, even when it lies on the screen.
    if (!dc->visible.contains(sx, sy)) return CLR_INVALID;
    return toColour(screenBuffer()[size_t(sy) * screenWidth() + sx]);
}

BOOL DrawIcon(HDC hdc, int x, int y, HICON icon) {
    DC* dc = dcOf(hdc);
    const Image* picture = image(icon);
    if (!dc || !picture) return FALSE;
    // The icon's place is turned into screen pixels here, since drawImage gets only the visible
    // region and not the context.
    drawImage(*picture, x + dc->origin.x, y + dc->origin.y, dc->visible);
    return TRUE;
}
