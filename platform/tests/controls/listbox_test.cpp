// The list box driven by real pointer and key events: where its selection
// goes, what its parent hears, how it scrolls, sorts, searches and lists folders.
#include <gtest/gtest.h>

#include <fstream>

#include "lbfixture.h"

using namespace lbtest;

namespace {

// The lists are created with this id, so item() finds them by it and it comes back as Note::id in
// the log. Tests with two lists give the second one kId + 1.
constexpr int kId = 100;
// The order matters, because tests name rows by index. "apple" (0) and "apricot" (7) are kept
// apart so that searches for "a" or "ap" have a second match to move on to and then wrap back
// from.
const char* const kFruit[] = {"apple", "banana", "cherry", "date", "elder",
                              "fig",   "grape",  "apricot", "kiwi", "lemon"};

// Each test starts a parent program through start(), drives the list with pointer, keys or
// messages, and then reads back its state and the logged notes.
class ListBoxTest : public CtlDesk {
protected:
    // A list of the ten fruit, five rows high, with the focus.
    HWND fruitList(DWORD style, int height = 16 * 5 + 2) {
        // The default height of 82 less a border line at top and bottom leaves 80 pixels, five
        // rows of 16, so with ten rows the top index can go no higher than 5. The tests' pixel and
        // page numbers rest on this.
        start([=](HWND p, HINSTANCE hi) {
            HWND lb = CreateWindow("LISTBOX", "", WS_CHILD | WS_VISIBLE | WS_BORDER | style, 10, 10, 150,
                                   height, p, kId, hi, nullptr);
            for (const char* f : kFruit) SendMessage(lb, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(f));
            // Keys go to the window with the focus, so key() and typeChar() reach the list without
            // a click, which would also select a row.
            SetFocus(lb);
        });
        notes().clear();
        return item(kId);
    }
    int sel(HWND lb) { return static_cast<int>(send(lb, LB_GETCURSEL)); }
    int top(HWND lb) { return static_cast<int>(send(lb, LB_GETTOPINDEX)); }
    // The log also holds focus and double-click notes, so tests that count selection changes
    // filter it first.
    std::vector<Note> selChanges() const {
        std::vector<Note> out;
        for (const Note& n : notes())
            if (n.code == LBN_SELCHANGE) out.push_back(n);
        return out;
    }
};

TEST_F(ListBoxTest, APressSelectsTheRowAndDraggingMovesTheSelection) {
    HWND lb = fruitList(LBS_NOTIFY | WS_VSCROLL);
    ASSERT_NE(lb, 0);
    // Rows are 16 pixels high, so n * 16 + 8 is the middle of the nth visible row; here y 24 falls
    // in row 1, which covers 16 to 31.
    press(lb, 20, 1 * 16 + 8);
    EXPECT_EQ(sel(lb), 1);
    EXPECT_EQ(GetCapture(), lb);
    moveTo(lb, 20, 3 * 16 + 8);
    EXPECT_EQ(sel(lb), 3);
    release(lb, 20, 3 * 16 + 8);
    EXPECT_EQ(GetCapture(), 0);
    // One notification per change of the selection: the press, the move.
    EXPECT_EQ(selChanges().size(), 2u);
    // A press on the selected row changes nothing and says nothing.
    notes().clear();
    click(lb, 20, 3 * 16 + 8);
    EXPECT_TRUE(selChanges().empty());
    // Past the bottom edge while held, the list scrolls a row at a time.
    press(lb, 20, 4 * 16 + 8);
    // The client area is 80 pixels high, so y 100 and y 104 both lie below it. Each of the two
    // moves takes the selection one row on, 4 to 5 to 6, and the top follows from 0 to 2 so that
    // row 6 is the last of the five shown.
    moveTo(lb, 20, 5 * 16 + 20);
    moveTo(lb, 20, 5 * 16 + 24);
    EXPECT_EQ(sel(lb), 6);
    EXPECT_EQ(top(lb), 2);
    release(lb, 20, 5 * 16 + 24);
}

TEST_F(ListBoxTest, SelectionChangesAreToldOnlyWithNotifyAndOnlyForTheUsersOwn) {
    // Without LBS_NOTIFY the click (row 2) and the key (row 3) still move the selection; only the
    // message to the parent is left out.
    HWND lb = fruitList(0);
    click(lb, 20, 2 * 16 + 8);
    key(VK_DOWN);
    EXPECT_EQ(sel(lb), 3);
    EXPECT_TRUE(selChanges().empty());

    // This starts the parent program again, and start() points parent_ at the new window, so the
    // old handle must be replaced.
    lb = fruitList(LBS_NOTIFY);
    EXPECT_EQ(send(lb, LB_SETCURSEL, 4), 4);
    // A start of -1 searches from row 0, and "gr" finds "grape" at 6. Like LB_SETCURSEL, this
    // changes the selection from the program's side, so the parent hears nothing until the arrow
    // key below.
    EXPECT_EQ(send(lb, LB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("gr")), 6);
    EXPECT_EQ(sel(lb), 6);
    EXPECT_TRUE(selChanges().empty());
    key(VK_UP);
    EXPECT_EQ(selChanges(), (std::vector<Note>{{kId, LBN_SELCHANGE}}));
}

TEST_F(ListBoxTest, KeysMoveTheSelection) {
    HWND lb = fruitList(LBS_NOTIFY | WS_VSCROLL);
    // A step with vk 0 types ch instead of pressing a key. sel is the row expected afterwards, and
    // told says whether the parent must hear exactly one LBN_SELCHANGE or none.
    struct Step {
        WORD vk;
        char ch;
        int sel;
        bool told;
    };
    // Each step starts from the row the previous one left, so steps can't be reordered or dropped
    // alone. With five rows shown a page is four: VK_NEXT goes from 1 to 5 and VK_PRIOR back to 1.
    // Steps that leave the selection where it was expect no notification.
    const Step steps[] = {
        {VK_DOWN, 0, 0, true},    // nothing selected: the first row
        {VK_DOWN, 0, 1, true},  {VK_RIGHT, 0, 2, true}, {VK_UP, 0, 1, true},
        {VK_NEXT, 0, 5, true},    // a page is the rows shown less one
        {VK_PRIOR, 0, 1, true}, {VK_END, 0, 9, true},   {VK_DOWN, 0, 9, false},
        {VK_HOME, 0, 0, true},  {VK_UP, 0, 0, false},
        {0, 'a', 7, true},        // the next row starting with the character...
        {0, 'a', 0, true},        // ...wrapping round to the top
        {0, 'L', 9, true},        // either case
        {0, 'z', 9, false},
    };
    for (const Step& s : steps) {
        notes().clear();
        if (s.vk)
            key(s.vk);
        else
            typeChar(s.ch);
        EXPECT_EQ(sel(lb), s.sel) << "after " << s.vk << " " << s.ch;
        EXPECT_EQ(selChanges().size(), s.told ? 1u : 0u) << "after " << s.vk << " " << s.ch;
        // Five rows are visible from the top index t, t to t + 4, and the list must have scrolled
        // far enough for the selected row to be among them.
        int t = top(lb);
        EXPECT_TRUE(s.sel >= t && s.sel < t + 5) << "the selected row is shown";
    }
    EXPECT_EQ(send(lb, WM_GETDLGCODE), DLGC_WANTARROWS | DLGC_WANTCHARS);
}

TEST_F(ListBoxTest, DoubleClickTellsTheParent) {
    HWND lb = fruitList(LBS_NOTIFY);
    // Two clicks at the same spot, with no clock advance between them, count as a double click.
    click(lb, 20, 2 * 16 + 8);
    click(lb, 20, 2 * 16 + 8);
    ASSERT_FALSE(notes().empty());
    // Looking at the last note also checks that nothing is sent after LBN_DBLCLK.
    EXPECT_EQ(notes().back(), (Note{kId, LBN_DBLCLK}));
    EXPECT_EQ(sel(lb), 2);
}

TEST_F(ListBoxTest, FocusIsToldAndTheFocusRectangleFollowsIt) {
    HWND lb = 0, other = 0;
    // The callback can fill these locals by reference because the parent runs it inside start(),
    // before the handles are used.
    start([&](HWND p, HINSTANCE hi) {
        lb = CreateWindow("LISTBOX", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 10, 150, 82, p, kId, hi, nullptr);
        other = CreateWindow("LISTBOX", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 200, 10, 150, 82, p, kId + 1, hi,
                             nullptr);
    });
    click(lb, 20, 8);
    click(other, 20, 8);
    // Neither list has LBS_NOTIFY, yet both report the focus. The whole log is compared, so the
    // order counts too: the first list reports losing the focus before the second reports gaining
    // it.
    EXPECT_EQ(notes(), (std::vector<Note>{{kId, LBN_SETFOCUS}, {kId, LBN_KILLFOCUS}, {kId + 1, LBN_SETFOCUS}}));
}

TEST_F(ListBoxTest, ScrollRequestsMoveTheTopIndexAndTheEndOfAScrollKeepsIt) {
    HWND lb = fruitList(WS_VSCROLL);
    struct Step {
        WORD request;
        int thumb;
        int top;
    };
    // Steps build on each other. Ten rows with five shown give top indexes 0 to 5, and a page is
    // four rows: SB_PAGEDOWN goes from 1 to 5, SB_PAGEUP from 5 to 1. Requests beyond either end
    // are held there, as with thumb position 40, which gives 5.
    const Step steps[] = {
        {SB_LINEDOWN, 0, 1},   {SB_ENDSCROLL, 0, 1},      {SB_PAGEDOWN, 0, 5}, {SB_LINEDOWN, 0, 5},
        {SB_LINEUP, 0, 4},     {SB_TOP, 0, 0},            {SB_LINEUP, 0, 0},   {SB_BOTTOM, 0, 5},
        {SB_PAGEUP, 0, 1},     {SB_THUMBTRACK, 3, 3},     {SB_THUMBPOSITION, 2, 2},
        {SB_THUMBPOSITION, 40, 5}, {SB_ENDSCROLL, 0, 5},
    };
    for (const Step& s : steps) {
        // The thumb position travels in the low word of lParam. The high word, which would name a
        // scroll bar control, is 0, as for a window's own bar.
        send(lb, WM_VSCROLL, s.request, MAKELPARAM(static_cast<uint16_t>(s.thumb), 0));
        EXPECT_EQ(top(lb), s.top) << "request " << s.request;
    }
    // The top index by request, and rows shown from there.
    EXPECT_EQ(send(lb, LB_SETTOPINDEX, 3), LB_OKAY);
    RECT r;
    // Item rectangles are relative to the top row: with top 3, row 4 is the second one shown and
    // covers y 16 to 32.
    ASSERT_EQ(send(lb, LB_GETITEMRECT, 4, reinterpret_cast<LPARAM>(&r)), LB_OKAY);
    EXPECT_EQ(r.top, 16);
    EXPECT_EQ(r.bottom, 32);
    EXPECT_EQ(send(lb, LB_GETITEMHEIGHT), 16);
    // Ten rows end at index 9, so 10 is refused, and the top stays at 3, as the bar's position
    // confirms below.
    EXPECT_EQ(send(lb, LB_SETTOPINDEX, 10), LB_ERR);

    // The window's bar shows the same, and a click on its lower arrow scrolls
    // a row; the bar's end of scroll leaves the top where the arrow put it.
    int lo = -1, hi = -1;
    GetScrollRange(lb, SB_VERT, &lo, &hi);
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, 5);
    EXPECT_EQ(GetScrollPos(lb, SB_VERT), 3);
    RECT w;
    GetWindowRect(lb, &w);
    // Six pixels in from the window's lower right corner is on the bar's down arrow. The bar lies
    // outside the client area, so the pointer is driven in screen coordinates here.
    POINT arrow{static_cast<int16_t>(w.right - 6), static_cast<int16_t>(w.bottom - 6)};
    emu::mouseMove(arrow);
    emu::mouseButton(arrow, true, true);
    emu::mouseButton(arrow, true, false);
    emu::runUntilIdle();
    EXPECT_EQ(top(lb), 4);
    EXPECT_EQ(GetScrollPos(lb, SB_VERT), 4);
}

