// A scroll bar's parts and its look: an arrow box at each end, the page
// areas between them and the thumb at the position's share of the track.
#include <algorithm>

#include "dcs.h"
#include "frame.h"
#include "scrollbar.h"
#include "windows.h"

namespace emu::user {
namespace {

// Turns a bar's rectangle, range and position into a layout of arrows, track and thumb, then uses
// that layout both to name the part under a point and to draw the bar. Sharing it keeps what is
// pressed in step with what is seen. Window bars start from the frame's rectangles, relative to
// the window, and become screen rectangles when a press is tracked. Redrawing turns them back into
// the coordinates of the device context in use.
RECT box(int l, int t, int r, int b) {
    return RECT{static_cast<int16_t>(l), static_cast<int16_t>(t), static_cast<int16_t>(r),
                static_cast<int16_t>(b)};
}

bool empty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

bool inside(const RECT& r, POINT p) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

// Windows lets a system colour index plus one stand for a brush; the one keeps colour 0 from
// looking like a null handle.
HBRUSH sysBrush(int index) { return static_cast<HBRUSH>(index + 1); }

void fill(HDC dc, const RECT& r, int colour) { FillRect(dc, &r, sysBrush(colour)); }

// A line is a filled rectangle whose right and bottom edges are not drawn, so callers pass one
// past the last pixel.
void line(HDC dc, int l, int t, int r, int b, int colour) { fill(dc, box(l, t, r, b), colour); }

// A raised box: outline, highlight top and left, shadow bottom and right;
// sunk, the shadow only, top and left.
void raisedBox(HDC dc, const RECT& r, bool sunk) {
    fill(dc, r, COLOR_BTNFACE);
    FrameRect(dc, &r, sysBrush(COLOR_WINDOWFRAME));
    // Below four pixels either way there is no room for edges inside the outline, so only face and
    // outline are drawn.
    if (r.right - r.left < 4 || r.bottom - r.top < 4) return;
    if (sunk) {
        line(dc, r.left + 1, r.top + 1, r.right - 1, r.top + 2, COLOR_BTNSHADOW);
        line(dc, r.left + 1, r.top + 1, r.left + 2, r.bottom - 1, COLOR_BTNSHADOW);
        return;
    }
    line(dc, r.left + 1, r.top + 1, r.right - 2, r.top + 2, COLOR_BTNHIGHLIGHT);
    line(dc, r.left + 1, r.top + 1, r.left + 2, r.bottom - 2, COLOR_BTNHIGHLIGHT);
    line(dc, r.left + 1, r.bottom - 2, r.right - 1, r.bottom - 1, COLOR_BTNSHADOW);
    line(dc, r.right - 2, r.top + 1, r.right - 1, r.bottom - 1, COLOR_BTNSHADOW);
    // The second shadow row and column start one pixel further in than the first, which gives the
    // bevel a slanted corner.
    line(dc, r.left + 2, r.bottom - 3, r.right - 1, r.bottom - 2, COLOR_BTNSHADOW);
    line(dc, r.right - 3, r.top + 2, r.right - 2, r.bottom - 1, COLOR_BTNSHADOW);
}

// dir: 0 up, 1 down, 2 left, 3 right.
void arrow(HDC dc, const RECT& r, int dir, bool sunk, bool grey) {
    raisedBox(dc, r, sunk);
    // A sunk arrow moves one pixel right and down with its box.
    int cx = (r.left + r.right) / 2 + (sunk ? 1 : 0), cy = (r.top + r.bottom) / 2 + (sunk ? 1 : 0);
    int colour = grey ? COLOR_GRAYTEXT : COLOR_BTNTEXT;
    // Four strips of 1, 3, 5 and 7 pixels build the triangle from its tip. Pointing up with the
    // centre at (8,8), the tip is at y 6 and the base at y 9, from x 5 to 11.
    for (int i = 0; i < 4; ++i) {
        switch (dir) {
        case 0: line(dc, cx - i, cy - 2 + i, cx + i + 1, cy - 1 + i, colour); break;
        case 1: line(dc, cx - i, cy + 1 - i, cx + i + 1, cy + 2 - i, colour); break;
        case 2: line(dc, cx - 2 + i, cy - i, cx - 1 + i, cy + i + 1, colour); break;
        default: line(dc, cx + 1 - i, cy - i, cx + 2 - i, cy + i + 1, colour); break;
        }
    }
}

}  // namespace

ScrollLayout scrollLayoutAt(const RECT& bar, bool vertical, const ScrollState& s, int pos) {
    ScrollLayout l;
    l.vertical = vertical;
    l.bar = bar;
    int start = vertical ? bar.top : bar.left, end = vertical ? bar.bottom : bar.right;
    int len = end - start;
    // Each arrow gets at most half the bar. With 16-pixel arrows, a bar of 20 has two of 10 and no
    // track between them.
    int arrowLen = std::min(GetSystemMetrics(vertical ? SM_CYVSCROLL : SM_CXHSCROLL), len / 2);
    l.trackStart = start + arrowLen;
    l.trackEnd = end - arrowLen;
    auto span = [&](int a, int b) {
        return vertical ? box(bar.left, a, bar.right, b) : box(a, bar.top, b, bar.bottom);
    };
    l.lineUp = span(start, l.trackStart);
    l.lineDown = span(l.trackEnd, end);
    int thumbLen = GetSystemMetrics(vertical ? SM_CYVTHUMB : SM_CXHTHUMB);
    int room = l.trackEnd - l.trackStart - thumbLen;
    // Equal limits would divide by zero below, and negative room means the thumb does not fit. In
    // both cases the thumb stays an empty rectangle, which the other functions read as no thumb.
    if (s.min != s.max && room >= 0) {
        int at = std::clamp(pos, int(std::min(s.min, s.max)), int(std::max(s.min, s.max)));
        // With 68 pixels of room and a range of 0 to 100, position 50 gives offset 34. A reversed
        // range works too: from 100 to 0, position 75 gives -25 * 68 / -100 = 17, as both signs
        // cancel.
        int off = (at - s.min) * room / (s.max - s.min);
        l.thumb = span(l.trackStart + off, l.trackStart + off + thumbLen);
    }
    return l;
}

ScrollLayout scrollLayout(const RECT& bar, bool vertical, const ScrollState& s) {
    return scrollLayoutAt(bar, vertical, s, s.pos);
}

// The arrows are tested first, so what remains is track. Without a thumb the track has no parts;
// with one at 50 to 66, a point at 30 is page up and one at 70 page down.
ScrollPart scrollPartAt(const ScrollLayout& l, POINT pt) {
    if (!inside(l.bar, pt)) return ScrollPart::none;
    if (inside(l.lineUp, pt)) return ScrollPart::lineUp;
    if (inside(l.lineDown, pt)) return ScrollPart::lineDown;
    if (empty(l.thumb)) return ScrollPart::none;
    if (inside(l.thumb, pt)) return ScrollPart::thumb;
    int along = l.vertical ? pt.y : pt.x;
    int thumbStart = l.vertical ? l.thumb.top : l.thumb.left;
    return along < thumbStart ? ScrollPart::pageUp : ScrollPart::pageDown;
}

void paintScrollBar(HDC dc, const ScrollLayout& l, const ScrollState& s, ScrollPart pressed,
                    bool disabled) {
    if (empty(l.bar)) return;
    fill(dc, l.bar, COLOR_SCROLLBAR);
    FrameRect(dc, &l.bar, sysBrush(COLOR_WINDOWFRAME));
    bool greyUp = disabled || (s.disabledArrows & ESB_DISABLE_LTUP);
    bool greyDown = disabled || (s.disabledArrows & ESB_DISABLE_RTDN);
    arrow(dc, l.lineUp, l.vertical ? 0 : 2, pressed == ScrollPart::lineUp, greyUp);
    arrow(dc, l.lineDown, l.vertical ? 1 : 3, pressed == ScrollPart::lineDown, greyDown);
    // A disabled bar shows no thumb. Leaving here without one also means the page areas below can
    // rely on the thumb's edges.
    if (disabled || empty(l.thumb)) return;
    raisedBox(dc, l.thumb, false);
    if (pressed == ScrollPart::pageUp || pressed == ScrollPart::pageDown) {
        RECT page = l.bar;
        bool up = pressed == ScrollPart::pageUp;
        if (l.vertical) {
            // The page area is drawn in one pixel at each side so that inverting it spares the
            // bar's outline.
            page.left = static_cast<int16_t>(page.left + 1);
            page.right = static_cast<int16_t>(page.right - 1);
            page.top = static_cast<int16_t>(up ? l.trackStart : l.thumb.bottom);
            page.bottom = static_cast<int16_t>(up ? l.thumb.top : l.trackEnd);
        } else {
            page.top = static_cast<int16_t>(page.top + 1);
            page.bottom = static_cast<int16_t>(page.bottom - 1);
            page.left = static_cast<int16_t>(up ? l.trackStart : l.thumb.right);
            page.right = static_cast<int16_t>(up ? l.thumb.left : l.trackEnd);
        }
        // With the thumb against an arrow, the page area on that side has no length and there is
        // nothing to invert.
        if (!empty(page)) InvertRect(dc, &page);
    }
}

// An empty rectangle from the frame means the window has no such bar; the target is then left
// unwritten. Otherwise the window's screen position is added to the frame's rectangle.
bool windowBarTarget(HWND hwnd, int bar, ScrollTarget* t) {
    Window* w = win(hwnd);
    if (!w || (bar != SB_VERT && bar != SB_HORZ)) return false;
    FrameParts f;
    frameOf(w, &f);
    RECT r = bar == SB_VERT ? f.vscroll : f.hscroll;
    if (empty(r)) return false;
    RECT on = windowOnScreen(w);
    *t = ScrollTarget{hwnd, bar, bar == SB_VERT, static_cast<UINT>(bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL),
                      hwnd, 0,
                      box(on.left + r.left, on.top + r.top, on.left + r.right, on.top + r.bottom), false};
    return true;
}

// Draws the thumb at thumbPos, not at the stored position, so a drag can be shown without changing
// the bar's state.
void drawScrollTarget(const ScrollTarget& t, ScrollPart pressed, int thumbPos) {
    Window* w = win(t.hwnd);
    ScrollState* s = scrollState(t.hwnd, t.bar);
    if (!w || !s || !shownOnScreen(w)) return;
    bool control = t.bar == SB_CTL;
    HDC dc = control ? GetDC(t.hwnd) : getFrameDC(t.hwnd);
    if (!dc) return;
    // The origin must match the context chosen above: a control draws from its client corner, a
    // window bar from the window's outer corner.
    RECT origin = control ? clientOnScreen(w) : windowOnScreen(w);
    RECT r = box(t.screen.left - origin.left, t.screen.top - origin.top, t.screen.right - origin.left,
                 t.screen.bottom - origin.top);
    paintScrollBar(dc, scrollLayoutAt(r, t.vertical, *s, thumbPos), *s, pressed, t.disabled);
    ReleaseDC(t.hwnd, dc);
}

// Draws both bars unpressed at their stored positions. The context must start at the window's
// outer corner, since the frame's rectangles are used unshifted.
void paintWindowBars(HWND hwnd, HDC dc) {
    Window* w = win(hwnd);
    if (!w) return;
    FrameParts f;
    frameOf(w, &f);
    for (int bar : {SB_VERT, SB_HORZ}) {
        RECT r = bar == SB_VERT ? f.vscroll : f.hscroll;
        ScrollState* s = scrollState(hwnd, bar);
        if (!empty(r) && s) paintScrollBar(dc, scrollLayout(r, bar == SB_VERT, *s), *s, ScrollPart::none, false);
    }
}

void pressWindowBar(HWND hwnd, int hit, POINT screen) {
    ScrollTarget t;
    // Any hit code but HTVSCROLL is taken as the horizontal bar. Tracking holds the caller here
    // until the button is released.
    if (windowBarTarget(hwnd, hit == HTVSCROLL ? SB_VERT : SB_HORZ, &t)) trackScrollBar(t, screen);
}

}  // namespace emu::user
