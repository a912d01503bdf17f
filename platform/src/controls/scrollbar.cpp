// "SCROLLBAR": a scroll bar as a control of its own (SBS_VERT or SBS_HORZ).
// Its position and range are kept, drawn and followed by USER's scroll bar
// core (user/scrollbar.h), the same as a window's own bars; the requests go
// to the parent with the control's handle in lParam's high word. With the
// focus, the arrows, Page Up/Down, Home and End scroll, and releasing the key
// ends the scroll.
#include <string>

#include "controls/ctlpaint.h"
#include "user/scrollbar.h"
#include "user/systemclass.h"

namespace emu::controls {
namespace {

using user::ScrollTarget;

bool vertical(HWND h) { return GetWindowLong(h, GWL_STYLE) & SBS_VERT; }

ScrollTarget targetOf(HWND h) {
    RECT c;
    GetClientRect(h, &c);
    POINT tl{c.left, c.top}, br{c.right, c.bottom};
    ClientToScreen(h, &tl);
    ClientToScreen(h, &br);
    bool v = vertical(h);
    return ScrollTarget{h, SB_CTL, v, static_cast<UINT>(v ? WM_VSCROLL : WM_HSCROLL), GetParent(h), h,
                        RECT{tl.x, tl.y, br.x, br.y}, !IsWindowEnabled(h)};
}

void notify(HWND h, WPARAM code, int pos = 0) {
    HWND parent = GetParent(h);
    if (parent)
        SendMessage(parent, vertical(h) ? WM_VSCROLL : WM_HSCROLL, code,
                    MAKELPARAM(static_cast<uint16_t>(pos), h));
}

// The request a key makes, or -1.
int keyRequest(WPARAM vk, bool vert) {
    switch (vk) {
    case VK_UP: return vert ? SB_LINEUP : -1;
    case VK_DOWN: return vert ? SB_LINEDOWN : -1;
    case VK_LEFT: return vert ? -1 : SB_LINELEFT;
    case VK_RIGHT: return vert ? -1 : SB_LINERIGHT;
    case VK_PRIOR: return SB_PAGEUP;
    case VK_NEXT: return SB_PAGEDOWN;
    case VK_HOME: return SB_TOP;
    case VK_END: return SB_BOTTOM;
    default: return -1;
    }
}

void paint(HWND h, HDC dc) {
    controlBrush(h, dc, CTLCOLOR_SCROLLBAR);
    RECT c;
    GetClientRect(h, &c);
    if (user::ScrollState* s = user::scrollState(h, SB_CTL))
        user::paintScrollBar(dc, user::scrollLayout(c, vertical(h), *s), *s, user::ScrollPart::none,
                             !IsWindowEnabled(h));
}

LRESULT scrollProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_CREATE:
        // A new control stands at 0 of an empty range, as Windows 3.1 made it.
        SetScrollRange(h, SB_CTL, 0, 0, FALSE);
        return 0;
    case WM_PAINT:
        return paintMessage(h, paint);
    case WM_ERASEBKGND:
        return 1;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        if ((GetWindowLong(h, GWL_STYLE) & WS_TABSTOP) && GetFocus() != h) SetFocus(h);
        if (!IsWindow(h)) return 0;
        POINT at{static_cast<int16_t>(LOWORD(static_cast<uint32_t>(lParam))),
                 static_cast<int16_t>(HIWORD(static_cast<uint32_t>(lParam)))};
        ClientToScreen(h, &at);
        user::trackScrollBar(targetOf(h), at);
        return 0;
    }
    case WM_KEYDOWN: {
        int code = keyRequest(wParam, vertical(h));
        if (code >= 0) notify(h, static_cast<WPARAM>(code));
        return 0;
    }
    case WM_KEYUP:
        if (keyRequest(wParam, vertical(h)) >= 0) notify(h, SB_ENDSCROLL);
        return 0;
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS;
    case WM_ENABLE:
        InvalidateRect(h, nullptr, FALSE);
        return 0;
    default:
        return DefWindowProc(h, msg, wParam, lParam);
    }
}

std::string describeScrollBar(HWND h) {
    user::ScrollState* s = user::scrollState(h, SB_CTL);
    if (!s) return "";
    std::string d = std::string(vertical(h) ? "vertical" : "horizontal") + " scroll bar pos " +
                    std::to_string(s->pos) + " range " + std::to_string(s->min) + " to " +
                    std::to_string(s->max);
    if (s->disabledArrows & ESB_DISABLE_LTUP) d += " up arrow disabled";
    if (s->disabledArrows & ESB_DISABLE_RTDN) d += " down arrow disabled";
    if (!IsWindowEnabled(h)) d += " disabled";
    return d;
}

const bool kRegistered = [] {
    WNDCLASS wc{};
    wc.lpfnWndProc = scrollProc;
    wc.lpszClassName = "SCROLLBAR";
    user::addSystemClass(wc, describeScrollBar);
    return true;
}();

}  // namespace
}  // namespace emu::controls
