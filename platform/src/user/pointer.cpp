// Where the pointer's messages go: hit testing, the capture, and the
// conversions between screen and client coordinates.
#include "desktop.h"
#include "input.h"
#include "windows.h"

namespace emu::user {
namespace {

// Picks the window under a screen point, keeps the capture, and shifts points between coordinate
// systems by adding or subtracting client origins. Desktop state is shared: the capture sits in
// the window tree and the pointer position in the input queue. Stored handles are looked up again
// before they are returned, so a capture whose window no longer resolves reads as 0. Computed
// coordinates are narrowed to 16 bits.
bool inside(const RECT& r, POINT pt) {
    // The right and bottom edges lie outside, so two rectangles that share an edge do not both
    // claim a point on it.
    return pt.x >= r.left && pt.x < r.right && pt.y >= r.top && pt.y < r.bottom;
}

bool shown(const Window* w) { return (w->style & WS_VISIBLE) && !w->destroying; }

}  // namespace
}  // namespace emu::user

using namespace emu::user;

// Takes the first shown top-level window in topZ that holds the point, then descends one child
// level at a time. A point on the frame, outside the client area, ends the descent at that window.
HWND WindowFromPoint(POINT pt) {
    if (!deskUp()) return 0;
    for (HWND h : tree().topZ) {
        Window* w = win(h);
        if (!w || !shown(w) || !inside(windowOnScreen(w), pt)) continue;
        for (;;) {
            if ((w->style & WS_DISABLED) || !inside(clientOnScreen(w), pt)) return w->hwnd;
            Window* hit = nullptr;
            for (HWND c : w->children) {
                Window* cw = win(c);
                if (cw && shown(cw) && inside(windowOnScreen(cw), pt)) {
                    hit = cw;
                    break;
                }
            }
            // A disabled child yields to its parent, not to a sibling beneath it, because the
            // search stopped at the first child hit.
            if (!hit || (hit->style & WS_DISABLED)) return w->hwnd;
            w = hit;
        }
    }
    return 0;
}

// Looks at direct children only, with pt in the parent's client coordinates. Outside the client
// area the answer is 0; inside it but on no child, the parent.
HWND ChildWindowFromPoint(HWND parent, POINT pt) {
    Window* p = win(parent);
    if (!p) return 0;
    RECT box{0, 0, static_cast<int16_t>(p->client.right - p->client.left),
             static_cast<int16_t>(p->client.bottom - p->client.top)};
    if (!inside(box, pt)) return 0;
    // Hidden and disabled children count too, as on Windows.
    for (HWND c : p->children)
        if (Window* cw = win(c);
            cw && inside(RECT{cw->x, cw->y, static_cast<int16_t>(cw->x + cw->cx),
                              static_cast<int16_t>(cw->y + cw->cy)},
                         pt))
            return c;
    return parent;
}

void ScreenToClient(HWND hwnd, POINT* pt) {
    Window* w = win(hwnd);
    if (!w || !pt) return;
    POINT o = clientOrigin(w);
    pt->x = static_cast<int16_t>(pt->x - o.x);
    pt->y = static_cast<int16_t>(pt->y - o.y);
}

void ClientToScreen(HWND hwnd, POINT* pt) {
    Window* w = win(hwnd);
    if (!w || !pt) return;
    POINT o = clientOrigin(w);
    pt->x = static_cast<int16_t>(pt->x + o.x);
    pt->y = static_cast<int16_t>(pt->y + o.y);
}

// A handle that is no window leaves its origin at (0,0), which means screen coordinates. With
// origins (100,50) and (30,20), the point (5,5) becomes (75,35).
void MapWindowPoints(HWND from, HWND to, POINT* points, UINT count) {
    if (!points) return;
    POINT a{0, 0}, b{0, 0};
    if (Window* f = win(from)) a = clientOrigin(f);
    if (Window* t = win(to)) b = clientOrigin(t);
    for (UINT i = 0; i < count; ++i) {
        points[i].x = static_cast<int16_t>(points[i].x + a.x - b.x);
        points[i].y = static_cast<int16_t>(points[i].y + a.y - b.y);
    }
}

// A handle that is no window clears the capture. The previous holder is returned only if it still
// resolves.
HWND SetCapture(HWND hwnd) {
    if (!deskUp()) return 0;
    WindowTree& t = tree();
    HWND old = win(t.capture) ? t.capture : 0;
    t.capture = win(hwnd) ? hwnd : 0;
    return old;
}

void ReleaseCapture() {
    if (deskUp()) tree().capture = 0;
}

HWND GetCapture() { return deskUp() && win(tree().capture) ? tree().capture : 0; }

void GetCursorPos(POINT* pt) {
    if (pt) *pt = deskUp() ? inputQueue().cursor : POINT{0, 0};
}

void SetCursorPos(int x, int y) {
    if (!deskUp()) return;
    // The pointer moves as if the mouse had: the window under it hears of it.
    emu::mouseMove(POINT{static_cast<int16_t>(x), static_cast<int16_t>(y)});
}
