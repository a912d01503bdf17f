// Showing, placement and the states of a window's placement: visible,
// minimised (its icon cell at the bottom of the screen), maximised (the
// parent's client or the screen, borders outside), and the normal rectangle
// kept meanwhile to restore.
#include <algorithm>

#include "frame.h"
#include "gdi/dc.h"
#include "windows.h"

namespace emu::user {
namespace {

// Held in int, though window messages and RECT carry 16 bits; callers narrow the values where they
// hand them on.
struct Rect16 {
    int x, y, cx, cy;
};

// Copies the live rectangle into rx, ry, rcx, rcy, but only from the normal state. A window
// maximised and then minimised passes here twice; the second call returns at once, so the
// maximised size never overwrites the normal one. Call it before the style bits change.
void saveNormal(Window* w) {
    if (w->style & (WS_MINIMIZE | WS_MAXIMIZE)) return;
    w->rx = w->x;
    w->ry = w->y;
    w->rcx = w->cx;
    w->rcy = w->cy;
}

// While either state bit is set the live x, y, cx, cy belong to the icon or the maximised window,
// so the saved copy is answered instead.
Rect16 normalRect(const Window* w) {
    if (w->style & (WS_MINIMIZE | WS_MAXIMIZE)) return {w->rx, w->ry, w->rcx, w->rcy};
    return {w->x, w->y, w->cx, w->cy};
}

// Where the window lies when minimised: its icon cell, widened about the
// cell's middle to hold a longer title on the screen (kept inside it).
Rect16 iconRect(Window* w) {
    // A negative coordinate means no cell has been given yet. The one found is stored, so the next
    // minimise returns to the same place.
    if (w->iconPos.x < 0 || w->iconPos.y < 0) w->iconPos = freeIconCell(w);
    int width = kIconCellWidth;
    if (HDC dc = GetDC(0)) {
        const int title = LOWORD(GetTextExtent(dc, w->text.c_str(), static_cast<int>(w->text.size()))) + 4;
        ReleaseDC(0, dc);
        width = std::min(std::max(width, title), static_cast<int>(GetSystemMetrics(SM_CXSCREEN)));
    }
    // Centres the widened cell, then pushes it back on the screen: at cell x 0, a title 40 wider
    // than the cell gives -20, which becomes 0. The inner max keeps clamp's upper bound from
    // falling below its lower one.
    const int x = std::clamp(w->iconPos.x + kIconCellWidth / 2 - width / 2, 0,
                             std::max(0, static_cast<int>(GetSystemMetrics(SM_CXSCREEN)) - width));
    return {static_cast<int16_t>(x), w->iconPos.y, static_cast<int16_t>(width), kIconCellHeight};
}

// The defaults are only a proposal: the window's own procedure may change them while it handles
// WM_GETMINMAXINFO, and what it leaves there is used.
Rect16 maximizedRect(Window* w) {
    MINMAXINFO mm = defaultMinMax(w);
    HWND h = w->hwnd;
    SendMessage(h, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mm));
    return {mm.ptMaxPosition.x, mm.ptMaxPosition.y, mm.ptMaxSize.x, mm.ptMaxSize.y};
}

// Changes the state and answers the rectangle it takes; false when the state
// stays as it was.
bool enterState(Window* w, int cmd, Rect16* r) {
    bool minimised = w->style & WS_MINIMIZE, maximised = w->style & WS_MAXIMIZE;
    switch (cmd) {
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
        if (minimised) return false;
        // Remembered so that a later SW_RESTORE goes back to maximised rather than normal.
        w->restoreMaximized = maximised;
        // Must come before the style changes, because saveNormal does nothing once a state bit is
        // set.
        saveNormal(w);
        w->style = (w->style | WS_MINIMIZE) & ~WS_MAXIMIZE;
        *r = iconRect(w);
        return true;
    case SW_SHOWMAXIMIZED:
        if (maximised) return false;
        saveNormal(w);
        w->style = (w->style | WS_MAXIMIZE) & ~WS_MINIMIZE;
        *r = maximizedRect(w);
        return true;
    case SW_SHOWNORMAL:
    case SW_RESTORE:
        if (!minimised && !maximised) return false;
        // Only SW_RESTORE honours the remembered state. Maximise, minimise, restore gives
        // maximised again; a second restore finds the window not minimised and falls through to
        // the normal rectangle. SW_SHOWNORMAL goes there directly.
        if (minimised && w->restoreMaximized && cmd == SW_RESTORE) {
            w->style = (w->style | WS_MAXIMIZE) & ~WS_MINIMIZE;
            *r = maximizedRect(w);
            return true;
        }
        *r = normalRect(w);
        // Cleared only after normalRect has looked at the bits; the other way round it would
        // answer the icon's or the maximised rectangle.
        w->style &= ~(WS_MINIMIZE | WS_MAXIMIZE);
        w->restoreMaximized = false;
        return true;
    // Commands such as SW_SHOW or SW_SHOWNA show the window in whatever state it has.
    default:
        return false;
    }
}

}  // namespace