TEST_F(ListBoxTest, SortedRowsFollowTheCodePageOrderWithoutRegardToCase) {
    // Added in this order; code page 932 bytes: ASCII, then hiragana (82),
    // katakana (83), kanji (88..), half-width katakana (B1) before the kanji of E0.
    const char* added[] = {"\x88\x9f",  // 亜
                           "beta", "\xb1",   // ｱ
                           "\x83\x41",       // ア
                           "Alpha", "\x82\xa0",   // あ
                           "alpha", "\xe0\x40",   // 漾
                           "10", "ALPHA2", "_x"};
    // Letters compare as capitals, which is why "_x" comes after "beta": '_' (5F) is above 'B'
    // (42) but would be below 'b' (62). "Alpha" and "alpha" compare equal and keep the order they
    // were added in. The rest goes by byte value, so the single byte B1 falls between the lead
    // bytes 88 and E0.
    const char* sorted[] = {"10",   "Alpha", "alpha",    "ALPHA2",   "beta",     "_x",
                            "\x82\xa0", "\x83\x41", "\x88\x9f", "\xb1", "\xe0\x40"};
    HWND lb = 0;
    start([&](HWND p, HINSTANCE hi) {
        lb = CreateWindow("LISTBOX", "", WS_CHILD | WS_VISIBLE | LBS_SORT, 10, 10, 150, 100, p, kId, hi, nullptr);
    });
    for (const char* a : added) sendText(lb, LB_ADDSTRING, 0, a);
    ASSERT_EQ(send(lb, LB_GETCOUNT), 11);
    for (int i = 0; i < 11; ++i) EXPECT_EQ(rowText(lb, LB_GETTEXT, i), sorted[i]) << "row " << i;
    // A row inserted at an index stays there, sorted or not.
    EXPECT_EQ(sendText(lb, LB_INSERTSTRING, 0, "zzz"), 0);
    EXPECT_EQ(rowText(lb, LB_GETTEXT, 0), "zzz");
}

