// The positions and ranges of the scroll bars, and the calls that set them.
// A window's own bars appear when given a range and go when the range is
// emptied, as the list box and the edit control expect.
#include <algorithm>
#include <unordered_map>

#include "scrollbar.h"
#include "windows.h"

namespace emu::user {
namespace {

// Keeps the position, range and disabled arrows of up to three bars per window, in a table keyed
// by handle and filled on first use. The public calls that read or write a bar reach it through
// scrollState, which checks window and bar and discards what an earlier window left under the same
// handle. A setter writes the state first, then redraws the bar or changes the window's style,
// which brings a frame change.
struct Bars {
    uint32_t seq = 0;   // the window the entry belongs to (handles are reused)
    ScrollState bar[3];
};

std::unordered_map<HWND, Bars>& table() {
    static auto* t = new std::unordered_map<HWND, Bars>;   // used until the very end
    return *t;
}

// The range is stored as given and may be reversed, so its ends are ordered first; std::clamp
// needs lo <= hi. With min 10 and max 0, a pos of 15 becomes 10.
int16_t clampPos(const ScrollState& s, int pos) {
    int lo = std::min(s.min, s.max), hi = std::max(s.min, s.max);
    return static_cast<int16_t>(std::clamp(pos, lo, hi));
}

DWORD styleBit(int bar) { return bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL; }

// Gives or takes the window's bar; the frame and the client area follow.
void setBarShown(HWND hwnd, DWORD bits, bool show) {
    Window* w = win(hwnd);
    if (!w) return;
    DWORD style = show ? (w->style | bits) : (w->style & ~bits);
    if (style == w->style) return;
    w->style = style;
    setWindowPos(hwnd, 0, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void redrawBar(HWND hwnd, int bar) {
    Window* w = win(hwnd);
    if (!w || !shownOnScreen(w)) return;
    // With SB_CTL the window is itself the bar and repaints whole, at once; a window's own bar is
    // drawn directly from its stored position.
    if (bar == SB_CTL) {
        InvalidateRect(hwnd, nullptr, FALSE);
        UpdateWindow(hwnd);
        return;
    }
    ScrollTarget t;
    if (windowBarTarget(hwnd, bar, &t)) drawScrollTarget(t, ScrollPart::none, scrollState(hwnd, bar)->pos);
}

bool validBar(int bar) { return bar == SB_HORZ || bar == SB_VERT || bar == SB_CTL; }

}  // namespace

ScrollState* scrollState(HWND hwnd, int bar) {
    Window* w = win(hwnd);
    if (!w || !validBar(bar)) return nullptr;
    Bars& b = table()[hwnd];
    // A new entry has seq 0 while windows count from 1, so this also sets up first use. The
    // pointer returned survives later insertions, but not resetScrollStates.
    if (b.seq != w->seq) b = Bars{w->seq, {}};
    return &b.bar[bar];
}

void resetScrollStates() { table().clear(); }

}  // namespace emu::user

using namespace emu::user;

int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw) {
    ScrollState* s = scrollState(hwnd, bar);
    if (!s) return 0;
    int old = s->pos;
    s->pos = clampPos(*s, pos);
    if (redraw && s->pos != old) redrawBar(hwnd, bar);
    return old;
}

int GetScrollPos(HWND hwnd, int bar) {
    ScrollState* s = scrollState(hwnd, bar);
    return s ? s->pos : 0;
}

void SetScrollRange(HWND hwnd, int bar, int min, int max, BOOL redraw) {
    ScrollState* s = scrollState(hwnd, bar);
    if (!s) return;
    s->min = static_cast<int16_t>(min);
    s->max = static_cast<int16_t>(max);
    // A position outside the new range moves to its nearer end: 80 becomes 50 when the range
    // shrinks to 0..50.
    s->pos = clampPos(*s, s->pos);
    if (bar != SB_CTL) {
        bool show = min != max;
        Window* w = win(hwnd);
        // When the bar must appear or go, the frame change takes the place of redrawBar, whatever
        // redraw says.
        if (w && ((w->style & styleBit(bar)) != 0) != show) {
            setBarShown(hwnd, styleBit(bar), show);
            return;
        }
    }
    if (redraw) redrawBar(hwnd, bar);
}

void GetScrollRange(HWND hwnd, int bar, int* min, int* max) {
    ScrollState* s = scrollState(hwnd, bar);
    if (min) *min = s ? s->min : 0;
    if (max) *max = s ? s->max : 0;
}

void ShowScrollBar(HWND hwnd, int bar, BOOL show) {
    if (!win(hwnd)) return;
    if (bar == SB_CTL) {
        ShowWindow(hwnd, show ? SW_SHOW : SW_HIDE);
        return;
    }
    DWORD bits = bar == SB_BOTH ? (WS_VSCROLL | WS_HSCROLL) : bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL;
    setBarShown(hwnd, bits, show != FALSE);
}

BOOL EnableScrollBar(HWND hwnd, int bar, UINT arrows) {
    if (!win(hwnd)) return FALSE;
    bool any = false;
    for (int b : {SB_HORZ, SB_VERT, SB_CTL}) {
        if (!(b == bar || (bar == SB_BOTH && b != SB_CTL))) continue;
        ScrollState* s = scrollState(hwnd, b);
        if (!s) continue;
        // The mask is replaced, not added to, so passing 0 enables both arrows again.
        s->disabledArrows = arrows & ESB_DISABLE_BOTH;
        redrawBar(hwnd, b);
        any = true;
    }
    return any ? TRUE : FALSE;
}