// The maximised window is larger than its area by one border on each side, so the borders fall
// outside: with a border of 4 in a 640 by 480 area, it is 648 by 488 at -4, -4.
MINMAXINFO defaultMinMax(const Window* w) {
    FrameParts f;
    // WS_MINIMIZE is masked out so that an iconic window is measured with the frame it has when
    // open.
    frameLayout(w->style & ~WS_MINIMIZE, w->parent != 0, w->menu, w->cx, w->cy, &f);
    int b = f.border;
    int pw = gdi::screenWidth(), ph = gdi::screenHeight();
    if (Window* p = win(w->parent)) {
        pw = p->client.right - p->client.left;
        ph = p->client.bottom - p->client.top;
    }
    MINMAXINFO mm{};
    mm.ptMaxSize = POINT{static_cast<int16_t>(pw + 2 * b), static_cast<int16_t>(ph + 2 * b)};
    mm.ptMaxPosition = POINT{static_cast<int16_t>(-b), static_cast<int16_t>(-b)};
    mm.ptMinTrackSize = POINT{static_cast<int16_t>(GetSystemMetrics(SM_CXMINTRACK)),
                              static_cast<int16_t>(GetSystemMetrics(SM_CYMINTRACK))};
    mm.ptMaxTrackSize = mm.ptMaxSize;
    return mm;
}

}  // namespace emu::user

using namespace emu::user;

