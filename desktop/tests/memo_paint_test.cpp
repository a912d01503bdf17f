// MEMO on the screen: after every kind of edit the pixels of its window are
// the ones a full repaint draws (nothing left stale by painting only what an
// edit touched), and a selection is shown highlighted.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "memo/memo.h"
#include "memo/memolayout.h"
#include "platform/driver.h"
#include "testsupport/tempdesk.h"

namespace {

constexpr BYTE kShift = 1, kCtrl = 2;

class MemoPaint : public ::testing::Test {
protected:
    void SetUp() override {
        root = testsupport::bootTempDesktop("swivel-memo-paint");
        ASSERT_FALSE(root.empty());
        emu::registerProgram("C:\\APPS\\MEMO.EXE", memo::WinMain);
        inst = emu::startProgram("C:\\APPS\\MEMO.EXE");
        ASSERT_NE(inst, 0);
        emu::runUntilIdle();
        main = emu::topLevelWindows(inst).at(0);
    }
    void TearDown() override { testsupport::shutdownTempDesktop(root); }

    static void press(WORD vk, BYTE mods = 0) {
        if (mods & kCtrl) emu::keyDown(VK_CONTROL);
        if (mods & kShift) emu::keyDown(VK_SHIFT);
        emu::keyDown(vk);
        emu::keyUp(vk);
        if (mods & kShift) emu::keyUp(VK_SHIFT);
        if (mods & kCtrl) emu::keyUp(VK_CONTROL);
        emu::runUntilIdle();
    }
    static void type(const std::string& s) {
        for (char c : s) {
            emu::LayoutKey k{};
            BYTE shift = 0;
            ASSERT_TRUE(emu::keyForChar(static_cast<BYTE>(c), &k, &shift)) << c;
            press(k.vk, shift & kShift);
        }
    }
    const memo::TextModel& text() const { return memo::find(inst)->edit; }

    // The pixels of MEMO's client area as they stand on the screen.
    std::vector<uint32_t> client() const {
        RECT r;
        GetClientRect(main, &r);
        POINT o{0, 0};
        ClientToScreen(main, &o);
        const emu::ScreenSize s = emu::screenSize();
        std::vector<uint32_t> px;
        for (int y = o.y; y < o.y + r.bottom; ++y)
            for (int x = o.x; x < o.x + r.right; ++x) px.push_back(emu::screenPixels()[y * s.width + x]);
        return px;
    }
    // The client drawn whole again.
    std::vector<uint32_t> repainted() const {
        InvalidateRect(main, nullptr, TRUE);
        emu::runUntilIdle();
        return client();
    }
    static size_t count(const std::vector<uint32_t>& px, COLORREF c) {
        const uint32_t p = uint32_t(GetRValue(c)) << 16 | uint32_t(GetGValue(c)) << 8 | GetBValue(c);
        size_t n = 0;
        for (uint32_t v : px) n += v == p;
        return n;
    }

