// Where the pointer's messages go: hit testing and the capture.
#include "desktop.h"
#include "windows.h"

namespace emu::user {
namespace {

bool contains(const Window* w, POINT pt) {
    int x, y;
    screenOrigin(w, &x, &y);
    return pt.x >= x && pt.x < x + w->cx && pt.y >= y && pt.y < y + w->cy;
}

}  // namespace
}  // namespace emu::user

using namespace emu::user;

HWND WindowFromPoint(POINT pt) {
    if (!deskUp()) return 0;
    for (HWND h : tree().topZ) {
        Window* w = win(h);
        if (!w || !(w->style & WS_VISIBLE) || !contains(w, pt)) continue;
        for (;;) {
            if (w->style & WS_DISABLED) return w->hwnd;
            Window* hit = nullptr;
            for (HWND c : w->children) {
                Window* cw = win(c);
                if (cw && (cw->style & WS_VISIBLE) && contains(cw, pt)) {
                    hit = cw;
                    break;
                }
            }
            if (!hit || (hit->style & WS_DISABLED)) return w->hwnd;
            w = hit;
        }
    }
    return 0;
}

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
