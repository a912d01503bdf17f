// Text metrics, extents and single-line output in the system font.
#include <algorithm>
#include <cstring>

#include "gdi/dc.h"
#include "gdi/font.h"
#include "gdi/objects.h"
#include "gdi/raster.h"

using namespace emu::gdi;

namespace {

// Measures strings and draws them through a display context. TextOut and ExtTextOut check their
// arguments and pass the run to one routine, which aligns it, moves the current position if asked,
// paints the background and then draws character by character. Counts are in bytes, and a
// character may take two, so loops step by charBytes. Measuring and drawing share the same
// advances, which keeps alignment and background in step with the glyphs.
DWORD packSize(int cx, int cy) { return DWORD(uint16_t(cx)) | DWORD(uint16_t(cy)) << 16; }

// The advance of the character of `bytes` bytes at text[i].
int advance(const int16_t* dx, int i, int bytes) {
    if (!dx) return charWidth(bytes);
    // The array has one entry per byte, so a two-byte character advances by the sum of its two:
    // entries of 8 and 8 move it 16.
    return dx[i] + (bytes == 2 ? dx[i + 1] : 0);
}

int runWidth(const char* text, int n, const int16_t* dx) {
    if (!dx) return textWidth(text, n);
    int w = 0;
    for (int i = 0; i < n; i += charBytes(text, n, i))
        w += advance(dx, i, charBytes(text, n, i));
    return w;
}

// Draws a run with the context's alignment; clip is in screen pixels.
void output(DC& dc, int x, int y, const char* text, int n, const int16_t* dx, const Region& clip) {
    UINT align = dc.state.align;
    // In this mode the caller's x and y are ignored and the context's current position is used.
    if (align & TA_UPDATECP) {
        x = dc.state.pos.x;
        y = dc.state.pos.y;
    }
    int width = runWidth(text, n, dx);
    int left = x;
    // TA_CENTER contains the bit of TA_RIGHT, so the whole mask is compared first. With x 100 and
    // width 48, centred text starts at 76 and right-aligned text at 52.
    if ((align & TA_CENTER) == TA_CENTER)
        left = x - width / 2;
    else if (align & TA_RIGHT)
        left = x - width;
    int top = y;
    // TA_BASELINE likewise contains the bit of TA_BOTTOM and must be tested before it.
    if ((align & TA_BASELINE) == TA_BASELINE)
        top = y - kFontAscent;
    else if (align & TA_BOTTOM)
        top = y - kFontHeight;
    // The position moves to the far end of the run, left for right-aligned text, and stays put for
    // centred text. It is kept in logical coordinates, so this comes before the origin is added.
    if (align & TA_UPDATECP) {
        int16_t nx = dc.state.pos.x;
        if ((align & TA_CENTER) == TA_CENTER)
            nx = dc.state.pos.x;
        else if (align & TA_RIGHT)
            nx = static_cast<int16_t>(x - width);
        else
            nx = static_cast<int16_t>(x + width);
        dc.state.pos.x = nx;
    }
    int sx = left + dc.origin.x, sy = top + dc.origin.y;
    if (dc.state.bkMode == OPAQUE && width > 0) {
        // RECT sides are 16-bit: unclamped, a right edge of 40000 would wrap to -25536 and the
        // background would vanish.
        RECT cell{static_cast<int16_t>(std::clamp(sx, -0x4000, 0x3FFF)),
                  static_cast<int16_t>(std::clamp(sy, -0x4000, 0x3FFF)),
                  static_cast<int16_t>(std::clamp(sx + width, -0x4000, 0x3FFF)),
                  static_cast<int16_t>(std::clamp(sy + kFontHeight, -0x4000, 0x3FFF))};
        fillArea(clip, cell, toPixel(dc.state.bkColour), rop3Code(PATCOPY));
    }
    uint32_t colour = toPixel(dc.state.textColour);
    for (int i = 0; i < n;) {
        int b = charBytes(text, n, i);
        drawChar(text + i, b, sx, sy, colour, clip);
        sx += advance(dx, i, b);
        i += b;
    }
}

}   // namespace

BOOL GetTextMetrics(HDC hdc, TEXTMETRIC* tm) {
    if (!dcOf(hdc) || !tm) return FALSE;
    *tm = TEXTMETRIC{};
    tm->tmHeight = kFontHeight;
    tm->tmAscent = kFontAscent;
    tm->tmDescent = kFontHeight - kFontAscent;
    tm->tmAveCharWidth = kFontNarrow;
    tm->tmMaxCharWidth = kFontWide;
    tm->tmWeight = FW_NORMAL;
    tm->tmFirstChar = 0x20;
    tm->tmLastChar = 0xFF;
    tm->tmDefaultChar = 0x20;
    tm->tmBreakChar = 0x20;
    tm->tmPitchAndFamily = FF_MODERN;   // low bit clear: fixed pitch
    tm->tmCharSet = SHIFTJIS_CHARSET;
    tm->tmDigitizedAspectX = 96;
    tm->tmDigitizedAspectY = 96;
    return TRUE;
}

DWORD GetTextExtent(HDC hdc, LPCSTR text, int count) {
    if (!dcOf(hdc) || !text || count < 0) return 0;
    // Width goes in the low word and height in the high one: 40 by 16 gives 0x00100028.
    return packSize(textWidth(text, count), kFontHeight);
}

BOOL GetTextExtentPoint(HDC hdc, LPCSTR text, int count, SIZE* size) {
    if (!dcOf(hdc) || !text || count < 0 || !size) return FALSE;
    size->cx = static_cast<int16_t>(textWidth(text, count));
    size->cy = kFontHeight;
    return TRUE;
}

BOOL TextOut(HDC hdc, int x, int y, LPCSTR text, int count) {
    DC* dc = dcOf(hdc);
    if (!dc || count < 0 || (count > 0 && !text)) return FALSE;
    output(*dc, x, y, text, count, nullptr, dc->visible);
    return TRUE;
}

BOOL ExtTextOut(HDC hdc, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT count,
                const int16_t* dx) {
    DC* dc = dcOf(hdc);
    if (!dc || (count > 0 && !text)) return FALSE;
    // A copy, because ETO_CLIPPED narrows the clip for this call only and the context's visible
    // region must survive it.
    Region clip = dc->visible;
    if (rect) {
        RECT r = onScreen(*dc, *rect);
        // This fill depends on neither the background mode nor the text, so a call with count 0
        // can just paint a rectangle.
        if (options & ETO_OPAQUE)
            fillArea(dc->visible, r, toPixel(dc->state.bkColour), rop3Code(PATCOPY));
        if (options & ETO_CLIPPED) clip.intersect(r);
    }
    if (count > 0) output(*dc, x, y, text, static_cast<int>(count), dx, clip);
    return TRUE;
}