    std::string root;
    HINSTANCE inst = 0;
    HWND main = 0;
};

TEST_F(MemoPaint, EveryEditLeavesTheScreenAsAFullRepaintDrawsIt) {
    const std::string row(55, 'w');   // longer than a row of the window
    struct Step {
        const char* what;
        std::function<void()> keys;
        const char* text;   // what MEMO holds after it
    } steps[] = {
        {"typing", [] { type("hello world"); }, "hello world"},
        {"Delete at the start", [] { press(VK_HOME); press(VK_DELETE); }, "ello world"},
        {"Delete in the middle", [] { press(VK_RIGHT); press(VK_DELETE); }, "elo world"},
        {"Backspace at the end", [] { press(VK_END); press(VK_BACK); }, "elo worl"},
        {"a new line in the middle", [] { press(VK_HOME); press(VK_RIGHT); press(VK_RETURN); }, "e\nlo worl"},
        {"the line break taken back out", [] { press(VK_BACK); }, "elo worl"},
        {"a line that wraps", [&] { press(VK_END); type(row); }, nullptr},
        {"a letter deleted before the wrap", [] { press(VK_HOME); press(VK_DELETE); }, nullptr},
        {"a line break before a wrapped line", [] { press(VK_HOME); press(VK_RETURN); }, nullptr},
        {"a selection to the line's end", [] { press(VK_END, kShift | kCtrl); }, nullptr},
        {"typing over the selection", [] { type("z"); }, "\nz"},
        {"the whole text selected", [] { press(VK_HOME, kCtrl); press(VK_END, kCtrl | kShift); }, "\nz"},
        {"the selection shrunk", [] { press(VK_LEFT, kShift); }, "\nz"},
        {"the selection deleted", [] { press(VK_DELETE); }, "z"},
        {"the deletion undone", [] { press('Z', kCtrl); }, "\nz"},
        {"the undo undone", [] { press('Z', kCtrl); }, "z"},
    };
    for (const Step& s : steps) {
        s.keys();
        if (s.text) {
            EXPECT_EQ(text().text, s.text) << s.what;
        }
        const std::vector<uint32_t> shown = client();
        EXPECT_EQ(shown, repainted()) << "stale pixels after " << s.what;
    }
}

TEST_F(MemoPaint, TheSelectionIsHighlightedAndUnhighlightedWhenItGoes) {
    type("abc");
    EXPECT_EQ(count(client(), GetSysColor(COLOR_HIGHLIGHT)), 0u);
    press(VK_HOME, kShift);
    EXPECT_EQ(text().selStart(), 0u);
    EXPECT_EQ(text().selEnd(), 3u);
    // Three cells of 8 by 16, less the letters' own pixels.
    const size_t lit = count(client(), GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_GT(lit, 3u * 8 * 16 / 2);
    EXPECT_LE(lit, 3u * 8 * 16);
    EXPECT_EQ(client(), repainted());
    press(VK_RIGHT);
    EXPECT_FALSE(text().hasSelection());
    EXPECT_EQ(count(client(), GetSysColor(COLOR_HIGHLIGHT)), 0u);
}

TEST_F(MemoPaint, ALetterTypedRedrawsOnlyItsOwnRowFromItsCellOn) {
    type("first line");
    press(VK_RETURN);
    type("second");
    press(VK_UP);   // the caret stands after "second" on the line above
    POINT o{0, 0};
    ClientToScreen(main, &o);
    emu::takeScreenChanges();
    type("x");
    ASSERT_EQ(text().text, "first xline\nsecond");
    const std::vector<RECT> changed = emu::takeScreenChanges();
    ASSERT_FALSE(changed.empty());
    for (const RECT& r : changed) {
        EXPECT_GE(r.top, o.y) << "nothing above the first row";
        EXPECT_LE(r.bottom, o.y + 16) << "nothing below the first row";
        EXPECT_GE(r.left, o.x + 6 * 8 - 2) << "nothing before the letter's cell but the caret";
    }
}

// An edit lays out only part of the text again: the rows must be the ones a
// layout of the whole text gives, for edits of every kind and place (narrow
// and wide characters, line breaks, rows that wrap).
TEST(MemoLayout, AnEditLaidOutInPartGivesTheRowsOfTheWholeText) {
    const std::string pieces[] = {"a", "bc", "\x82\xa0", "\n", "defgh", "\x88\x9f\x88\xa0", "\n\n", ""};
    memo::TextLayout layout;
    std::string text;
    layout.reflow(text, 80);   // ten narrow or five wide characters a row
    unsigned seed = 7;
    auto next = [&seed](unsigned n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % n;
    };
    for (int i = 0; i < 3000; ++i) {
        // Edit at a character boundary: a position the layout walks to.
        std::vector<size_t> bounds{0};
        for (size_t p = 0; p < text.size(); p += memo::charBytesAt(text, p)) bounds.push_back(p + memo::charBytesAt(text, p));
        const size_t at = bounds[next(static_cast<unsigned>(bounds.size()))];
        size_t removed = 0;
        for (unsigned k = next(4); k > 0 && at + removed < text.size(); --k) removed += memo::charBytesAt(text, at + removed);
        const std::string& add = pieces[next(8)];
        text.replace(at, removed, add);
        const memo::RowSpan span = layout.edited(text, memo::TextChange{at, removed, add.size()});
        memo::TextLayout whole;
        whole.reflow(text, 80);
        ASSERT_EQ(layout.rows, whole.rows) << "edit " << i << " at " << at;
        EXPECT_LE(span.first, layout.rowOf(at)) << "edit " << i;
    }
}

}  // namespace
