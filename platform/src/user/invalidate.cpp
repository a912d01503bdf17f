// Update areas: what each window still has to paint (its client area as a
// region, whether the background is to be erased, whether its frame is to be
// drawn again), the WM_PAINT they bring, and what a change on the screen lays
// open. Parents paint before their children; a window without
// WS_CLIPCHILDREN draws over its children, so invalidating it invalidates
// them as well, as Windows does.
#include <algorithm>

#include "dcs.h"
#include "desktop.h"
#include "gdi/dc.h"
#include "windows.h"

namespace emu::user {
namespace {

RECT clientBox(const Window* w) {
    return RECT{0, 0, static_cast<int16_t>(w->client.right - w->client.left),
                static_cast<int16_t>(w->client.bottom - w->client.top)};
}

bool hasFrame(const Window* w) {
    return w->client.left > 0 || w->client.top > 0 || w->client.right < w->cx ||
           w->client.bottom < w->cy;
}

void markFrame(Window* w) {
    if (!hasFrame(w)) return;
    w->frameDirty = true;
    setNeedsPaint(w, true);
}

// area in the client coordinates of w; children by the rule above, or all.
void invalidateArea(Window* w, Region area, bool erase, bool allChildren, bool frame) {
    if (!shownOnScreen(w)) return;
    if (frame) markFrame(w);
    area.intersect(clientBox(w));
    if (area.empty()) return;
    addUpdate(w, area, erase);
    if (!allChildren && (w->style & WS_CLIPCHILDREN)) return;
    std::vector<HWND> kids = w->children;
    for (HWND k : kids) {
        Window* c = win(k);
        if (!c || !(c->style & WS_VISIBLE)) continue;
        Region part = area;
        part.intersect(RECT{c->x, c->y, static_cast<int16_t>(c->x + c->cx),
                            static_cast<int16_t>(c->y + c->cy)});
        if (part.empty()) continue;
        markFrame(c);
        part.offset(-c->x - c->client.left, -c->y - c->client.top);
        invalidateArea(c, part, erase, allChildren, false);
    }
}

void validateArea(Window* w, const RECT* rect) {
    if (rect) w->update.subtract(*rect);
    else w->update.clear();
    if (w->update.empty()) w->erase = false;
    if (w->update.empty() && !w->frameDirty) setNeedsPaint(w, false);
}

// An ancestor that draws over its children (no WS_CLIPCHILDREN) and still
// has to paint where w lies: w painted now would be painted over after.
bool paintedOverLater(const Window* w) {
    const RECT mine = windowOnScreen(w);
    for (const Window* p = win(w->parent); p; p = win(p->parent)) {
        if ((p->style & WS_CLIPCHILDREN) || !p->needsPaint || p->update.empty()) continue;
        Region pending = p->update;
        POINT o = clientOrigin(p);
        pending.offset(o.x, o.y);
        pending.intersect(mine);
        if (!pending.empty()) return true;
    }
    return false;
}

void updateNow(HWND h) {
    Window* w = win(h);
    if (!w) return;
    // Such a window waits for its turn after that ancestor (parents paint
    // first), rather than being wiped with nothing left to paint it again.
    if (w->needsPaint && !paintedOverLater(w)) {
        setNeedsPaint(w, false);
        SendMessage(h, WM_PAINT, 0, 0);
    }
    if (!(w = win(h))) return;
    std::vector<HWND> kids = w->children;
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) updateNow(*it);
}

}  // namespace

void setNeedsPaint(Window* w, bool on) {
    if (w->needsPaint == on) return;
    w->needsPaint = on;
    tree().paintPending += on ? 1 : -1;
}

void addUpdate(Window* w, const Region& clientArea, bool erase) {
    Region part = clientArea;
    part.intersect(clientBox(w));
    if (part.empty()) return;
    w->update.unite(part);
    if (erase) w->erase = true;
    setNeedsPaint(w, true);
}

void invalidateTree(HWND h) {
    std::vector<HWND> family;
    collectTree(h, &family);
    for (HWND c : family)
        if (Window* w = win(c); w && shownOnScreen(w)) {
            markFrame(w);
            addUpdate(w, Region(clientBox(w)), true);
            if (!hasFrame(w) && w->update.empty()) setNeedsPaint(w, true);
        }
}

