// What the frame does with the mouse and the system commands: a press on the
// caption moves the window, on a sizing border sizes it (live, under the
// capture, in a loop of its own that takes the mouse and keys), on a box
// minimises, maximises or restores when released over it; WM_SYSCOMMAND's
// default.
#include <algorithm>

#include "frame.h"
#include "menubar.h"
#include "scrollbar.h"
#include "windows.h"

namespace emu::user {
namespace {

constexpr int kKeyStep = 8;   // pixels an arrow key moves or sizes by

enum Edge { kLeft = 1, kRight = 2, kTop = 4, kBottom = 8 };

// SC_SIZE's low bits (1 left ... 8 bottom right) as edges.
int edgesOf(int code) {
    static const int edges[] = {0,           kLeft,          kRight,  kTop,
                                kTop | kLeft, kTop | kRight, kBottom, kBottom | kLeft,
                                kBottom | kRight};
    return code >= 0 && code <= 8 ? edges[code] : 0;
}

struct Track {
    HWND hwnd;
    int edges;           // 0: moving
    POINT start;         // where the pointer was
    RECT rect;           // the window's rectangle then, in its parent's client
    bool byKey;
};

RECT placed(const Track& t, int dx, int dy, const MINMAXINFO& mm) {
    RECT r = t.rect;
    if (t.edges == 0) {
        r.left = static_cast<int16_t>(r.left + dx);
        r.right = static_cast<int16_t>(r.right + dx);
        r.top = static_cast<int16_t>(r.top + dy);
        r.bottom = static_cast<int16_t>(r.bottom + dy);
        return r;
    }
    auto limit = [](int v, int lo, int hi) { return std::clamp(v, lo, std::max(lo, hi)); };
    int w = r.right - r.left, h = r.bottom - r.top;
    if (t.edges & kLeft) {
        int nw = limit(w - dx, mm.ptMinTrackSize.x, mm.ptMaxTrackSize.x);
        r.left = static_cast<int16_t>(r.right - nw);
    } else if (t.edges & kRight) {
        r.right = static_cast<int16_t>(r.left + limit(w + dx, mm.ptMinTrackSize.x, mm.ptMaxTrackSize.x));
    }
    if (t.edges & kTop) {
        int nh = limit(h - dy, mm.ptMinTrackSize.y, mm.ptMaxTrackSize.y);
        r.top = static_cast<int16_t>(r.bottom - nh);
    } else if (t.edges & kBottom) {
        r.bottom = static_cast<int16_t>(r.top + limit(h + dy, mm.ptMinTrackSize.y, mm.ptMaxTrackSize.y));
    }
    return r;
}

void apply(HWND h, const RECT& r) {
    setWindowPos(h, 0, r.left, r.top, r.right - r.left, r.bottom - r.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

// The loop of a move or a size: live, until the button is released (or
// Enter, or Esc, which puts the window back).
void track(Track t) {
    Window* w = win(t.hwnd);
    if (!w) return;
    MINMAXINFO mm = defaultMinMax(w);
    SendMessage(t.hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mm));
    HWND h = t.hwnd;
    SetCapture(h);
    POINT keyAt = t.start;
    for (;;) {
        MSG m;
        if (!GetMessage(&m, 0, 0, 0)) {
            PostQuitMessage(static_cast<int>(m.wParam));
            break;
        }
        if (!win(h)) return;
        bool end = false;
        switch (m.message) {
        case WM_MOUSEMOVE:
            apply(h, placed(t, m.pt.x - t.start.x, m.pt.y - t.start.y, mm));
            break;
        case WM_LBUTTONUP:
        case WM_NCLBUTTONUP:   // released before the loop took the capture
            apply(h, placed(t, m.pt.x - t.start.x, m.pt.y - t.start.y, mm));
            end = true;
            break;
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            if (m.wParam == VK_ESCAPE) {
                apply(h, t.rect);
                end = true;
            } else if (m.wParam == VK_RETURN) {
                end = true;
            } else if (m.wParam >= VK_LEFT && m.wParam <= VK_DOWN) {
                if (m.wParam == VK_LEFT) keyAt.x = static_cast<int16_t>(keyAt.x - kKeyStep);
                if (m.wParam == VK_RIGHT) keyAt.x = static_cast<int16_t>(keyAt.x + kKeyStep);
                if (m.wParam == VK_UP) keyAt.y = static_cast<int16_t>(keyAt.y - kKeyStep);
                if (m.wParam == VK_DOWN) keyAt.y = static_cast<int16_t>(keyAt.y + kKeyStep);
                apply(h, placed(t, keyAt.x - t.start.x, keyAt.y - t.start.y, mm));
            }
            break;
        case WM_KEYUP:
        case WM_SYSKEYUP:
        case WM_CHAR:
        case WM_SYSCHAR:
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP:
            break;   // the loop's own
        default:
            TranslateMessage(&m);
            DispatchMessage(&m);
            break;
        }
        if (end || !win(h) || GetCapture() != h) break;
    }
    if (GetCapture() == h) ReleaseCapture();
}

void startTrack(HWND hwnd, int edges, POINT start, bool byKey) {
    Window* w = win(hwnd);
    if (!w) return;
    Track t{hwnd, edges, start,
            RECT{w->x, w->y, static_cast<int16_t>(w->x + w->cx), static_cast<int16_t>(w->y + w->cy)},
            byKey};
    track(t);
}

// A box is chosen when the button is released over it.
bool pressBox(HWND hwnd, int hit) {
    SetCapture(hwnd);
    bool chosen = false;
    for (;;) {
        MSG m;
        if (!GetMessage(&m, 0, 0, 0)) {
            PostQuitMessage(static_cast<int>(m.wParam));
            break;
        }
        Window* w = win(hwnd);
        if (!w) return false;
        // A release queued with the press reached the frame itself.
        if (m.message == WM_LBUTTONUP || m.message == WM_NCLBUTTONUP) {
            chosen = frameHitTest(w, m.pt) == hit;
            break;
        }
        if (m.message == WM_MOUSEMOVE || m.message == WM_KEYDOWN || m.message == WM_KEYUP) continue;
        TranslateMessage(&m);
        DispatchMessage(&m);
        if (GetCapture() != hwnd) break;
    }
    if (GetCapture() == hwnd) ReleaseCapture();
    return chosen;
}

}  // namespace

void frameButtonDown(HWND hwnd, int hit, POINT screen) {
    Window* w = win(hwnd);
    if (!w) return;
    LPARAM at = packPoint(screen.x, screen.y);
    switch (hit) {
    case HTCAPTION:
        SendMessage(hwnd, WM_SYSCOMMAND, SC_MOVE | HTCAPTION, at);
        break;
    case HTLEFT:
    case HTRIGHT:
    case HTTOP:
    case HTTOPLEFT:
    case HTTOPRIGHT:
    case HTBOTTOM:
    case HTBOTTOMLEFT:
    case HTBOTTOMRIGHT:
        SendMessage(hwnd, WM_SYSCOMMAND, static_cast<WPARAM>(SC_SIZE + hit - HTLEFT + 1), at);
        break;
    case HTGROWBOX:
        SendMessage(hwnd, WM_SYSCOMMAND, SC_SIZE + 8, at);
        break;
    case HTVSCROLL:
    case HTHSCROLL:
        pressWindowBar(hwnd, hit, screen);   // scrollbar.h
        break;
    case HTMINBUTTON:
        if (pressBox(hwnd, hit)) SendMessage(hwnd, WM_SYSCOMMAND, SC_MINIMIZE, at);
        break;
    case HTMAXBUTTON:
        if (pressBox(hwnd, hit))
            SendMessage(hwnd, WM_SYSCOMMAND, IsZoomed(hwnd) ? SC_RESTORE : SC_MAXIMIZE, at);
        break;
    case HTSYSMENU:
        trackSystemMenu(hwnd, screen, false);
        break;
    case HTMENU:
        trackMenuBarMouse(hwnd, screen);
        break;
    default:
        break;
    }
}

void frameDoubleClick(HWND hwnd, int hit, POINT screen) {
    Window* w = win(hwnd);
    if (!w) return;
    if (hit == HTSYSMENU) {
        SendMessage(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
    } else if (hit == HTCAPTION) {
        if (w->style & WS_MINIMIZE) SendMessage(hwnd, WM_SYSCOMMAND, SC_RESTORE, 0);
        else if (w->style & WS_MAXIMIZE) SendMessage(hwnd, WM_SYSCOMMAND, SC_RESTORE, 0);
        else if (w->style & WS_MAXIMIZEBOX) SendMessage(hwnd, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    } else {
        // Anywhere else the second press of a quick pair is a press like the
        // first: a scroll arrow steps again, a menu item opens again.
        frameButtonDown(hwnd, hit, screen);
    }
}

void systemCommand(HWND hwnd, WPARAM command, LPARAM lParam) {
    Window* w = win(hwnd);
    if (!w) return;
    POINT at{static_cast<int16_t>(lParam & 0xFFFF), static_cast<int16_t>((lParam >> 16) & 0xFFFF)};
    int low = command & 0x000F;
    switch (command & 0xFFF0) {
    case SC_SIZE:
        if ((w->style & WS_THICKFRAME) && !(w->style & (WS_MINIMIZE | WS_MAXIMIZE)))
            startTrack(hwnd, low ? edgesOf(low) : (kRight | kBottom), at, low == 0);
        break;
    case SC_MOVE:
        if (!(w->style & WS_MAXIMIZE)) startTrack(hwnd, 0, at, low == 0);
        break;
    case SC_MINIMIZE:
        ShowWindow(hwnd, SW_MINIMIZE);
        break;
    case SC_MAXIMIZE:
        ShowWindow(hwnd, SW_SHOWMAXIMIZED);
        break;
    case SC_RESTORE:
        if ((w->style & WS_MINIMIZE) && !SendMessage(hwnd, WM_QUERYOPEN, 0, 0)) break;
        ShowWindow(hwnd, SW_RESTORE);
        break;
    case SC_CLOSE:
        if (!(w->classStyle & CS_NOCLOSE)) SendMessage(hwnd, WM_CLOSE, 0, 0);
        break;
    case SC_KEYMENU:
        if ((lParam & 0xFF) == ' ') trackSystemMenu(hwnd, at, true);
        else trackMenuBarKey(hwnd, static_cast<BYTE>(lParam & 0xFF));
        break;
    case SC_MOUSEMENU:
        trackMenuBarMouse(hwnd, at);
        break;
    default:
        break;
    }
}

}  // namespace emu::user
