// The scroll bar's core, shared by the window bars of WS_VSCROLL/WS_HSCROLL
// windows (drawn and pressed in the frame) and the SCROLLBAR control: the
// position and range of each bar, its parts, its painting and the loop that
// follows the mouse while a bar is pressed.
#pragma once
#include <cstdint>

#include "platform/win.h"

namespace emu::user {

struct ScrollState {
    int16_t pos = 0;
    int16_t min = 0;
    int16_t max = 100;
    uint16_t disabledArrows = 0;   // ESB_DISABLE_LTUP | ESB_DISABLE_RTDN
};

// The state of a window's bar (SB_HORZ, SB_VERT, or SB_CTL for a scroll bar
// control); null when hwnd is no window. Fresh windows start at 0 in 0..100.
ScrollState* scrollState(HWND hwnd, int bar);
void resetScrollStates();

// The parts of a bar, in the coordinates of its rectangle's context.
enum class ScrollPart { none, lineUp, pageUp, thumb, pageDown, lineDown };
struct ScrollLayout {
    bool vertical = true;
    RECT bar{};
    RECT lineUp{}, lineDown{}, thumb{};   // thumb empty: no thumb (range empty or no room)
    int trackStart = 0, trackEnd = 0;     // between the arrows, along the bar
};
ScrollLayout scrollLayout(const RECT& bar, bool vertical, const ScrollState& s);
// The layout with the thumb at pos instead of the state's position.
ScrollLayout scrollLayoutAt(const RECT& bar, bool vertical, const ScrollState& s, int pos);
ScrollPart scrollPartAt(const ScrollLayout& l, POINT pt);

// Draws the bar; pressed is drawn sunk (an arrow) or inverted (a page area).
// disabled: the whole bar greyed (a disabled control).
void paintScrollBar(HDC dc, const ScrollLayout& l, const ScrollState& s, ScrollPart pressed,
                    bool disabled);

// Where a bar lies and whom it tells: the window drawn in (hwnd), the bar's
// rectangle on the screen, the message (WM_VSCROLL/WM_HSCROLL) and its
// receiver, and the control's handle for lParam's high word (0 for window bars).
struct ScrollTarget {
    HWND hwnd;
    int bar;                 // SB_HORZ, SB_VERT, SB_CTL
    bool vertical;
    UINT message;
    HWND notify;
    HWND control;
    RECT screen;             // the bar on the screen
    bool disabled;
};
// The bar of a window's frame (SB_HORZ/SB_VERT) as a target; false when the
// window shows no such bar.
bool windowBarTarget(HWND hwnd, int bar, ScrollTarget* t);
// Redraws a target at once (through the window's frame or client context).
void drawScrollTarget(const ScrollTarget& t, ScrollPart pressed, int thumbPos);
// A press at a screen point: sends the requests while the button is held (an
// arrow or page area repeats by timer), the thumb follows the pointer with
// SB_THUMBTRACK and ends with SB_THUMBPOSITION, SB_ENDSCROLL closes every
// press. Returns when the button is released.
void trackScrollBar(const ScrollTarget& t, POINT screen);
// The frame's side: WM_NCPAINT draws the window bars, WM_NCLBUTTONDOWN on
// HTVSCROLL/HTHSCROLL tracks them.
void paintWindowBars(HWND hwnd, HDC windowDC);
void pressWindowBar(HWND hwnd, int hit, POINT screen);

}  // namespace emu::user