TEST_F(ListBoxTest, FindStringSearchesAfterTheStartAndWraps) {
    HWND lb = fruitList(0);
    struct Case {
        UINT req;
        int start;
        const char* text;
        int found;
    };
    // The search begins at the row after start, so -1 begins at row 0. From 7, "ap" tries 8 and 9,
    // then wraps to 0. LB_FINDSTRING matches a prefix, while LB_FINDSTRINGEXACT needs the whole
    // text, so "app" finds nothing; both ignore case.
    const Case cases[] = {
        {LB_FINDSTRING, -1, "ap", 0},       {LB_FINDSTRING, 0, "ap", 7},
        {LB_FINDSTRING, 7, "ap", 0},        {LB_FINDSTRING, 9, "AP", 0},
        {LB_FINDSTRING, 3, "d", 3},         // the start row itself comes last
        {LB_FINDSTRING, -1, "x", LB_ERR},   {LB_FINDSTRINGEXACT, -1, "APPLE", 0},
        {LB_FINDSTRINGEXACT, -1, "app", LB_ERR}, {LB_FINDSTRINGEXACT, 5, "Fig", 5},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sendText(lb, c.req, static_cast<WPARAM>(c.start), c.text), c.found)
            << c.text << " from " << c.start;
}

TEST_F(ListBoxTest, RequestsAnswerErrorsForBadIndexes) {
    HWND lb = fruitList(0);
    char buf[32];
    EXPECT_EQ(send(lb, LB_GETTEXT, 10, reinterpret_cast<LPARAM>(buf)), LB_ERR);
    EXPECT_EQ(send(lb, LB_GETTEXTLEN, static_cast<WPARAM>(-1)), LB_ERR);
    // Ten rows have eleven places to insert at, 0 to 10, so 11 is the first bad one.
    EXPECT_EQ(sendText(lb, LB_INSERTSTRING, 11, "x"), LB_ERR);
    EXPECT_EQ(send(lb, LB_DELETESTRING, 10), LB_ERR);
    EXPECT_EQ(send(lb, LB_SETCURSEL, 10), LB_ERR);
    // The refused LB_SETCURSEL selected nothing, and with no selection the answer is LB_ERR.
    EXPECT_EQ(send(lb, LB_GETCURSEL), LB_ERR);
    EXPECT_EQ(send(lb, LB_SETITEMDATA, 10, 5), LB_ERR);
    // The length of "banana", without the terminating null.
    EXPECT_EQ(send(lb, LB_GETTEXTLEN, 1), 6);
    // Item data stays with its row as rows come and go; the selection too.
    send(lb, LB_SETITEMDATA, 5, 0x12345678);
    send(lb, LB_SETCURSEL, 5);
    // Deleting row 0 moves "fig", with its data and the selection, from 5 to 4; the insertion at 0
    // below moves it back to 5.
    send(lb, LB_DELETESTRING, 0);
    EXPECT_EQ(send(lb, LB_GETITEMDATA, 4), 0x12345678);
    EXPECT_EQ(send(lb, LB_GETCURSEL), 4);
    sendText(lb, LB_INSERTSTRING, 0, "new");
    EXPECT_EQ(send(lb, LB_GETCURSEL), 5);
    // LB_DELETESTRING answers the number of rows left: ten, less one, plus one, less one. Deleting
    // the selected row leaves no selection instead of passing it to a neighbour.
    EXPECT_EQ(send(lb, LB_DELETESTRING, 5), 9);
    EXPECT_EQ(send(lb, LB_GETCURSEL), LB_ERR);
    EXPECT_EQ(send(lb, LB_RESETCONTENT), LB_OKAY);
    EXPECT_EQ(send(lb, LB_GETCOUNT), 0);
    EXPECT_EQ(send(lb, LB_GETTOPINDEX), 0);
}

