// Z-order and SetWindowPos: the one place a window moves, changes size,
// shows or hides, and what that lays open on the screen. The window itself
// is painted again wholly when it moved or changed size (there is no copy of
// its pixels); what it uncovered is painted again by whatever lies there.
#include <algorithm>

#include "caret.h"
#include "windows.h"

namespace emu::user {
namespace {

// Changes a window's place among its siblings, its position, size and visibility, then repaints
// what the change affects. The order lives in one list per parent, front first, with a separate
// list for top-level windows. The public calls send the show and hide messages and hand over to
// setWindowPos, which compares the screen area covered before and after to find what was
// uncovered. Messages run the window's own code, which may destroy it, so the handle is looked up
// again after them before the record is used.
std::vector<HWND>& siblings(Window* w) {
    if (Window* p = win(w->parent)) return p->children;
    return tree().topZ;
}

// Relinks w; owned windows stay in front of their owner. True when the
// order changed.
bool relink(Window* w, HWND after) {
    std::vector<HWND>& z = siblings(w);
    std::vector<HWND> before = z;
    z.erase(std::remove(z.begin(), z.end(), w->hwnd), z.end());
    if (after == HWND_TOP) {
        z.insert(z.begin(), w->hwnd);
        if (!w->parent) {
            // Its owned windows come along in front of it, in their order.
            std::vector<HWND> owned;
            // Raising C in A, B, C when C owns B: C goes to the front (C, A, B), then B is taken
            // out and put before it, giving B, C, A. Only windows owned directly by w are
            // gathered.
            for (HWND h : z)
                if (Window* o = win(h); o && o->owner == w->hwnd) owned.push_back(h);
            for (HWND h : owned) z.erase(std::remove(z.begin(), z.end(), h), z.end());
            z.insert(z.begin(), owned.begin(), owned.end());
        }
    } else if (after == HWND_BOTTOM) {
        z.push_back(w->hwnd);
    } else {
        auto it = std::find(z.begin(), z.end(), after);
        // An after that is not among the siblings puts the window in front. That includes the
        // window itself, since it was just taken out of the list.
        if (it == z.end()) z.insert(z.begin(), w->hwnd);
        else z.insert(it + 1, w->hwnd);
    }
    return z != before;
}

WPARAM sizeKind(const Window* w) {
    if (w->style & WS_MINIMIZE) return SIZE_MINIMIZED;
    if (w->style & WS_MAXIMIZE) return SIZE_MAXIMIZED;
    return SIZE_RESTORED;
}

}  // namespace

void recalcClient(Window* w) {
    HWND h = w->hwnd;
    NCCALCSIZE_PARAMS p{};
    // The procedure gets the whole window rectangle in the parent's coordinates and shrinks it to
    // the client area. Left untouched, it makes the client as large as the window.
    p.rgrc[0] = RECT{w->x, w->y, static_cast<int16_t>(w->x + w->cx), static_cast<int16_t>(w->y + w->cy)};
    SendMessage(h, WM_NCCALCSIZE, 0, reinterpret_cast<LPARAM>(&p));
    if (!(w = win(h))) return;
    RECT c = p.rgrc[0];
    auto clampTo = [](int v, int lo, int hi) { return static_cast<int16_t>(std::clamp(v, lo, std::max(lo, hi))); };
    // Back to window coordinates, held inside the frame: with x = 10, a returned left of 14 gives
    // 4. Right and bottom are bounded below by left and top, so an inverted rectangle becomes an
    // empty client, never a negative size.
    w->client.left = clampTo(c.left - w->x, 0, w->cx);
    w->client.top = clampTo(c.top - w->y, 0, w->cy);
    w->client.right = clampTo(c.right - w->x, w->client.left, w->cx);
    w->client.bottom = clampTo(c.bottom - w->y, w->client.top, w->cy);
}

void placeInZOrder(Window* w, HWND after) {
    Region before = coveredRegion(w);
    if (!relink(w, after)) return;
    // What it covers now and did not before (its owned windows' gains too).
    std::vector<HWND> moved{w->hwnd};
    if (!w->parent)
        for (HWND h : tree().topZ)
            if (Window* o = win(h); o && o->owner == w->hwnd) moved.push_back(h);
    Region gained;
    for (HWND h : moved)
        if (Window* o = win(h)) gained.unite(coveredRegion(o));
    // Pixels the window already showed need no painting, so only the newly covered ones are
    // exposed.
    gained.subtract(before);
    exposeScreen(gained);
}

bool setWindowPos(HWND hwnd, HWND after, int x, int y, int cx, int cy, UINT flags) {
    Window* w = win(hwnd);
    if (!w) return false;
    // Must be taken before the order, place or visibility changes: the area laid open is this
    // minus what the window covers afterwards.
    Region before = coveredRegion(w);
    bool wasShown = shownOnScreen(w);
    int16_t ox = w->x, oy = w->y, ocx = w->cx, ocy = w->cy;
    RECT oclient = w->client;
    bool reordered = !(flags & SWP_NOZORDER) && relink(w, after);
    if (!(flags & SWP_NOMOVE)) {
        w->x = static_cast<int16_t>(x);
        w->y = static_cast<int16_t>(y);
    }
    if (!(flags & SWP_NOSIZE)) {
        w->cx = static_cast<int16_t>(std::max(0, cx));
        w->cy = static_cast<int16_t>(std::max(0, cy));
    }
    if (flags & SWP_SHOWWINDOW) w->style |= WS_VISIBLE;
    if (flags & SWP_HIDEWINDOW) w->style &= ~WS_VISIBLE;
    // Compared with the stored values, after narrowing to 16 bits and raising negative sizes to 0,
    // so a call that changes nothing counts as neither moved nor sized.
    bool moved = w->x != ox || w->y != oy;
    bool sized = w->cx != ocx || w->cy != ocy;
    if (sized || (flags & SWP_FRAMECHANGED)) {
        recalcClient(w);
        if (!(w = win(hwnd))) return false;
    }
    // A changed frame can shift the client inside a window that stayed put, and that also calls
    // for WM_MOVE.
    bool clientMoved = moved || w->client.left != oclient.left || w->client.top != oclient.top;
    bool clientSized = w->client.right - w->client.left != oclient.right - oclient.left ||
                       w->client.bottom - w->client.top != oclient.bottom - oclient.top;
    if (moved || sized || (flags & SWP_FRAMECHANGED)) caretWindowMoved(hwnd);
    if (!(flags & SWP_NOREDRAW)) {
        Region now = coveredRegion(w);
        Region laidOpen = before;
        laidOpen.subtract(now);
        exposeScreen(laidOpen);
        bool shownNow = shownOnScreen(w);
        // A move, resize, frame change or first showing repaints the whole tree. A mere change of
        // order keeps the pixels already visible and paints only those gained.
        if (shownNow && (moved || sized || (flags & SWP_FRAMECHANGED) || !wasShown)) {
            invalidateTree(hwnd);
        } else if (shownNow && reordered) {
            Region gained = now;
            gained.subtract(before);
            exposeScreen(gained);
        }
    }
    // WM_MOVE carries the client's corner, not the window's: a window at x = 10 with client.left =
    // 4 reports 14.
    if (clientMoved)
        SendMessage(hwnd, WM_MOVE, 0, packPoint(w->x + w->client.left, w->y + w->client.top));
    // The WM_MOVE handler may have destroyed the window, so it is looked up again before its
    // client size is read.
    if ((clientSized || (flags & kSendSize)) && (w = win(hwnd)))
        SendMessage(hwnd, WM_SIZE, sizeKind(w),
                    packPoint(w->client.right - w->client.left, w->client.bottom - w->client.top));
    // Destroyed while handling WM_MOVE or WM_SIZE: the placing itself was finished, so this still
    // counts as success.
    if (!(w = win(hwnd))) return true;
    if (!(flags & SWP_NOACTIVATE) && !w->parent && (w->style & WS_VISIBLE) && !(flags & SWP_HIDEWINDOW))
        SetActiveWindow(hwnd);
    return true;
}

}  // namespace emu::user

