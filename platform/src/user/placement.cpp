// Showing, placement and the states of a window's placement: visible,
// minimised, maximised, and the rectangle to restore.
#include <algorithm>

#include "windows.h"

namespace emu::user {
namespace {

constexpr int16_t kScreenWidth = 640;
constexpr int16_t kScreenHeight = 480;

void sendSize(HWND h, WPARAM kind) {
    Window* w = win(h);
    if (w) SendMessage(h, WM_SIZE, kind, packPoint(w->cx, w->cy));
}

void saveRestore(Window* w) {
    if (w->style & (WS_MINIMIZE | WS_MAXIMIZE)) return;
    w->rx = w->x;
    w->ry = w->y;
    w->rcx = w->cx;
    w->rcy = w->cy;
}

void restorePlacement(Window* w) {
    if (!(w->style & (WS_MINIMIZE | WS_MAXIMIZE))) return;
    w->style &= ~(WS_MINIMIZE | WS_MAXIMIZE);
    w->x = w->rx;
    w->y = w->ry;
    w->cx = w->rcx;
    w->cy = w->rcy;
}

}  // namespace
}  // namespace emu::user

using namespace emu::user;

BOOL ShowWindow(HWND hwnd, int nCmdShow) {
    Window* w = win(hwnd);
    if (!w) return FALSE;
    bool wasVisible = w->style & WS_VISIBLE;
    bool top = !w->parent;
    if (nCmdShow == SW_HIDE) {
        if (!wasVisible) return FALSE;
        SendMessage(hwnd, WM_SHOWWINDOW, FALSE, 0);
        if (!(w = win(hwnd))) return TRUE;
        w->style &= ~WS_VISIBLE;
        dropFocusInside(hwnd);
        if (top && tree().active == hwnd) activateNext(hwnd, w->owner);
        return TRUE;
    }
    if (!wasVisible) {
        SendMessage(hwnd, WM_SHOWWINDOW, TRUE, 0);
        if (!(w = win(hwnd))) return FALSE;
    }
    w->style |= WS_VISIBLE;
    bool activate = true;
    WPARAM sizeKind = SIZE_RESTORED;
    bool resized = false;
    switch (nCmdShow) {
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case 7:   // SW_SHOWMINNOACTIVE
        if (!(w->style & WS_MINIMIZE)) {
            saveRestore(w);
            w->style = (w->style | WS_MINIMIZE) & ~WS_MAXIMIZE;
            sizeKind = SIZE_MINIMIZED;
            resized = true;
        }
        activate = nCmdShow == SW_SHOWMINIMIZED;
        break;
    case SW_SHOWMAXIMIZED:
        if (!(w->style & WS_MAXIMIZE)) {
            saveRestore(w);
            w->style = (w->style | WS_MAXIMIZE) & ~WS_MINIMIZE;
            w->x = w->y = 0;
            if (Window* p = win(w->parent)) {
                w->cx = p->cx;
                w->cy = p->cy;
            } else {
                w->cx = kScreenWidth;
                w->cy = kScreenHeight;
            }
            sizeKind = SIZE_MAXIMIZED;
            resized = true;
        }
        break;
    case SW_SHOWNORMAL:
    case SW_RESTORE:
        if (w->style & (WS_MINIMIZE | WS_MAXIMIZE)) {
            restorePlacement(w);
            resized = true;
        }
        break;
    case 4:   // SW_SHOWNOACTIVATE
    case 8:   // SW_SHOWNA
        activate = false;
        break;
    default:
        break;
    }
    if (resized) sendSize(hwnd, sizeKind);
    if (!win(hwnd)) return wasVisible;
    if (!wasVisible || resized) invalidateTree(hwnd);
    if (top && activate) SetActiveWindow(hwnd);
    return wasVisible;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
    Window* w = win(hwnd);
    if (!w) return FALSE;
    bool moved = w->x != x || w->y != y;
    bool sized = w->cx != width || w->cy != height;
    w->x = static_cast<int16_t>(x);
    w->y = static_cast<int16_t>(y);
    w->cx = static_cast<int16_t>(std::max(0, width));
    w->cy = static_cast<int16_t>(std::max(0, height));
    if (moved) SendMessage(hwnd, WM_MOVE, 0, packPoint(x, y));
    if (sized && win(hwnd)) sendSize(hwnd, SIZE_RESTORED);
    if (repaint && win(hwnd)) invalidateTree(hwnd);
    return TRUE;
}

void GetWindowRect(HWND hwnd, RECT* rect) {
    if (!rect) return;
    *rect = RECT{};
    Window* w = win(hwnd);
    if (!w) return;
    int x, y;
    screenOrigin(w, &x, &y);
    *rect = RECT{static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<int16_t>(x + w->cx),
                 static_cast<int16_t>(y + w->cy)};
}

void GetClientRect(HWND hwnd, RECT* rect) {
    if (!rect) return;
    Window* w = win(hwnd);
    *rect = w ? RECT{0, 0, w->cx, w->cy} : RECT{};
}

BOOL IsWindowVisible(HWND hwnd) {
    Window* w = win(hwnd);
    if (!w) return FALSE;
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

BOOL OpenIcon(HWND hwnd) {
    if (!win(hwnd)) return FALSE;
    ShowWindow(hwnd, SW_RESTORE);
    return TRUE;
}