TEST_F(ListBoxTest, WithoutNoIntegralHeightTheListShowsWholeRows) {
    HWND whole = 0, part = 0;
    start([&](HWND p, HINSTANCE hi) {
        whole = CreateWindow("LISTBOX", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 10, 150, 90, p, kId, hi, nullptr);
        part = CreateWindow("LISTBOX", "", WS_CHILD | WS_VISIBLE | WS_BORDER | LBS_NOINTEGRALHEIGHT, 200, 10, 150, 90,
                            p, kId + 1, hi, nullptr);
    });
    RECT c;
    GetClientRect(whole, &c);
    // A height of 90 less the two border lines is 88, which holds five rows of 16 and 8 pixels
    // over. The first list shrinks to 80, and the one with LBS_NOINTEGRALHEIGHT keeps all 88.
    EXPECT_EQ(c.bottom, 80);
    GetClientRect(part, &c);
    EXPECT_EQ(c.bottom, 88);
}

// The pixels of one row of the screen, across the list.
std::vector<uint32_t> screenRow(HWND lb, int y) {
    // y counts from just inside the top border, and the left and right border pixels are skipped.
    // The window rectangle is used, not the client one, so a vertical scroll bar is part of the
    // row. Callers let the program go idle first, so that pending painting has reached the screen.
    RECT w;
    GetWindowRect(lb, &w);
    auto size = emu::screenSize();
    const uint32_t* px = emu::screenPixels();
    std::vector<uint32_t> out;
    for (int x = w.left + 1; x < w.right - 1; ++x) out.push_back(px[(w.top + 1 + y) * size.width + x]);
    return out;
}

