// The edit control driven by real keys, clicks and input-method strings
// in a small parent program: its caret over double-byte characters, its
// limit, its lines, its requests, its notifications and the clipboard.
#include <cstring>

#include "edit_fixture.h"

using namespace edittest;

namespace {

// "a", the katakana SO (its trail byte 0x5C), "b", hiragana A.
const std::string kMixed = "a\x83\x5c" "b\x82\xa0";

TEST_F(EditTest, CaretNeverStandsInsideADoubleByteCharacter) {
    spec().text = kMixed;
    start();
    struct Step {
        WORD vk;
        bool shift;
        std::pair<int, int> sel;
        std::string text;
    };
    const Step steps[] = {
        {VK_HOME, false, {0, 0}, kMixed},
        {VK_RIGHT, false, {1, 1}, kMixed},
        {VK_RIGHT, false, {3, 3}, kMixed},   // over both bytes of SO
        {VK_RIGHT, false, {4, 4}, kMixed},
        {VK_RIGHT, false, {6, 6}, kMixed},
        {VK_RIGHT, false, {6, 6}, kMixed},   // the end
        {VK_LEFT, false, {4, 4}, kMixed},
        {VK_LEFT, true, {3, 4}, kMixed},
        {VK_LEFT, true, {1, 4}, kMixed},
        {VK_RIGHT, false, {3, 3}, kMixed},   // the caret end moved; the selection is gone
        {VK_BACK, false, {1, 1}, "ab\x82\xa0"},
        {VK_RIGHT, false, {2, 2}, "ab\x82\xa0"},
        {VK_DELETE, false, {2, 2}, "ab"},
    };
    for (const Step& s : steps) {
        press(s.vk, s.shift);
        EXPECT_EQ(sel(), s.sel) << "key " << s.vk;
        EXPECT_EQ(text(), s.text) << "key " << s.vk;
    }
}

TEST_F(EditTest, APositionAskedForInsideACharacterFallsBeforeIt) {
    spec().text = kMixed;
    start();
    setSel(2, 5);   // both ends on trail bytes
    EXPECT_EQ(sel(), std::make_pair(1, 4));
    send(EM_REPLACESEL, 0, reinterpret_cast<LPARAM>("-"));
    EXPECT_EQ(text(), "a-\x82\xa0");
}

TEST_F(EditTest, ADoubleByteCharacterTypedAsTwoCharactersIsHeldForItsSecondByte) {
    start();
    PostMessage(editWindow(), WM_CHAR, 0x83, 0);
    emu::runUntilIdle();
    EXPECT_EQ(text(), "");
    EXPECT_TRUE(codes().empty());
    PostMessage(editWindow(), WM_CHAR, 0x5C, 0);
    emu::runUntilIdle();
    EXPECT_EQ(text(), "\x83\x5c");
    EXPECT_EQ(sel(), std::make_pair(2, 2));
    EXPECT_EQ(codes(), (std::vector<WORD>{EN_UPDATE, EN_CHANGE}));
}

TEST_F(EditTest, TheLimitRefusesKeysAndInputMethodStringsWithMaxText) {
    start();
    send(EM_LIMITTEXT, 4);
    type("abcde");
    EXPECT_EQ(text(), "abcd");
    ASSERT_FALSE(heard().empty());
    EXPECT_EQ(heard().back().code, EN_MAXTEXT);

    press(VK_BACK);   // "abc"
    heard().clear();
    emu::imeCommit("\x82\xa0");   // two bytes where one is left
    emu::runUntilIdle();
    EXPECT_EQ(text(), "abc");
    EXPECT_EQ(codes(), (std::vector<WORD>{EN_MAXTEXT}));

    press(VK_LEFT, true);   // selecting "c" leaves room for two
    heard().clear();
    emu::imeCommit("\x82\xa0");
    emu::runUntilIdle();
    EXPECT_EQ(text(), "ab\x82\xa0");
    EXPECT_EQ(codes(), (std::vector<WORD>{EN_UPDATE, EN_CHANGE}));

    send(EM_LIMITTEXT, 0);   // the most an edit holds
    type("xyz");
    EXPECT_EQ(text(), "ab\x82\xa0xyz");
}

TEST_F(EditTest, AnInputMethodStringGoesInAtTheCaret) {
    spec().text = "ab";
    start();
    press(VK_HOME);
    press(VK_RIGHT);
    emu::imeCommit("\x93\xfa\x96\x7b");   // "Japan" in two kanji
    emu::runUntilIdle();
    EXPECT_EQ(text(), "a\x93\xfa\x96\x7b" "b");
    EXPECT_EQ(sel(), std::make_pair(5, 5));
    EXPECT_EQ(send(EM_GETMODIFY), TRUE);
}

TEST_F(EditTest, AMultiLineEditWrapsAfterBlanksAndAroundDoubleByteCharacters) {
    // 66 pixels of client leave 64 for text: eight narrow characters a line.
    spec().style = ES_MULTILINE | ES_AUTOVSCROLL;
    spec().width = 66;
    spec().height = 100;
    spec().text = "abc def ghij\r\nklmnopqrstu\r\nxyz\x82\xa0\x82\xa2\x82\xa4\x82\xa6";
    start();
    struct Line {
        int index;
        std::string text;
    };
    const Line lines[] = {
        {0, "abc def "},           // the blank stays at the end of its line
        {8, "ghij"},
        {14, "klmnopqr"},          // a word longer than the line breaks where it must
        {22, "stu"},
        {27, "xyz\x82\xa0\x82\xa2"},   // 24 + 16 + 16 pixels; the next would pass 64
        {34, "\x82\xa4\x82\xa6"},
    };
    ASSERT_EQ(send(EM_GETLINECOUNT), 6);
    for (int i = 0; i < 6; ++i) {
        const Line& l = lines[i];
        EXPECT_EQ(send(EM_LINEINDEX, static_cast<WPARAM>(i)), l.index) << i;
        EXPECT_EQ(send(EM_LINELENGTH, static_cast<WPARAM>(l.index)), static_cast<LRESULT>(l.text.size())) << i;
        EXPECT_EQ(send(EM_LINEFROMCHAR, static_cast<WPARAM>(l.index)), i) << i;
        char buf[32] = {};
        WORD room = sizeof buf;
        std::memcpy(buf, &room, sizeof room);
        LRESULT n = send(EM_GETLINE, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buf));
        EXPECT_EQ(std::string(buf, static_cast<size_t>(n)), l.text) << i;
    }
    EXPECT_EQ(send(EM_LINEINDEX, 6), -1);
    // A short buffer gets what its first word allows, without a NUL.
    char small[4] = {};
    WORD room = 3;
    std::memcpy(small, &room, sizeof room);
    EXPECT_EQ(send(EM_GETLINE, 0, reinterpret_cast<LPARAM>(small)), 3);
    EXPECT_EQ(std::string(small, 3), "abc");

