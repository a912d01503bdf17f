// The system font: metrics, extents, glyphs, and DrawText's layout.
#include <string>

#include "gdifixture.h"

using namespace emu::gdi;

namespace {

// The smallest rectangle holding every pixel inside area that is not white.
RECT inkBounds(RECT area) {
    // Starts inside out, so the first pixel found sets all four sides. With no ink at all it comes
    // back that way, left beyond right.
    RECT b{area.right, area.bottom, area.left, area.top};
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if (emu::gdi::screenPixels()[y * emu::gdi::screenWidth() + x] != kWhite) {
                // The + 1 makes the right and bottom edges exclusive, as in other rectangles. The
                // type is spelled out because the two arguments differ in type.
                b.left = std::min<int16_t>(b.left, x), b.right = std::max<int16_t>(b.right, x + 1);
                b.top = std::min<int16_t>(b.top, y), b.bottom = std::max<int16_t>(b.bottom, y + 1);
            }
    return b;
}

// The black pixels of the cell at x,y as a Unifont row string.
std::string cellHex(int x, int y, int width) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (int r = 0; r < 16; ++r)
        for (int c = 0; c < width; c += 4) {
            // Four pixels make one digit, the leftmost being the highest bit: off, on, on, off
            // gives 6. A cell 8 wide yields 32 digits, one 16 wide yields 64, and width must be a
            // multiple of 4.
            int v = 0;
            for (int k = 0; k < 4; ++k)
                v = v * 2 +
                    (emu::gdi::screenPixels()[(y + r) * emu::gdi::screenWidth() + x + c + k] ==
                     kBlack);
            out += digits[v];
        }
    return out;
}

}   // namespace

TEST_F(GdiTest, TextMetricsOfTheSystemFont) {
    TEXTMETRIC tm;
    ASSERT_TRUE(GetTextMetrics(dc, &tm));
    EXPECT_EQ(tm.tmHeight, 16);
    // Only the sum is fixed here; the alignment test below pins down where the baseline lies.
    EXPECT_EQ(tm.tmAscent + tm.tmDescent, 16);
    EXPECT_EQ(tm.tmInternalLeading, 0);
    EXPECT_EQ(tm.tmExternalLeading, 0);
    EXPECT_EQ(tm.tmAveCharWidth, 8);
    EXPECT_EQ(tm.tmMaxCharWidth, 16);
    EXPECT_EQ(tm.tmCharSet, SHIFTJIS_CHARSET);
    EXPECT_FALSE(GetTextMetrics(0x1234, &tm));
}