TEST_F(ListBoxTest, TheHorizontalExtentScrollsTheRowsSideways) {
    HWND lb = 0;
    start([&](HWND p, HINSTANCE hi) {
        lb = CreateWindow("LISTBOX", "", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_HSCROLL, 10, 10, 150, 100, p, kId,
                          hi, nullptr);
        SendMessage(lb, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("WWWW MMMM WWWW MMMM WWWW MMMM"));
    });
    EXPECT_EQ(send(lb, LB_GETHORIZONTALEXTENT), 0);
    int lo = -1, hi = -1;
    GetScrollRange(lb, SB_HORZ, &lo, &hi);
    EXPECT_EQ(hi, 0);   // nothing to scroll: no bar
    // y 8 runs through the middle of the first row's text, so a sideways shift shows up in these
    // pixels.
    auto before = screenRow(lb, 8);
    send(lb, WM_HSCROLL, SB_LINERIGHT);   // no extent: nothing to scroll
    emu::runUntilIdle();
    EXPECT_EQ(screenRow(lb, 8), before);

    EXPECT_EQ(send(lb, LB_SETHORIZONTALEXTENT, 1000), LB_OKAY);
    EXPECT_EQ(send(lb, LB_GETHORIZONTALEXTENT), 1000);
    RECT c;
    GetClientRect(lb, &c);
    GetScrollRange(lb, SB_HORZ, &lo, &hi);
    // The range ends where the last of the 1000 pixels reaches the right edge of the client area.
    EXPECT_EQ(hi, 1000 - c.right);
    send(lb, WM_HSCROLL, SB_LINERIGHT);
    // The end of a scroll must leave the position where the line request put it, at 8.
    send(lb, WM_HSCROLL, SB_ENDSCROLL);
    emu::runUntilIdle();
    EXPECT_EQ(GetScrollPos(lb, SB_HORZ), 8);
    auto after = screenRow(lb, 8);
    // Equal sizes are needed before the loop below indexes both rows; it compares only the left 92
    // pixels, clear of the right edge, where new content scrolls in.
    ASSERT_EQ(after.size(), before.size());
    // The row moved eight pixels to the left.
    for (size_t x = 0; x + 8 < 100; ++x) EXPECT_EQ(after[x], before[x + 8]) << "x " << x;
    // A row of a single colour would pass the shifted comparison too, so this makes sure that the
    // picture did change.
    EXPECT_NE(after, before);
    send(lb, WM_HSCROLL, SB_LEFT);
    emu::runUntilIdle();
    EXPECT_EQ(screenRow(lb, 8), before);
}