    // Down keeps the caret's distance from the left, between characters.
    setSel(4, 4);   // before "def": 32 pixels in
    press(VK_DOWN);
    EXPECT_EQ(sel(), std::make_pair(12, 12));   // "ghij" is only 32 wide: its end
    press(VK_DOWN);
    EXPECT_EQ(sel(), std::make_pair(18, 18));
}

TEST_F(EditTest, TypingSetsTheModifiedFlagAndTheProgramClearsIt) {
    start();
    EXPECT_EQ(send(EM_GETMODIFY), FALSE);
    type("a");
    EXPECT_EQ(send(EM_GETMODIFY), TRUE);
    send(EM_SETMODIFY, FALSE);
    EXPECT_EQ(send(EM_GETMODIFY), FALSE);
    press(VK_LEFT);   // moving the caret changes nothing
    EXPECT_EQ(send(EM_GETMODIFY), FALSE);
    press(VK_DELETE);
    EXPECT_EQ(send(EM_GETMODIFY), TRUE);
    SetWindowText(editWindow(), "new");
    EXPECT_EQ(send(EM_GETMODIFY), FALSE);
    EXPECT_EQ(emu::describeControl(editWindow()), "text \"new\" selection 0-0 unmodified");
}

TEST_F(EditTest, SelectionRequests) {
    spec().text = "hello world";
    start();
    struct Case {
        int a, b;
        std::pair<int, int> sel;
    };
    const Case cases[] = {
        {0, 5, {0, 5}},
        {5, 0, {0, 5}},      // given backwards, answered in order
        {0, -1, {0, 11}},    // everything
        {3, 200, {3, 11}},   // past the end: the end
        {-1, 0, {11, 11}},   // no selection; the caret stays at the end it had
        {6, 6, {6, 6}},
    };
    for (const Case& c : cases) {
        setSel(c.a, c.b);
        EXPECT_EQ(sel(), c.sel) << c.a << "," << c.b;
    }
    setSel(0, 5);
    send(EM_REPLACESEL, 0, reinterpret_cast<LPARAM>("bye"));
    EXPECT_EQ(text(), "bye world");
    EXPECT_EQ(sel(), std::make_pair(3, 3));
    setSel(3, -1);
    send(EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(""));
    EXPECT_EQ(text(), "bye");
    EXPECT_EQ(emu::describeControl(editWindow()), "text \"bye\" selection 3-3 modified");
    // A program's text longer than the limit leaves is cut to it, between characters.
    send(EM_LIMITTEXT, 6);
    heard().clear();
    send(EM_REPLACESEL, 0, reinterpret_cast<LPARAM>("x\x82\xa0\x82\xa2"));
    EXPECT_EQ(text(), "byex\x82\xa0");
    EXPECT_EQ(codes(), (std::vector<WORD>{EN_UPDATE, EN_CHANGE, EN_MAXTEXT}));
}

