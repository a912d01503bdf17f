// Scroll bars, as controls and as a window's own bars: the requests a press
// on each part sends, in order, and the position kept in its range.
#include <gtest/gtest.h>

#include "ctlfixture.h"

using namespace ctltest;

namespace {

// The parent moves the position as a program does.
void followScroll(HWND parent, UINT msg, WPARAM code, LPARAM lParam) {
    HWND ctl = static_cast<HWND>(HIWORD(static_cast<uint32_t>(lParam)));
    HWND h = ctl ? ctl : parent;
    int bar = ctl ? SB_CTL : (msg == WM_VSCROLL ? SB_VERT : SB_HORZ);
    int pos = GetScrollPos(h, bar);
    switch (code) {
    case SB_LINEUP: pos -= 1; break;
    case SB_LINEDOWN: pos += 1; break;
    case SB_PAGEUP: pos -= 3; break;
    case SB_PAGEDOWN: pos += 3; break;
    case SB_THUMBPOSITION: pos = static_cast<int16_t>(LOWORD(static_cast<uint32_t>(lParam))); break;
    default: return;
    }
    SetScrollPos(h, bar, pos, TRUE);
}

class ScrollBarTest : public CtlDesk {
protected:
    // A vertical bar 17 wide and 200 high: arrows 17 high at each end, a
    // 17-pixel thumb in the 166 pixels between them.
    HWND startBar(DWORD style = SBS_VERT) {
        HWND sb = start(Child{"SCROLLBAR", "", style, 10, 10, 17, 200, 50});
        SetScrollRange(sb, SB_CTL, 0, 10, TRUE);
        spec().onScroll = followScroll;
        return sb;
    }
    static Note vs(HWND ctl, int code, int pos = 0) { return Note{WM_VSCROLL, 0, ctl, code, pos}; }
};

TEST_F(ScrollBarTest, ArrowsPagesAndThumbSendTheirRequestsEachEndingTheScroll) {
    HWND sb = startBar();
    click(sb, 8, 190);   // down arrow
    EXPECT_EQ(GetScrollPos(sb, SB_CTL), 1);
    click(sb, 8, 150);   // below the thumb
    EXPECT_EQ(GetScrollPos(sb, SB_CTL), 4);
    click(sb, 8, 20);    // above it
    EXPECT_EQ(GetScrollPos(sb, SB_CTL), 1);
    click(sb, 8, 5);     // up arrow
    EXPECT_EQ(GetScrollPos(sb, SB_CTL), 0);
    EXPECT_EQ(notes(), (std::vector<Note>{vs(sb, SB_LINEDOWN), vs(sb, SB_ENDSCROLL), vs(sb, SB_PAGEDOWN),
                                          vs(sb, SB_ENDSCROLL), vs(sb, SB_PAGEUP), vs(sb, SB_ENDSCROLL),
                                          vs(sb, SB_LINEUP), vs(sb, SB_ENDSCROLL)}));
    notes().clear();
    // The thumb (at 17..34) taken at its middle and dragged half the room
    // (149 pixels) down: position 5 of 10.
    press(sb, 8, 25);
    moveTo(sb, 8, 25 + 37);
    moveTo(sb, 8, 25 + 75);
    EXPECT_EQ(GetScrollPos(sb, SB_CTL), 0);   // only tracked so far
    release(sb, 8, 25 + 75);
    EXPECT_EQ(notes(), (std::vector<Note>{vs(sb, SB_THUMBTRACK, 2), vs(sb, SB_THUMBTRACK, 5),
                                          vs(sb, SB_THUMBPOSITION, 5), vs(sb, SB_ENDSCROLL)}));
    EXPECT_EQ(GetScrollPos(sb, SB_CTL), 5);
    EXPECT_EQ(emu::describeControl(sb), "vertical scroll bar pos 5 range 0 to 10");
}

TEST_F(ScrollBarTest, HeldArrowRepeatsUntilReleased) {
    HWND sb = startBar();
    press(sb, 8, 190);
    EXPECT_EQ(notes().size(), 1u);
    emu::advanceClock(400 + 2 * 100 + 50);   // the first delay, then two repeats
    EXPECT_EQ(notes().size(), 4u);
    moveTo(sb, 100, 190);                    // off the arrow: no more repeats
    emu::advanceClock(300);
    EXPECT_EQ(notes().size(), 4u);
    release(sb, 100, 190);
    EXPECT_EQ(notes(), (std::vector<Note>{vs(sb, SB_LINEDOWN), vs(sb, SB_LINEDOWN), vs(sb, SB_LINEDOWN),
                                          vs(sb, SB_LINEDOWN), vs(sb, SB_ENDSCROLL)}));
    EXPECT_EQ(GetCapture(), 0);
}

TEST_F(ScrollBarTest, PositionKeptInTheRange) {
    HWND sb = startBar();
    struct Case {
        int set, previous, now;
    };
    const Case cases[] = {{7, 0, 7}, {11, 7, 10}, {-3, 10, 0}, {10, 0, 10}};
    for (const Case& c : cases) {
        EXPECT_EQ(SetScrollPos(sb, SB_CTL, c.set, TRUE), c.previous) << c.set;
        EXPECT_EQ(GetScrollPos(sb, SB_CTL), c.now) << c.set;
    }
    SetScrollRange(sb, SB_CTL, 2, 5, TRUE);   // the position follows a narrower range
    EXPECT_EQ(GetScrollPos(sb, SB_CTL), 5);
    int lo = -1, hi = -1;
    GetScrollRange(sb, SB_CTL, &lo, &hi);
    EXPECT_EQ(lo, 2);
    EXPECT_EQ(hi, 5);
    EXPECT_TRUE(notes().empty());
}

TEST_F(ScrollBarTest, KeysOfTheFocusedBar) {
    HWND sb = startBar(SBS_VERT | WS_TABSTOP);
    click(sb, 8, 190);   // a press gives a tab stop the focus
    EXPECT_EQ(GetFocus(), sb);
    notes().clear();
    key(VK_DOWN);
    key(VK_NEXT);
    key(VK_HOME);
    key(VK_END);
    key(VK_LEFT);   // not a vertical bar's key
    EXPECT_EQ(notes(), (std::vector<Note>{vs(sb, SB_LINEDOWN), vs(sb, SB_ENDSCROLL), vs(sb, SB_PAGEDOWN),
                                          vs(sb, SB_ENDSCROLL), vs(sb, SB_TOP), vs(sb, SB_ENDSCROLL),
                                          vs(sb, SB_BOTTOM), vs(sb, SB_ENDSCROLL)}));
}

TEST_F(ScrollBarTest, DisabledArrowSendsNothing) {
    HWND sb = startBar();
    EnableScrollBar(sb, SB_CTL, ESB_DISABLE_RTDN);
    click(sb, 8, 190);
    EXPECT_TRUE(notes().empty());
    click(sb, 8, 5);
    EXPECT_EQ(notes().size(), 2u);
}

class WindowBarTest : public CtlDesk {};

TEST_F(WindowBarTest, ABarOfTheWindowScrollsTheWindowItself) {
    start(std::vector<Child>{}, WS_OVERLAPPEDWINDOW | WS_VSCROLL);
    HWND w = parent();
    spec().onScroll = followScroll;
    SetScrollRange(w, SB_VERT, 0, 20, TRUE);
    RECT c;
    GetClientRect(w, &c);
    // The bar stands just right of the client area, as tall as it.
    POINT downArrow = screenOf(w, c.right + 8, c.bottom - 8);
    EXPECT_EQ(SendMessage(w, WM_NCHITTEST, 0, MAKELPARAM(downArrow.x, downArrow.y)), HTVSCROLL);
    pressAt(downArrow);
    releaseAt(downArrow);
    EXPECT_EQ(notes(), (std::vector<Note>{Note{WM_VSCROLL, 0, 0, SB_LINEDOWN, 0},
                                          Note{WM_VSCROLL, 0, 0, SB_ENDSCROLL, 0}}));
    EXPECT_EQ(GetScrollPos(w, SB_VERT), 1);
    // An empty range takes the bar away and gives its room to the client.
    SetScrollRange(w, SB_VERT, 0, 0, TRUE);
    emu::runUntilIdle();
    RECT wider;
    GetClientRect(w, &wider);
    EXPECT_EQ(wider.right, c.right + GetSystemMetrics(SM_CXVSCROLL));
    EXPECT_FALSE(GetWindowLong(w, GWL_STYLE) & WS_VSCROLL);
    ShowScrollBar(w, SB_VERT, TRUE);
    EXPECT_TRUE(GetWindowLong(w, GWL_STYLE) & WS_VSCROLL);
}

}  // namespace