// Rows added while the list is told not to redraw leave its bars alone; when
// redrawing is turned back on the bars, the top row and the picture are the
// ones of a list filled with redrawing on.
TEST_F(ListBoxTest, RowsAddedWithoutRedrawingSetTheBarsOnceRedrawingIsBackOn) {
    const DWORD style = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_HSCROLL;
    HWND shown = 0, quiet = 0;
    // Both lists get exactly the same calls, so the only difference between them is whether
    // redrawing was on. Forty rows and an extent of 400 are more than the window holds, so both
    // bars are needed.
    auto fill = [](HWND lb) {
        for (int i = 0; i < 40; ++i) {
            const std::string row = "row " + std::to_string(i);
            SendMessage(lb, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row.c_str()));
        }
        SendMessage(lb, LB_SETHORIZONTALEXTENT, 400, 0);
        SendMessage(lb, LB_SETTOPINDEX, 30, 0);
    };
    start([&](HWND p, HINSTANCE hi) {
        shown = CreateWindow("LISTBOX", "", style, 10, 10, 150, 100, p, kId, hi, nullptr);
        quiet = CreateWindow("LISTBOX", "", style, 200, 10, 150, 100, p, kId + 1, hi, nullptr);
        fill(shown);
        SendMessage(quiet, WM_SETREDRAW, FALSE, 0);
        fill(quiet);
    });
    int lo = -1, hi = -1;
    GetScrollRange(quiet, SB_VERT, &lo, &hi);
    EXPECT_EQ(hi, 0) << "no bar work while not redrawing";
    GetScrollRange(quiet, SB_HORZ, &lo, &hi);
    EXPECT_EQ(hi, 0);
    // Only the bars wait; the rows themselves are stored at once.
    EXPECT_EQ(send(quiet, LB_GETCOUNT), 40);

    send(quiet, WM_SETREDRAW, TRUE);
    emu::runUntilIdle();
    for (int bar : {SB_VERT, SB_HORZ}) {
        // The starting values differ between the two lists, so a call that wrote nothing could not
        // pass as equal ranges.
        int slo = -1, shi = -1, qlo = -2, qhi = -2;
        GetScrollRange(shown, bar, &slo, &shi);
        GetScrollRange(quiet, bar, &qlo, &qhi);
        // Without this, two lists that both lacked a bar would compare equal.
        EXPECT_GT(shi, 0) << "bar " << bar;
        EXPECT_EQ(qlo, slo) << "bar " << bar;
        EXPECT_EQ(qhi, shi) << "bar " << bar;
        EXPECT_EQ(GetScrollPos(quiet, bar), GetScrollPos(shown, bar)) << "bar " << bar;
    }
    EXPECT_EQ(top(quiet), top(shown));
    RECT a, b;
    GetClientRect(shown, &a);
    GetClientRect(quiet, &b);
    EXPECT_EQ(b.right, a.right);
    EXPECT_EQ(b.bottom, a.bottom);
    // Twenty sampled lines, each read relative to its own window, so the lists' different places
    // on the screen don't matter.
    for (int y = 0; y < 96; y += 5) EXPECT_EQ(screenRow(quiet, y), screenRow(shown, y)) << "y " << y;
}

TEST_F(ListBoxTest, TheSelectedRowIsHighlighted) {
    HWND lb = fruitList(0);
    send(lb, LB_SETCURSEL, 1);
    emu::runUntilIdle();
    auto row0 = screenRow(lb, 4), row1 = screenRow(lb, 16 + 4);
    // COLORREF keeps red in its lowest byte while screen pixels keep it in bits 16 to 23, so the
    // colour is repacked before comparing.
    auto rgb = [](COLORREF c) { return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); };
    // The fourth pixel from the right is well past the short text, so it shows the row's
    // background.
    EXPECT_EQ(row0[row0.size() - 4], static_cast<uint32_t>(rgb(GetSysColor(COLOR_WINDOW))));
    EXPECT_EQ(row1[row1.size() - 4], static_cast<uint32_t>(rgb(GetSysColor(COLOR_HIGHLIGHT))));
}

