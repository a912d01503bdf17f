// Where windows lie on the screen and which of their pixels are visible:
// inside every parent's client area, not under a sibling above them (siblings
// always clip each other), and, for a parent with WS_CLIPCHILDREN, without
// its children.
#include "gdi/dc.h"
#include "windows.h"

namespace emu::user {
namespace {

RECT shifted(const RECT& r, int dx, int dy) {
    return RECT{static_cast<int16_t>(r.left + dx), static_cast<int16_t>(r.top + dy),
                static_cast<int16_t>(r.right + dx), static_cast<int16_t>(r.bottom + dy)};
}

const std::vector<HWND>& siblingsOf(const Window* w) {
    if (Window* p = win(w->parent)) return p->children;
    return tree().topZ;
}

}  // namespace

RECT windowOnScreen(const Window* w) {
    int x, y;
    screenOrigin(w, &x, &y);
    return RECT{static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<int16_t>(x + w->cx),
                static_cast<int16_t>(y + w->cy)};
}

POINT clientOrigin(const Window* w) {
    int x, y;
    screenOrigin(w, &x, &y);
    return POINT{static_cast<int16_t>(x + w->client.left), static_cast<int16_t>(y + w->client.top)};
}

RECT clientOnScreen(const Window* w) {
    int x, y;
    screenOrigin(w, &x, &y);
    return shifted(w->client, x, y);
}

bool shownOnScreen(const Window* w) {
    for (; w; w = win(w->parent))
        if (!(w->style & WS_VISIBLE) || w->destroying) return false;
    return true;
}

Region visibleRegion(const Window* w, bool clientOnly, bool clipChildren) {
    Region r;
    if (!shownOnScreen(w)) return r;
    r = Region(clientOnly ? clientOnScreen(w) : windowOnScreen(w));
    r.intersect(RECT{0, 0, static_cast<int16_t>(gdi::screenWidth()),
                     static_cast<int16_t>(gdi::screenHeight())});
    for (const Window* c = w; c && !r.empty(); c = win(c->parent)) {
        if (Window* p = win(c->parent)) r.intersect(clientOnScreen(p));
        for (HWND s : siblingsOf(c)) {
            if (s == c->hwnd) break;   // the rest lie below
            Window* sw = win(s);
            if (sw && (sw->style & WS_VISIBLE) && !sw->destroying) r.subtract(windowOnScreen(sw));
        }
    }
    if (clipChildren)
        for (HWND k : w->children)
            if (Window* kw = win(k); kw && (kw->style & WS_VISIBLE) && !kw->destroying)
                r.subtract(windowOnScreen(kw));
    return r;
}

Region coveredRegion(const Window* w) { return visibleRegion(w, false, false); }

}  // namespace emu::user
