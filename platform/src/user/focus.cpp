// Focus, activation and enabling: which window gets the keys, which
// top-level window is active, which windows take no input.
#include <algorithm>

#include "desktop.h"
#include "windows.h"

namespace emu::user {
namespace {

// Moves the active window and the focus, both kept as handles in the window tree, and sends the
// messages that announce each change. SetFocus activates the top-level window first, and
// SetActiveWindow in turn takes the focus away from any window outside the new one. Every message
// can run window code that destroys windows or moves the focus again, so handles are looked up
// again with win() after a send before they are used.
bool visibleTopLevel(const Window* w) {
    return !w->parent && (w->style & WS_VISIBLE) && !w->destroying;
}

}  // namespace

// Does nothing while some other live window is active. Otherwise the owner is preferred if it is
// visible and enabled, then the first visible window in topZ order; with neither, no window is
// active.
void activateNext(HWND gone, HWND owner) {
    WindowTree& t = tree();
    if (t.active != gone && win(t.active)) return;
    // Cleared first so that SetActiveWindow finds no old window and sends no deactivation messages
    // to the one going away.
    t.active = 0;
    Window* o = win(owner);
    if (o && visibleTopLevel(o) && !(o->style & WS_DISABLED)) {
        SetActiveWindow(owner);
        return;
    }
    for (HWND h : t.topZ) {
        Window* w = win(h);
        if (h != gone && w && visibleTopLevel(w)) {
            SetActiveWindow(h);
            return;
        }
    }
}

void dropFocusInside(HWND h) {
    WindowTree& t = tree();
    if (t.focus && (t.focus == h || isDescendant(h, t.focus))) {
        HWND old = t.focus;
        // Cleared before the message, so a handler that calls GetFocus gets 0.
        t.focus = 0;
        if (win(old)) SendMessage(old, WM_KILLFOCUS, 0, 0);
    }
}

}  // namespace emu::user

using namespace emu::user;

HWND SetFocus(HWND hwnd) {
    if (!deskUp()) return 0;
    WindowTree& t = tree();
    HWND old = win(t.focus) ? t.focus : 0;
    if (hwnd == 0) {
        t.focus = 0;
        if (old) SendMessage(old, WM_KILLFOCUS, 0, 0);
        return old;
    }
    if (!win(hwnd)) return 0;
    if (hwnd == old) return old;
    HWND top = topLevelOf(hwnd);
    if (t.active != top) SetActiveWindow(top);
    // Activation sent messages: hwnd may be gone, or may already have been given the focus, and
    // must not get WM_SETFOCUS twice.
    if (!win(hwnd) || t.focus == hwnd) return old;
    // Read again because activation may have moved or cleared the focus; old is kept only as the
    // return value.
    HWND losing = win(t.focus) ? t.focus : 0;
    if (losing) SendMessage(losing, WM_KILLFOCUS, hwnd, 0);
    if (!win(hwnd)) return old;
    t.focus = hwnd;
    SendMessage(hwnd, WM_SETFOCUS, losing, 0);
    return old;
}

HWND GetFocus() { return deskUp() && win(tree().focus) ? tree().focus : 0; }

HWND SetActiveWindow(HWND hwnd) {
    if (!deskUp()) return 0;
    WindowTree& t = tree();
    HWND top = topLevelOf(hwnd);
    if (!top) return 0;
    HWND old = win(t.active) ? t.active : 0;
    // Comes before the early return, so a window that is already active is still raised.
    placeInZOrder(win(top), HWND_TOP);
    if (old == top) return old;
    t.active = top;
    // The high word of WM_ACTIVATE's lParam is 1 if the receiver is minimised, the low word names
    // the other window: 0x0120 becomes 0x00010120.
    auto minimised = [](HWND h) { return static_cast<LPARAM>(IsIconic(h) ? 1u << 16 : 0u); };
    if (old) {
        SendMessage(old, WM_NCACTIVATE, FALSE, 0);
        if (win(old)) SendMessage(old, WM_ACTIVATE, WA_INACTIVE, static_cast<LPARAM>(top) | minimised(old));
    }
    Window* ow = win(old);
    Window* nw = win(top);
    if (ow && nw && ow->task != nw->task) {
        SendMessage(old, WM_ACTIVATEAPP, FALSE, 0);
        if (win(top)) SendMessage(top, WM_ACTIVATEAPP, TRUE, 0);
    }
    if (t.focus && t.focus != top && !isDescendant(top, t.focus)) {
        // The focus goes into the newly active window, which is named to the
        // window losing it (it is given the focus as it is activated).
        HWND f = t.focus;
        t.focus = 0;
        if (win(f)) SendMessage(f, WM_KILLFOCUS, top, 0);
    }
    if (win(top) && t.active == top) SendMessage(top, WM_NCACTIVATE, TRUE, 0);
    if (win(top) && t.active == top)
        SendMessage(top, WM_ACTIVATE, t.clickActivating ? WA_CLICKACTIVE : WA_ACTIVE,
                    static_cast<LPARAM>(old) | minimised(top));
    return old;
}

HWND GetActiveWindow() { return deskUp() && win(tree().active) ? tree().active : 0; }

BOOL EnableWindow(HWND hwnd, BOOL enable) {
    Window* w = win(hwnd);
    if (!w) return FALSE;
    bool wasDisabled = w->style & WS_DISABLED;
    if (enable) {
        w->style &= ~WS_DISABLED;
    } else {
        w->style |= WS_DISABLED;
        dropFocusInside(hwnd);
        if (tree().capture == hwnd) tree().capture = 0;
    }
    // Sent only on a real change: disabling a disabled window compares true with true and sends
    // nothing. The window is looked up again because losing the focus may have destroyed it.
    if (wasDisabled != !enable && win(hwnd)) SendMessage(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
    return wasDisabled;
}

BOOL IsWindowEnabled(HWND hwnd) {
    Window* w = win(hwnd);
    return w && !(w->style & WS_DISABLED);
}