TEST_F(ListBoxTest, TheDescriptionHoldsRowsDataSelectionAndTop) {
    HWND lb = fruitList(WS_VSCROLL);
    send(lb, LB_SETITEMDATA, 1, 42);
    // Selecting row 9 scrolls it into view as the last of five rows, which is where top 5 in the
    // description comes from.
    send(lb, LB_SETCURSEL, 9);
    std::string d = emu::describeControl(lb);
    EXPECT_EQ(d.substr(0, d.find('\n')), "rows 10, selection 9, top 5");
    // The newlines on both sides make the text match a complete line.
    EXPECT_NE(d.find("\n1 \"banana\" data 42\n"), std::string::npos) << d;
}

class ListBoxDir : public ListBoxTest {
protected:
    void SetUp() override {
        ListBoxTest::SetUp();
        std::string c = emu::hostPath("C:\\");
        std::filesystem::create_directories(c + "/DATA/SUB");
        std::filesystem::create_directories(c + "/DATA/OTHER");
        // The names cover the cases: lower case that is listed in capitals, a name too long for
        // the 8.3 form, which is left out, and RO.DEF, which is made read-only below.
        for (const char* f : {"b.def", "A.TXT", "KEYS.DEF", "long file name.txt", "RO.DEF"})
            std::ofstream(c + "/DATA/" + f) << "x";
        dsetreadonly("C:\\DATA\\RO.DEF", TRUE);
    }
    // Each call starts a new parent with an empty sorted list, so rows from earlier calls can't
    // mix in. last receives the answer to LB_DIR.
    std::vector<std::string> dir(UINT attrs, const char* pattern, LRESULT* last = nullptr) {
        HWND lb = 0;
        start([&](HWND p, HINSTANCE hi) {
            lb = CreateWindow("LISTBOX", "", WS_CHILD | WS_VISIBLE | LBS_SORT, 10, 10, 150, 100, p, kId, hi, nullptr);
        });
        LRESULT r = sendText(lb, LB_DIR, attrs, pattern);
        if (last) *last = r;
        std::vector<std::string> rows;
        for (int i = 0; i < send(lb, LB_GETCOUNT); ++i) rows.push_back(rowText(lb, LB_GETTEXT, i));
        return rows;
    }
};

TEST_F(ListBoxDir, ListsTheFilesFoldersAndDrivesOfTheEmulatedDrive) {
    using V = std::vector<std::string>;
    LRESULT last = 0;
    EXPECT_EQ(dir(DDL_READWRITE, "C:\\DATA\\*.*", &last), (V{"A.TXT", "B.DEF", "KEYS.DEF"}));
    // The answer is the index of the last row, 2 for three files, and not a count.
    EXPECT_EQ(last, 2);
    EXPECT_EQ(dir(DDL_READONLY, "C:\\DATA\\*.DEF"), (V{"B.DEF", "KEYS.DEF", "RO.DEF"}));
    // The pattern filters files only; folders and drives are added whatever it says. '-' (2D)
    // sorts before '.' (2E), so "[-c-]" comes ahead of "[..]".
    EXPECT_EQ(dir(DDL_DIRECTORY | DDL_DRIVES, "C:\\DATA\\*.TXT"), (V{"A.TXT", "[-c-]", "[..]", "[OTHER]", "[SUB]"}));
    // DDL_EXCLUSIVE drops the ordinary files and leaves just the kinds asked for; without it, as
    // with DDL_READONLY above, those kinds are added to the ordinary files.
    EXPECT_EQ(dir(DDL_EXCLUSIVE | DDL_DIRECTORY, "C:\\DATA\\*.*"), (V{"[..]", "[OTHER]", "[SUB]"}));
    EXPECT_EQ(dir(DDL_EXCLUSIVE | DDL_DRIVES, "C:\\DATA\\*.*"), (V{"[-c-]"}));
    EXPECT_EQ(dir(DDL_EXCLUSIVE | DDL_READONLY, "C:\\DATA\\*.*"), (V{"RO.DEF"}));
    EXPECT_EQ(dir(DDL_READWRITE, "C:\\DATA\\K?YS.*"), (V{"KEYS.DEF"}));
    // A folder that doesn't exist adds no rows and answers LB_ERR.
    EXPECT_EQ(dir(DDL_READWRITE, "C:\\NOWHERE\\*.*", &last), V{});
    EXPECT_EQ(last, LB_ERR);
}

}  // namespace