using namespace emu::user;

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
    Window* w = win(hwnd);
    if (!w) return FALSE;
    if (flags & SWP_HIDEWINDOW) {
        // Hiding goes through ShowWindow, which hands the activation on.
        ShowWindow(hwnd, SW_HIDE);
        if (!win(hwnd)) return FALSE;
        // ShowWindow has already hidden it and passed the activation on; setWindowPos must neither
        // repeat the hiding nor activate the window again.
        flags = static_cast<UINT>((flags & ~SWP_HIDEWINDOW) | SWP_NOACTIVATE);
    }
    if ((flags & SWP_SHOWWINDOW) && !(w->style & WS_VISIBLE)) {
        // Sent while the window is still hidden, and only when it really is about to appear; the
        // visible bit is set later in setWindowPos.
        SendMessage(hwnd, WM_SHOWWINDOW, TRUE, 0);
        if (!win(hwnd)) return FALSE;
    }
    return setWindowPos(hwnd, insertAfter, x, y, cx, cy, flags) ? TRUE : FALSE;
}

BOOL BringWindowToTop(HWND hwnd) {
    Window* w = win(hwnd);
    if (!w) return FALSE;
    // A visible top-level window is raised by activating it. A child or a hidden window is only
    // reordered, without touching the activation.
    if (!w->parent && (w->style & WS_VISIBLE)) {
        SetActiveWindow(hwnd);
        return TRUE;
    }
    placeInZOrder(w, HWND_TOP);
    return TRUE;
}

HWND GetTopWindow(HWND parent) {
    if (parent == 0) return tree().topZ.empty() ? 0 : tree().topZ.front();
    Window* p = win(parent);
    return p && !p->children.empty() ? p->children.front() : 0;
}

HWND GetWindow(HWND hwnd, UINT relation) {
    Window* w = win(hwnd);
    if (!w) return 0;
    if (relation == GW_OWNER) return w->owner;
    if (relation == GW_CHILD) return w->children.empty() ? 0 : w->children.front();
    // The list runs front to back, so GW_HWNDNEXT gives the sibling just behind and GW_HWNDPREV
    // the one just in front; at either end, or when hwnd is not in the list, the answer is 0.
    const std::vector<HWND>& z = w->parent && win(w->parent) ? win(w->parent)->children : tree().topZ;
    if (z.empty()) return 0;
    auto it = std::find(z.begin(), z.end(), hwnd);
    switch (relation) {
    case GW_HWNDFIRST:
        return z.front();
    case GW_HWNDLAST:
        return z.back();
    case GW_HWNDNEXT:
        return it != z.end() && it + 1 != z.end() ? *(it + 1) : 0;
    case GW_HWNDPREV:
        return it != z.end() && it != z.begin() ? *(it - 1) : 0;
    default:
        return 0;
    }
}
