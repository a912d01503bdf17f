// Invalidation: the update area of each window and the WM_PAINT it brings.
#include <algorithm>

#include "desktop.h"
#include "windows.h"

namespace emu::user {

void setNeedsPaint(Window* w, bool on) {
    if (w->needsPaint == on) return;
    w->needsPaint = on;
    tree().paintPending += on ? 1 : -1;
}

void invalidateTree(HWND h) {
    std::vector<HWND> family;
    collectTree(h, &family);
    for (HWND c : family)
        if (Window* w = win(c); w && IsWindowVisible(c)) {
            setNeedsPaint(w, true);
            w->update = RECT{0, 0, w->cx, w->cy};
        }
}

}  // namespace emu::user

using namespace emu::user;

void InvalidateRect(HWND hwnd, const RECT* rect, BOOL) {
    if (!deskUp()) return;
    if (hwnd == 0) {
        for (auto& w : tree().windows)
            if (w && IsWindowVisible(w->hwnd)) {
                setNeedsPaint(w.get(), true);
                w->update = RECT{0, 0, w->cx, w->cy};
            }
        return;
    }
    Window* w = win(hwnd);
    if (!w || !IsWindowVisible(hwnd)) return;
    RECT r = rect ? *rect : RECT{0, 0, w->cx, w->cy};
    if (w->needsPaint) {
        w->update.left = std::min(w->update.left, r.left);
        w->update.top = std::min(w->update.top, r.top);
        w->update.right = std::max(w->update.right, r.right);
        w->update.bottom = std::max(w->update.bottom, r.bottom);
    } else {
        w->update = r;
    }
    setNeedsPaint(w, true);
}

void UpdateWindow(HWND hwnd) {
    Window* w = win(hwnd);
    if (!w || !w->needsPaint) return;
    setNeedsPaint(w, false);
    SendMessage(hwnd, WM_PAINT, 0, 0);
}