// Answers whether the window was visible before the call, not whether it succeeded. Messages sent
// on the way may destroy the window, so the handle is looked up again after them before w is used.
BOOL ShowWindow(HWND hwnd, int nCmdShow) {
    Window* w = win(hwnd);
    if (!w) return FALSE;
    bool wasVisible = w->style & WS_VISIBLE;
    bool top = !w->parent;
    if (nCmdShow == SW_HIDE) {
        if (!wasVisible) return FALSE;
        SendMessage(hwnd, WM_SHOWWINDOW, FALSE, 0);
        if (!win(hwnd)) return TRUE;
        setWindowPos(hwnd, 0, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_HIDEWINDOW);
        if (!(w = win(hwnd))) return TRUE;
        dropFocusInside(hwnd);
        if (top && tree().active == hwnd) activateNext(hwnd, w->owner);
        return TRUE;
    }
    if (!wasVisible) {
        SendMessage(hwnd, WM_SHOWWINDOW, TRUE, 0);
        if (!(w = win(hwnd))) return FALSE;
    }
    bool activate = !(nCmdShow == SW_SHOWNOACTIVATE || nCmdShow == SW_SHOWNA ||
                      nCmdShow == SW_SHOWMINNOACTIVE || nCmdShow == SW_MINIMIZE);
    // Read before the state changes, since the minimise case below needs to know who was active at
    // the start.
    bool wasActive = tree().active == hwnd;
    Rect16 r{};
    // Activation is kept out of setWindowPos and done separately at the end, once the window is
    // shown in its new state.
    UINT flags = SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW;
    if (enterState(w, nCmdShow, &r)) {
        if (w->style & WS_MINIMIZE) dropFocusInside(hwnd);
        setWindowPos(hwnd, 0, r.x, r.y, r.cx, r.cy, flags | SWP_FRAMECHANGED | kSendSize);
    } else {
        // No state change: the zeros are ignored through SWP_NOMOVE and SWP_NOSIZE, and the window
        // is just made visible.
        setWindowPos(hwnd, 0, 0, 0, 0, 0, flags | SWP_NOMOVE | SWP_NOSIZE);
    }
    if (!(w = win(hwnd))) return wasVisible;
    // SW_MINIMIZE passes activation on if this window had it; SW_SHOWMINNOACTIVE leaves activation
    // alone.
    if (top && activate) SetActiveWindow(hwnd);
    else if (top && nCmdShow == SW_MINIMIZE && wasActive) activateNext(hwnd, 0);
    // Focus is given only when activation left it nowhere, so a window that chose a focus child
    // while being activated keeps that choice.
    if (top && activate && (w = win(hwnd)) && !(w->style & WS_MINIMIZE) && tree().active == hwnd &&
        !tree().focus)
        SetFocus(hwnd);
    return wasVisible;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
    if (!win(hwnd)) return FALSE;
    setWindowPos(hwnd, 0, x, y, width, height,
                 SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
    return TRUE;
}

void GetWindowRect(HWND hwnd, RECT* rect) {
    if (!rect) return;
    Window* w = win(hwnd);
    *rect = w ? windowOnScreen(w) : RECT{};
}

// The client area moved to the origin: one from left 10 to right 110 is answered as 0 to 100.
void GetClientRect(HWND hwnd, RECT* rect) {
    if (!rect) return;
    Window* w = win(hwnd);
    *rect = w ? RECT{0, 0, static_cast<int16_t>(w->client.right - w->client.left),
                     static_cast<int16_t>(w->client.bottom - w->client.top)}
              : RECT{};
}

BOOL IsWindowVisible(HWND hwnd) {
    Window* w = win(hwnd);
    if (!w) return FALSE;
    // Climbs to the top-level window; one hidden ancestor is enough to make the answer FALSE, even
    // if the window's own WS_VISIBLE is set.
    for (; w; w = w->parent ? win(w->parent) : nullptr)
        if (!(w->style & WS_VISIBLE)) return FALSE;
    return TRUE;
}

BOOL IsIconic(HWND hwnd) {
    Window* w = win(hwnd);
    return w && (w->style & WS_MINIMIZE);
}

BOOL IsZoomed(HWND hwnd) {
    Window* w = win(hwnd);
    return w && (w->style & WS_MAXIMIZE);
}

// Uses SW_RESTORE, so a window that was maximised before it was minimised comes back maximised.
BOOL OpenIcon(HWND hwnd) {
    if (!win(hwnd)) return FALSE;
    ShowWindow(hwnd, SW_RESTORE);
    return TRUE;
}

void CloseWindow(HWND hwnd) {
    if (win(hwnd) && !IsIconic(hwnd)) ShowWindow(hwnd, SW_MINIMIZE);
}

BOOL GetWindowPlacement(HWND hwnd, WINDOWPLACEMENT* wp) {
    Window* w = win(hwnd);
    if (!w || !wp) return FALSE;
    *wp = WINDOWPLACEMENT{};
    wp->length = sizeof(WINDOWPLACEMENT);
    wp->flags = w->restoreMaximized ? WPF_RESTORETOMAXIMIZED : 0;
    // Hidden is tested first, so a hidden window reports SW_HIDE even when it is also minimised or
    // maximised.
    if (!(w->style & WS_VISIBLE)) wp->showCmd = SW_HIDE;
    else if (w->style & WS_MINIMIZE) wp->showCmd = SW_SHOWMINIMIZED;
    else if (w->style & WS_MAXIMIZE) wp->showCmd = SW_SHOWMAXIMIZED;
    else wp->showCmd = SW_SHOWNORMAL;
    wp->ptMinPosition = w->iconPos;
    MINMAXINFO mm = defaultMinMax(w);
    wp->ptMaxPosition = mm.ptMaxPosition;
    Rect16 n = normalRect(w);
    // Turns position and size into edges: x 20 with width 100 gives right 120.
    wp->rcNormalPosition = RECT{static_cast<int16_t>(n.x), static_cast<int16_t>(n.y),
                                static_cast<int16_t>(n.x + n.cx), static_cast<int16_t>(n.y + n.cy)};
    return TRUE;
}

BOOL SetWindowPlacement(HWND hwnd, const WINDOWPLACEMENT* wp) {
    Window* w = win(hwnd);
    if (!w || !wp) return FALSE;
    const RECT& n = wp->rcNormalPosition;
    if (wp->flags & WPF_SETMINPOSITION) w->iconPos = wp->ptMinPosition;
    // Taken before anything is moved or shown, as it decides whether the new rectangle applies to
    // the live window at once.
    bool normalNow = !(w->style & (WS_MINIMIZE | WS_MAXIMIZE));
    w->rx = n.left;
    w->ry = n.top;
    w->rcx = static_cast<int16_t>(n.right - n.left);
    w->rcy = static_cast<int16_t>(n.bottom - n.top);
    int cmd = wp->showCmd;
    if (normalNow && (cmd == SW_SHOWNORMAL || cmd == SW_RESTORE || cmd == SW_SHOW || cmd == SW_SHOWNA ||
                      cmd == SW_SHOWNOACTIVATE || cmd == SW_HIDE))
        setWindowPos(hwnd, 0, n.left, n.top, w->rcx, w->rcy, SWP_NOZORDER | SWP_NOACTIVATE);
    if (!(w = win(hwnd))) return FALSE;
    if (cmd == SW_HIDE) ShowWindow(hwnd, SW_HIDE);
    else ShowWindow(hwnd, cmd);
    // Minimising in ShowWindow sets restoreMaximized from the state the window was in; the
    // caller's flag replaces that afterwards, so this must follow the call.
    if ((w = win(hwnd)) && (w->style & WS_MINIMIZE)) w->restoreMaximized = wp->flags & WPF_RESTORETOMAXIMIZED;
    return TRUE;
}