TEST_F(EditTest, EachChangeIsAnnouncedBeforeItIsDrawnAndAfter) {
    start();
    type("ab");
    press(VK_BACK);
    ASSERT_EQ(codes(), (std::vector<WORD>{EN_UPDATE, EN_CHANGE, EN_UPDATE, EN_CHANGE, EN_UPDATE, EN_CHANGE}));
    const std::vector<Heard>& n = heard();
    // EN_UPDATE comes while the screen still shows the old text.
    EXPECT_LT(n[0].inkPixels, n[1].inkPixels);
    EXPECT_GT(n[1].inkPixels, 0);
    EXPECT_EQ(n[2].inkPixels, n[1].inkPixels);
    EXPECT_GT(n[3].inkPixels, n[2].inkPixels);
    EXPECT_EQ(n[4].inkPixels, n[3].inkPixels);
    EXPECT_EQ(n[5].inkPixels, n[1].inkPixels);
    // Moving the caret is no change.
    heard().clear();
    press(VK_HOME);
    EXPECT_TRUE(codes().empty());
}

TEST_F(EditTest, FocusNotificationsAndTheDialogCode) {
    start();
    EXPECT_EQ(send(WM_GETDLGCODE), DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS);
    SetFocus(GetParent(editWindow()));
    emu::runUntilIdle();
    SetFocus(editWindow());
    emu::runUntilIdle();
    EXPECT_EQ(codes(), (std::vector<WORD>{EN_KILLFOCUS, EN_SETFOCUS}));
}

std::string clipboardText() {
    std::string s;
    if (!OpenClipboard(0)) return "<busy>";
    HGLOBAL h = GetClipboardData(CF_TEXT);
    if (const char* p = h ? static_cast<const char*>(GlobalLock(h)) : nullptr) {
        s = p;
        GlobalUnlock(h);
    }
    CloseClipboard();
    return s;
}

TEST_F(EditTest, ClipboardKeysCutCopyAndPaste) {
    spec().text = "hello";
    start();
    press(VK_END);
    press(VK_HOME, true);
    press(VK_INSERT, false, true);   // Ctrl+Insert copies
    EXPECT_EQ(clipboardText(), "hello");
    EXPECT_EQ(text(), "hello");
    press(VK_END);
    press(VK_INSERT, true);   // Shift+Insert pastes
    EXPECT_EQ(text(), "hellohello");
    for (int i = 0; i < 3; ++i) press(VK_LEFT, true);
    press(VK_DELETE, true);   // Shift+Delete cuts
    EXPECT_EQ(text(), "hellohe");
    EXPECT_EQ(clipboardText(), "llo");
    // Ctrl+X, Ctrl+C and Ctrl+V are no clipboard keys here.
    press(VK_HOME, true);
    press('X', false, true);
    press('V', false, true);
    press('C', false, true);
    EXPECT_EQ(text(), "hellohe");
    EXPECT_EQ(clipboardText(), "llo");
    // One level of undo takes the last change back.
    press(VK_END);
    press(VK_INSERT, true);
    EXPECT_EQ(text(), "hellohello");
    EXPECT_EQ(send(EM_CANUNDO), TRUE);
    send(EM_UNDO);
    EXPECT_EQ(text(), "hellohe");
}

TEST_F(EditTest, AReadOnlyEditCopiesButTakesNothing) {
    spec().style = ES_READONLY;
    spec().text = "fixed";
    start();
    press(VK_HOME, true, true);   // Shift+Ctrl+Home: nothing before the start
    press(VK_END, true);
    type("x");
    press(VK_BACK);
    press(VK_DELETE, true);
    EXPECT_EQ(text(), "fixed");
    press(VK_INSERT, false, true);
    EXPECT_EQ(clipboardText(), "fixed");
    send(EM_SETREADONLY, FALSE);
    type("x");
    EXPECT_EQ(text(), "x");
}

TEST_F(EditTest, APressPlacesTheCaretAtTheNearestBoundaryAndADragSelects) {
    spec().text = "a\x82\xa0" "b";   // 'a' at 1..9, A at 9..25, 'b' at 25..33 (a pixel of margin)
    start();
    struct Case {
        int x;
        int pos;
    };
    const Case cases[] = {{2, 0}, {6, 1}, {14, 1}, {19, 3}, {30, 4}, {150, 4}};
    for (const Case& c : cases) {
        click(c.x, 8);
        EXPECT_EQ(sel(), std::make_pair(c.pos, c.pos)) << "x " << c.x;
    }
    POINT from = screenOf(2, 8), to = screenOf(20, 8);
    emu::mouseMove(from);
    emu::mouseButton(from, true, true);
    emu::runUntilIdle();
    EXPECT_EQ(GetCapture(), editWindow());
    emu::mouseMove(to);
    emu::runUntilIdle();
    emu::mouseButton(to, true, false);
    emu::runUntilIdle();
    EXPECT_EQ(GetCapture(), 0);
    EXPECT_EQ(sel(), std::make_pair(0, 3));
}

