// A press on a scroll bar, followed under the capture until the button is
// released: an arrow or page area sends its request at once and again by
// timer while held over it; the thumb follows the pointer. Every press ends
// with SB_ENDSCROLL.
#include <algorithm>

#include "scrollbar.h"
#include "windows.h"

namespace emu::user {
namespace {

constexpr UINT kRepeatTimer = 0xFFF0;   // a timer id no program uses
constexpr UINT kFirstDelay = 400;       // ms before the first repeat
constexpr UINT kRepeatDelay = 100;      // ms between repeats

WPARAM codeOf(ScrollPart p) {
    switch (p) {
    case ScrollPart::lineUp: return SB_LINEUP;
    case ScrollPart::lineDown: return SB_LINEDOWN;
    case ScrollPart::pageUp: return SB_PAGEUP;
    case ScrollPart::pageDown: return SB_PAGEDOWN;
    default: return SB_ENDSCROLL;
    }
}

struct Press {
    ScrollTarget t;
    ScrollPart part;
    bool over = true;   // the pointer is over the pressed part
    int thumbGrab = 0;  // thumb: where along the thumb it was taken
    int trackPos = 0;   // thumb: the position it is dragged to
};

bool alive(const Press& p) { return IsWindow(p.t.hwnd) && IsWindow(p.t.notify); }

void send(const Press& p, WPARAM code, int pos) {
    SendMessage(p.t.notify, p.t.message, code,
                MAKELPARAM(static_cast<uint16_t>(pos), static_cast<uint16_t>(p.t.control)));
}

ScrollLayout layoutNow(const Press& p) {
    ScrollState* s = scrollState(p.t.hwnd, p.t.bar);
    return scrollLayout(p.t.screen, p.t.vertical, s ? *s : ScrollState{});
}

void draw(const Press& p) {
    ScrollState* s = scrollState(p.t.hwnd, p.t.bar);
    if (!s) return;
    bool thumb = p.part == ScrollPart::thumb;
    drawScrollTarget(p.t, p.over && !thumb ? p.part : ScrollPart::none, thumb ? p.trackPos : s->pos);
}

// The position the thumb stands for when its leading edge is at lead.
int positionAt(const Press& p, int lead) {
    ScrollState* s = scrollState(p.t.hwnd, p.t.bar);
    if (!s) return 0;
    ScrollLayout l = layoutNow(p);
    int thumbLen = p.t.vertical ? l.thumb.bottom - l.thumb.top : l.thumb.right - l.thumb.left;
    int room = l.trackEnd - l.trackStart - thumbLen;
    if (room <= 0) return s->pos;
    int off = std::clamp(lead - l.trackStart, 0, room);
    int span = s->max - s->min;
    // Rounded to the nearest position.
    int pos = s->min + (off * span + (span >= 0 ? room / 2 : -room / 2)) / room;
    return std::clamp(pos, int(std::min(s->min, s->max)), int(std::max(s->min, s->max)));
}

int along(const Press& p, POINT pt) { return p.t.vertical ? pt.y : pt.x; }

void moved(Press& p, POINT pt) {
    if (p.part == ScrollPart::thumb) {
        int pos = positionAt(p, along(p, pt) - p.thumbGrab);
        if (pos == p.trackPos) return;
        p.trackPos = pos;
        draw(p);
        send(p, SB_THUMBTRACK, pos);
        return;
    }
    bool over = scrollPartAt(layoutNow(p), pt) == p.part;
    if (over != p.over) {
        p.over = over;
        draw(p);
    }
}

void repeat(Press& p, POINT pt) {
    // A page area repeats only while the thumb has not reached the pointer.
    p.over = scrollPartAt(layoutNow(p), pt) == p.part;
    if (p.over) send(p, codeOf(p.part), 0);
    if (alive(p)) draw(p);
}

}  // namespace

void trackScrollBar(const ScrollTarget& t, POINT screen) {
    ScrollState* s = scrollState(t.hwnd, t.bar);
    if (!s || t.disabled) return;
    ScrollLayout l = scrollLayout(t.screen, t.vertical, *s);
    Press p{t, scrollPartAt(l, screen)};
    if (p.part == ScrollPart::none) return;
    if ((p.part == ScrollPart::lineUp && (s->disabledArrows & ESB_DISABLE_LTUP)) ||
        (p.part == ScrollPart::lineDown && (s->disabledArrows & ESB_DISABLE_RTDN)))
        return;
    HWND h = t.hwnd;
    SetCapture(h);
    POINT at = screen;
    if (p.part == ScrollPart::thumb) {
        p.thumbGrab = along(p, screen) - (t.vertical ? l.thumb.top : l.thumb.left);
        p.trackPos = s->pos;
        draw(p);
    } else {
        draw(p);
        send(p, codeOf(p.part), 0);
        if (alive(p)) draw(p);
        SetTimer(h, kRepeatTimer, kFirstDelay, nullptr);
    }
    for (bool end = false; !end && alive(p) && GetCapture() == h;) {
        MSG m;
        if (!GetMessage(&m, 0, 0, 0)) {
            PostQuitMessage(static_cast<int>(m.wParam));
            break;
        }
        switch (m.message) {
        case WM_MOUSEMOVE:
        case WM_NCMOUSEMOVE:
            at = m.pt;
            moved(p, at);
            break;
        case WM_LBUTTONUP:
        case WM_NCLBUTTONUP:
            at = m.pt;
            if (p.part == ScrollPart::thumb) moved(p, at);
            end = true;
            break;
        case WM_TIMER:
            if (m.hwnd == h && m.wParam == kRepeatTimer) {
                SetTimer(h, kRepeatTimer, kRepeatDelay, nullptr);
                repeat(p, at);
            } else {
                DispatchMessage(&m);
            }
            break;
        case WM_KEYDOWN:
        case WM_KEYUP:
        case WM_CHAR:
        case WM_SYSKEYDOWN:
        case WM_SYSKEYUP:
        case WM_SYSCHAR:
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP:
        case WM_NCLBUTTONDOWN:
            break;   // the press's own
        default:
            TranslateMessage(&m);
            DispatchMessage(&m);
            break;
        }
    }
    if (IsWindow(h)) KillTimer(h, kRepeatTimer);
    if (GetCapture() == h) ReleaseCapture();
    if (!alive(p)) return;
    if (p.part == ScrollPart::thumb) send(p, SB_THUMBPOSITION, p.trackPos);
    if (!alive(p)) return;
    p.part = ScrollPart::none;
    draw(p);
    send(p, SB_ENDSCROLL, 0);
}

}  // namespace emu::user