TEST_F(GdiTest, TextExtents) {
    // Half-width characters count 8 and double-byte ones 16, so the mixed text is 8 + 16 + 8 + 8 =
    // 40. Its literal is split because the b would otherwise be read as part of the hex escape
    // before it. A lead byte with nothing after it counts as one narrow character.
    struct Case {
        const char* name;
        std::string text;
        int width;
    } cases[] = {
        {"ASCII", "Swivel 1.0", 80},
        {"half-width katakana", "\xBD\xB2\xCB\xDE\xD9", 40},
        {"double-byte", "\x93\xFA\x96\x7B\x8C\xEA", 48},
        {"5C trail byte, then a backslash", "\x83\x5C\x5C", 24},
        {"mixed",
         "a\x83\x5C"
         "b\xB1",
         40},
        {"a lead byte cut off at the end", "ab\x83", 24},
        {"empty", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DWORD e = GetTextExtent(dc, c.text.data(), int(c.text.size()));
        // The width is in the low word and the height in the high word. The height is 16 even for
        // empty text.
        EXPECT_EQ(e & 0xFFFF, DWORD(c.width));
        EXPECT_EQ(e >> 16, 16u);
        SIZE size;
        ASSERT_TRUE(GetTextExtentPoint(dc, c.text.data(), int(c.text.size()), &size));
        EXPECT_EQ(size.cx, c.width);
        // What is drawn is as wide as the extent.
        RECT r = whole();
        // Wipes the cells of the case before, which would otherwise be counted again.
        FillRect(dc, &r, GetStockObject(WHITE_BRUSH));
        SetBkColor(dc, RGB(255, 0, 0));
        TextOut(dc, 10, 20, c.text.data(), int(c.text.size()));
        // In opaque mode each cell pixel is either red background or black glyph, so together they
        // fill the extent: 80 x 16 = 1280 for the first case.
        EXPECT_EQ(count(whole(), 0xFF0000) + count(whole(), kBlack), c.width * 16);
    }
}

TEST_F(GdiTest, GlyphsComeFromUnifontAndMissingOnesAreBoxes) {
    SetBkMode(dc, TRANSPARENT);
    // Six bytes make four characters with cells at x 0, 8, 24 and 32, which is where the checks
    // below look.
    TextOut(dc, 0, 0, "A\x83\x5C\xB1\xF0\x40", 6);
    EXPECT_EQ(cellHex(0, 0, 8), "0000000018242442427E424242420000");   // A
    EXPECT_EQ(cellHex(8, 0, 16),                                       // U+30BD
              "0000000010081008080808080410001000200020004000800100020000000000");
    EXPECT_EQ(cellHex(24, 0, 8), "00007F01090A0A080808081010202000");   // U+FF71
    EXPECT_EQ(cellHex(32, 0, 16),                                       // a user-defined code
              "000000007FFE40024002400240024002400240024002400240027FFE00000000");
}

TEST_F(GdiTest, TextAlignmentAndCurrentPosition) {
    SetBkMode(dc, TRANSPARENT);
    SetTextAlign(dc, TA_RIGHT | TA_BOTTOM);
    TextOut(dc, 100, 50, "\x93\xFA", 2);
    RECT b = inkBounds(whole());
    // The 16 x 16 cell ends at 100,50 and so begins at 84,34. The glyph need not touch the cell's
    // edges, so only limits are checked.
    EXPECT_GE(b.left, 84);
    EXPECT_LE(b.right, 100);
    EXPECT_GE(b.top, 34);
    EXPECT_LE(b.bottom, 50);

    RECT r = whole();
    FillRect(dc, &r, GetStockObject(WHITE_BRUSH));
    // With TA_UPDATECP the 0,0 given to TextOut is ignored: text starts at the current position
    // and moves it on by its width.
    SetTextAlign(dc, TA_UPDATECP | TA_BASELINE);
    MoveTo(dc, 10, 30);
    TextOut(dc, 0, 0, "ab", 2);
    TextOut(dc, 0, 0, "\x93\xFA", 2);
    // 10, then 16 for two narrow letters and 16 for one wide character. The y of 30 stays.
    EXPECT_EQ(GetCurrentPosition(dc), DWORD(10 + 16 + 16) | DWORD(30) << 16);
    b = inkBounds(whole());
    // A baseline at 30 leaves 14 rows above it and 2 below.
    EXPECT_GE(b.top, 30 - 14);
    EXPECT_LE(b.bottom, 30 + 2);
    EXPECT_GE(b.left, 10);
}

TEST_F(GdiTest, ExtTextOutFillsAndClipsToItsRectangle) {
    SetBkColor(dc, RGB(0, 255, 0));
    RECT r{20, 20, 60, 40};
    // Without text only the rectangle is filled, 40 x 20 pixels.
    ExtTextOut(dc, 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr);
    EXPECT_EQ(count(whole(), 0x00FF00), 40 * 20);
    SetBkMode(dc, TRANSPARENT);
    // Twelve letters run from x 10 to 106, past both sides of the rectangle.
    ExtTextOut(dc, 10, 22, ETO_CLIPPED, &r, "WWWWWWWWWWWW", 12, nullptr);
    RECT b = inkBounds(whole());
    // The green fill is not white and so counts as ink: the bounds are those of the rectangle
    // unless a letter gets out of it.
    EXPECT_EQ(b.left, 20);
    EXPECT_GE(b.top, 20);
    EXPECT_EQ(b.right, 60);
    EXPECT_LE(b.bottom, 40);
    // Advances of its own: each byte's, a double-byte character the sum of two.
    int16_t dx[] = {20, 20, 20, 5};
    r = whole();
    FillRect(dc, &r, GetStockObject(WHITE_BRUSH));
    ExtTextOut(dc, 0, 60, 0, nullptr, "I\x93\xFAI", 4, dx);
    // Looking from x 50 on leaves out the first two characters, which end by x 36.
    b = inkBounds(RECT{50, 60, kWidth, 76});
    EXPECT_GE(b.left, 60);   // the last I at 0 + 20 + 40
    EXPECT_LE(b.right, 68);
}

TEST_F(GdiTest, DrawTextLayout) {
    // Sizes follow from 8 x 16 cells. "one two three" in 80 has room for ten cells: "one two"
    // takes seven, 56 wide, and "three" goes to a second line, so the height is 32. A carriage
    // return and line feed together end one line, and either alone ends one too. The tab moves to
    // column 8, so the b ends at 64 + 8 = 72.
    struct Case {
        const char* name;
        std::string text;
        UINT format;
        int width;   // of the rectangle
        int right;   // after DT_CALCRECT, from left 10
        int height;
    } cases[] = {
        {"single line", "Hello", DT_SINGLELINE, 200, 40, 16},
        {"single line keeps line ends as characters", "a\nb", DT_SINGLELINE, 200, 24, 16},
        {"line ends", "ab\r\ncd\nefg\rh", DT_LEFT, 200, 24, 64},
        {"blank lines count, a final line end does not", "a\n\nb\n", DT_LEFT, 200, 8, 48},
        {"word break at blanks", "one two three", DT_WORDBREAK, 80, 56, 32},
        {"blanks at a break are dropped", "aaaa     bbbb", DT_WORDBREAK, 64, 32, 32},
        {"a word too long stands alone", "abcdefghijkl x", DT_WORDBREAK, 80, 96, 32},
        {"Japanese breaks between characters",
         "\x93\xFA\x96\x7B\x8C\xEA\x82\xCC\x95\xB6\x8F\xCD\x82\xC5\x82\xB7", DT_WORDBREAK, 80, 80,
         32},
        {"ASCII then Japanese", "ab\x93\xFA\x96\x7B", DT_WORDBREAK, 40, 32, 32},
        // 日本語。です at three characters: 日本 / 語。で / す, no line begins with 。
        {"no line begins with a closing mark", "\x93\xFA\x96\x7B\x8C\xEA\x81\x42\x82\xC5\x82\xB7",
         DT_WORDBREAK, 48, 48, 48},
        // 文字. : 文 / 字. rather than 文字 / .
        {"nor with a closing ASCII mark after Japanese", "\x95\xB6\x8E\x9A.", DT_WORDBREAK, 32, 24, 32},
        // あ「いう at two and a half: あ / 「い / う, no line ends with 「
        {"no line ends with an opening mark", "\x82\xA0\x81\x75\x82\xA2\x82\xA4", DT_WORDBREAK, 40,
         32, 48},
        {"prefix", "&File", DT_SINGLELINE, 200, 32, 16},
        {"doubled prefix", "a&&b", DT_SINGLELINE, 200, 24, 16},
        {"no prefix", "&File", DT_SINGLELINE | DT_NOPREFIX, 200, 40, 16},
        {"expanded tab", "a\tb", DT_SINGLELINE | DT_EXPANDTABS, 200, 72, 16},
        {"empty", "", DT_LEFT, 200, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The bottom of 90 is only a starting value; DT_CALCRECT replaces it.
        RECT r{10, 5, int16_t(10 + c.width), 90};
        // A length of -1 means the text runs to its terminating zero. The answer is the height of
        // all lines.
        EXPECT_EQ(DrawText(dc, c.text.c_str(), -1, &r, c.format | DT_CALCRECT), c.height);
        EXPECT_EQ(r.left, 10);
        // The right edge becomes that of the widest line. It can shrink, or grow past the given
        // width when a single word is too long.
        EXPECT_EQ(r.right, 10 + c.right);
        EXPECT_EQ(r.top, 5);
        EXPECT_EQ(r.bottom, 5 + c.height);
        EXPECT_EQ(count(whole(), kWhite), kWidth * kHeight);   // measuring draws nothing
    }
}

TEST_F(GdiTest, DrawTextAlignsInItsRectangle) {
    // The answer is measured from the rectangle's top to the text's bottom. Centred vertically, 16
    // rows in 40 leave 12 above, so the text covers 22 to 38 and the answer is 38 - 10 = 28.
    // Centred across, (100 - 16) / 2 = 42 puts the left edge at 62.
    struct Case {
        const char* name;
        UINT format;
        RECT expected;   // where the two 8 x 16 cells go
        int answer;
    } cases[] = {
        {"left", DT_SINGLELINE, {20, 10, 36, 26}, 16},
        {"centre", DT_SINGLELINE | DT_CENTER, {62, 10, 78, 26}, 16},
        {"right", DT_SINGLELINE | DT_RIGHT, {104, 10, 120, 26}, 16},
        {"vertical centre", DT_SINGLELINE | DT_VCENTER, {20, 22, 36, 38}, 28},
        {"bottom", DT_SINGLELINE | DT_BOTTOM | DT_RIGHT, {104, 34, 120, 50}, 40},
    };
    SetBkColor(dc, RGB(0, 0, 0));   // the cells show whole
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RECT all = whole();
        // inkBounds looks at the whole screen, so the text of the previous case has to go first.
        FillRect(dc, &all, GetStockObject(WHITE_BRUSH));
        RECT r{20, 10, 120, 50};
        EXPECT_EQ(DrawText(dc, "ab", 2, &r, c.format), c.answer);
        RECT b = inkBounds(all);
        EXPECT_EQ(b.left, c.expected.left);
        EXPECT_EQ(b.top, c.expected.top);
        EXPECT_EQ(b.right, c.expected.right);
        EXPECT_EQ(b.bottom, c.expected.bottom);
    }
}

TEST_F(GdiTest, DrawTextUnderlinesThePrefixedCharacterAndClips) {
    SetBkMode(dc, TRANSPARENT);
    RECT r{0, 0, 100, 16};
    DrawText(dc, "a&bc", -1, &r, DT_SINGLELINE);
    // The underline row holds exactly the second cell's width.
    EXPECT_EQ(count(RECT{0, 15, 100, 16}, kBlack), 8);
    // All 8 pixels lie under the b, so its neighbours have no underline, and the & has taken up no
    // cell.
    EXPECT_EQ(count(RECT{8, 15, 16, 16}, kBlack), 8);
    RECT all = whole();
    FillRect(dc, &all, GetStockObject(WHITE_BRUSH));
    DrawText(dc, "a&bc", -1, &r, DT_SINGLELINE | DT_NOPREFIX);
    // Now the & is an ordinary character. The empty row also shows that these letters do not reach
    // row 15 themselves, so the count above was the underline alone.
    EXPECT_EQ(count(RECT{0, 15, 100, 16}, kBlack), 0);

    // Clipped to the rectangle unless DT_NOCLIP.
    FillRect(dc, &all, GetStockObject(WHITE_BRUSH));
    // Four letters need 32 pixels and the rectangle offers 12.
    RECT narrow{0, 20, 12, 36};
    DrawText(dc, "WWWW", -1, &narrow, DT_SINGLELINE);
    EXPECT_LE(inkBounds(all).right, 12);
    DrawText(dc, "WWWW", -1, &narrow, DT_SINGLELINE | DT_NOCLIP);
    // Ink beyond 24 can only come from the fourth letter, whose cell is 24 to 32.
    EXPECT_GT(inkBounds(all).right, 24);
}