TEST_F(EditTest, ASingleLineWithoutAutomaticScrollingTakesOnlyWhatFits) {
    spec().width = 42;   // 40 pixels: five narrow characters
    start();
    type("abcdefg");
    EXPECT_EQ(text(), "abcde");
    EXPECT_EQ(heard().back().code, EN_MAXTEXT);
}

TEST_F(EditTest, ASingleLineScrollsSidewaysWithItsCaret) {
    spec().style = ES_AUTOHSCROLL;
    spec().width = 42;
    start();
    type("abcdefgh");
    EXPECT_EQ(text(), "abcdefgh");
    EXPECT_GT(send(EM_GETFIRSTVISIBLELINE), 0);   // the first character shown
    press(VK_HOME);
    EXPECT_EQ(send(EM_GETFIRSTVISIBLELINE), 0);
}

TEST_F(EditTest, AMultiLineEditScrollsWithItsCaretOnRequestAndByItsBar) {
    spec().style = ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL;
    spec().height = 66;   // four lines
    spec().text = "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8";
    start();
    EXPECT_EQ(send(EM_GETFIRSTVISIBLELINE), 0);
    press(VK_END, false, true);
    EXPECT_EQ(send(EM_GETFIRSTVISIBLELINE), 4);
    EXPECT_EQ(GetScrollPos(editWindow(), SB_VERT), 4);
    EXPECT_EQ(send(EM_SCROLL, SB_PAGEUP), static_cast<LRESULT>(MAKELONG(static_cast<uint16_t>(-4), TRUE)));
    EXPECT_EQ(send(EM_GETFIRSTVISIBLELINE), 0);
    EXPECT_EQ(send(EM_LINESCROLL, 0, MAKELPARAM(1, 0)), TRUE);
    EXPECT_EQ(send(EM_GETFIRSTVISIBLELINE), 1);
    EXPECT_EQ(GetScrollPos(editWindow(), SB_VERT), 1);
    // A click on the bar's down arrow.
    heard().clear();
    RECT w;
    GetWindowRect(editWindow(), &w);
    POINT arrow{static_cast<int16_t>(w.right - 4), static_cast<int16_t>(w.bottom - 4)};
    emu::mouseMove(arrow);
    emu::mouseButton(arrow, true, true);
    emu::mouseButton(arrow, true, false);
    emu::runUntilIdle();
    EXPECT_EQ(send(EM_GETFIRSTVISIBLELINE), 2);
    EXPECT_EQ(GetScrollPos(editWindow(), SB_VERT), 2);
    EXPECT_EQ(codes(), (std::vector<WORD>{EN_VSCROLL}));
}

TEST_F(EditTest, TextIsDrawnInTheSystemFontWithTheSelectionHighlighted) {
    spec().text = "ab";
    start();
    setSel(1, 2);
    // Count the colours in each character's cell: 'a' at x 1..9, 'b' at 9..17, rows 1..17.
    auto cell = [&](int left, uint32_t colour) {
        POINT o = screenOf(left, 1);
        const uint32_t* px = emu::screenPixels();
        int n = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 8; ++x)
                n += px[(o.y + y) * emu::screenSize().width + o.x + x] == colour;
        return n;
    };
    uint32_t window = screenColour(COLOR_WINDOW), ink = screenColour(COLOR_WINDOWTEXT);
    uint32_t hi = screenColour(COLOR_HIGHLIGHT), hiText = screenColour(COLOR_HIGHLIGHTTEXT);
    EXPECT_GT(cell(1, ink), 0);
    EXPECT_EQ(cell(1, ink) + cell(1, window), 128);
    EXPECT_GT(cell(9, hiText), 0);
    EXPECT_EQ(cell(9, hiText) + cell(9, hi), 128);
    int inkOfB = cell(9, hiText);

    // Without the focus the selection is not shown; disabled, the text is grey.
    SetFocus(GetParent(editWindow()));
    emu::runUntilIdle();
    EXPECT_EQ(cell(9, ink), inkOfB);
    EnableWindow(editWindow(), FALSE);
    emu::runUntilIdle();
    EXPECT_EQ(cell(1, ink), 0);
    EXPECT_GT(cell(1, screenColour(COLOR_GRAYTEXT)), 0);
}

}  // namespace