void exposeScreen(const Region& area) {
    if (area.empty() || !deskUp()) return;
    Region desktop = area;
    for (auto& slot : tree().windows) {
        Window* w = slot.get();
        if (!w || !shownOnScreen(w)) continue;
        Region part = visibleRegion(w, false, false);
        part.intersect(area);
        if (part.empty()) continue;
        if (!w->parent) desktop.subtract(part);
        Region frame = part;
        frame.subtract(clientOnScreen(w));
        if (!frame.empty()) markFrame(w);
        part.intersect(clientOnScreen(w));
        POINT o = clientOrigin(w);
        part.offset(-o.x, -o.y);
        addUpdate(w, part, true);
    }
    fillDesktop(desktop);
}

}  // namespace emu::user

using namespace emu::user;

void InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
    if (!deskUp()) return;
    if (hwnd == 0) {
        // The whole desktop: every window and the background.
        exposeScreen(Region(RECT{0, 0, static_cast<int16_t>(emu::gdi::screenWidth()),
                                 static_cast<int16_t>(emu::gdi::screenHeight())}));
        return;
    }
    Window* w = win(hwnd);
    if (!w || !IsWindowVisible(hwnd)) return;
    RECT all{0, 0, static_cast<int16_t>(w->client.right - w->client.left),
             static_cast<int16_t>(w->client.bottom - w->client.top)};
    invalidateArea(w, Region(rect ? *rect : all), erase != 0, false, false);
    // A window without a client area (minimised) still gets its WM_PAINT.
    if (w->update.empty() && !w->needsPaint) setNeedsPaint(w, true);
}

void ValidateRect(HWND hwnd, const RECT* rect) {
    if (Window* w = win(hwnd)) validateArea(w, rect);
}

BOOL GetUpdateRect(HWND hwnd, RECT* rect, BOOL erase) {
    Window* w = win(hwnd);
    if (!w) return FALSE;
    RECT b = w->update.bounds();
    if (rect) *rect = b;
    if (erase && w->erase && !w->update.empty()) {
        HDC dc = GetDC(hwnd);
        if (SendMessage(hwnd, WM_ERASEBKGND, dc, 0))
            if ((w = win(hwnd))) w->erase = false;
        ReleaseDC(hwnd, dc);
    }
    return !emu::user::Region(b).empty();
}

void UpdateWindow(HWND hwnd) { updateNow(hwnd); }

BOOL RedrawWindow(HWND hwnd, const RECT* rect, HRGN region, UINT flags) {
    if (!deskUp() || region) return FALSE;
    if (hwnd == 0) {
        if (flags & RDW_INVALIDATE) InvalidateRect(0, rect, TRUE);
        if (flags & (RDW_UPDATENOW | RDW_ERASENOW))
            for (HWND h : std::vector<HWND>(tree().topZ)) updateNow(h);
        return TRUE;
    }
    Window* w = win(hwnd);
    if (!w) return FALSE;
    bool all = flags & RDW_ALLCHILDREN;
    if (flags & RDW_INVALIDATE) {
        RECT box{0, 0, static_cast<int16_t>(w->client.right - w->client.left),
                 static_cast<int16_t>(w->client.bottom - w->client.top)};
        Region area(rect ? *rect : box);
        if (flags & RDW_NOCHILDREN) {
            if (flags & RDW_FRAME) markFrame(w);
            addUpdate(w, area, flags & RDW_ERASE);
        } else {
            invalidateArea(w, area, flags & RDW_ERASE, all, flags & RDW_FRAME);
        }
        if (flags & RDW_INTERNALPAINT) setNeedsPaint(w, true);
    }
    if (flags & RDW_VALIDATE) {
        validateArea(w, rect);
        if (flags & RDW_NOFRAME) w->frameDirty = false;
        if (flags & RDW_NOINTERNALPAINT && w->update.empty() && !w->frameDirty) setNeedsPaint(w, false);
    }
    if (flags & (RDW_UPDATENOW | RDW_ERASENOW)) {
        if (all || !(flags & RDW_NOCHILDREN)) updateNow(hwnd);
        else if ((w = win(hwnd)) && w->needsPaint) {
            setNeedsPaint(w, false);
            SendMessage(hwnd, WM_PAINT, 0, 0);
        }
    }
    return TRUE;
}
