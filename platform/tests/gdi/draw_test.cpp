// Objects, modes and drawing on a small screen.
#include "gdi/raster.h"
#include "gdifixture.h"

using namespace emu::gdi;

// Calls the drawing functions through the fixture's context and checks both their answers and the
// pixels they leave. Every test starts on a white screen with a fresh context, so black counted
// over the whole screen is what the test itself drew. Calls that set state answer the state they
// replace, and the tests chain those answers, so the order of the calls inside a test is part of
// what it checks. Contexts made beside dc are deleted by the test that made them, and the test
// that resets the screen makes dc anew.
TEST_F(GdiTest, StockObjectsAndSelectAnswers) {
    HGDIOBJ black = GetStockObject(BLACK_PEN), white = GetStockObject(WHITE_PEN);
    HGDIOBJ nullPen = GetStockObject(NULL_PEN);
    HGDIOBJ whiteBrush = GetStockObject(WHITE_BRUSH), hollow = GetStockObject(HOLLOW_BRUSH);
    HGDIOBJ font = GetStockObject(SYSTEM_FONT);
    // Two names share one handle here and on the next line, so the list of distinct handles below
    // holds only one of each pair.
    EXPECT_EQ(hollow, GetStockObject(NULL_BRUSH));
    EXPECT_EQ(font, GetStockObject(ANSI_FIXED_FONT));
    std::vector<HGDIOBJ> distinct{black,
                                  white,
                                  nullPen,
                                  whiteBrush,
                                  hollow,
                                  font,
                                  GetStockObject(LTGRAY_BRUSH),
                                  GetStockObject(GRAY_BRUSH),
                                  GetStockObject(DKGRAY_BRUSH),
                                  GetStockObject(BLACK_BRUSH)};
    // Compares each pair once: ten handles give 45 pairs.
    for (size_t i = 0; i < distinct.size(); ++i) {
        EXPECT_NE(distinct[i], 0);
        for (size_t j = 0; j < i; ++j)
            EXPECT_NE(distinct[i], distinct[j]);
    }
    // Numbers without a stock object answer 0.
    EXPECT_EQ(GetStockObject(9), 0);
    EXPECT_EQ(GetStockObject(99), 0);

    // A fresh context holds the black pen, the white brush and the system font.
    EXPECT_EQ(SelectObject(dc, white), black);
    // The answer is the previous object of the same kind: the pen selected just before does not
    // show up here.
    EXPECT_EQ(SelectObject(dc, hollow), whiteBrush);
    EXPECT_EQ(SelectObject(dc, font), font);
    HPEN red = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    // The brush and font selected in between have left the pen slot alone, so the white pen comes
    // back.
    EXPECT_EQ(SelectObject(dc, red), white);
    EXPECT_EQ(SelectObject(dc, 0x1234), 0);    // no object
    EXPECT_EQ(SelectObject(0x1234, red), 0);   // no context
    EXPECT_EQ(SelectObject(dc, dc), 0);        // a context is not selectable

    // Selected objects stay; stock objects are never deleted.
    EXPECT_FALSE(DeleteObject(red));
    // The refused deletion has left red selected and whole. Once black takes its place red can be
    // deleted, and a second deletion fails because the handle is no longer known.
    EXPECT_EQ(SelectObject(dc, black), red);
    EXPECT_TRUE(DeleteObject(red));
    EXPECT_FALSE(DeleteObject(red));
    // Deleting a stock object answers success but does nothing: black is still selected, and can
    // be selected again two lines down.
    EXPECT_TRUE(DeleteObject(black));
    EXPECT_EQ(SelectObject(dc, white), black);
    EXPECT_EQ(SelectObject(dc, black), white);
    // Stock objects are not counted, and red is gone.
    EXPECT_EQ(liveObjectCount(), 1);   // the context
}

TEST_F(GdiTest, ModesAnswerThePreviousValue) {
    EXPECT_EQ(SetTextColor(dc, RGB(1, 2, 3)), RGB(0, 0, 0));
    EXPECT_EQ(GetTextColor(dc), RGB(1, 2, 3));
    EXPECT_EQ(SetBkColor(dc, RGB(4, 5, 6)), RGB(255, 255, 255));
    EXPECT_EQ(GetBkColor(dc), RGB(4, 5, 6));
    EXPECT_EQ(SetBkMode(dc, TRANSPARENT), OPAQUE);
    // An invalid mode answers 0 and leaves the old one in force, as the next line shows. SetROP2
    // does the same below.
    EXPECT_EQ(SetBkMode(dc, 7), 0);
    EXPECT_EQ(GetBkMode(dc), TRANSPARENT);
    EXPECT_EQ(SetROP2(dc, R2_NOT), R2_COPYPEN);
    EXPECT_EQ(SetROP2(dc, 0), 0);
    EXPECT_EQ(GetROP2(dc), R2_NOT);
    EXPECT_EQ(SetTextAlign(dc, TA_RIGHT | TA_BASELINE), TA_LEFT | TA_TOP);
    EXPECT_EQ(MoveTo(dc, 5, 7), 0u);
    // The previous position comes back with x in the low word and y in the high word.
    EXPECT_EQ(MoveTo(dc, -1, 300), DWORD(5) | DWORD(7) << 16);
    // The x of -1 reads as 0xFFFF in its own word and does not spill into y.
    EXPECT_EQ(GetCurrentPosition(dc), DWORD(0xFFFF) | DWORD(300) << 16);

    // Level 1 keeps R2_NOT and the black pen, level 2 the xor mode and the null pen. Going back to
    // level 1 drops level 2 too, which is why the last RestoreDC finds nothing.
    int level = SaveDC(dc);
    EXPECT_EQ(level, 1);
    SetROP2(dc, R2_XORPEN);
    SelectObject(dc, GetStockObject(NULL_PEN));
    EXPECT_EQ(SaveDC(dc), 2);
    EXPECT_TRUE(RestoreDC(dc, level));
    EXPECT_EQ(GetROP2(dc), R2_NOT);
    EXPECT_EQ(SelectObject(dc, GetStockObject(BLACK_PEN)), GetStockObject(BLACK_PEN));
    EXPECT_FALSE(RestoreDC(dc, -1));   // nothing saved any more
}

TEST_F(GdiTest, LineLeavesOutItsEndPoint) {
    MoveTo(dc, 10, 10);
    LineTo(dc, 20, 10);
    // From x 10 to 20 the pixels 10 to 19 are drawn, ten in all.
    EXPECT_EQ(count(RECT{0, 0, kWidth, kHeight}, kBlack), 10);
    EXPECT_EQ(pixel(10, 10), kBlack);
    EXPECT_EQ(pixel(19, 10), kBlack);
    EXPECT_EQ(pixel(20, 10), kWhite);
    // The position moves to the end point although that pixel is not drawn, so a following LineTo
    // starts there and no joint is drawn twice.
    EXPECT_EQ(GetCurrentPosition(dc), DWORD(20) | DWORD(10) << 16);
    // A diagonal, then a polyline that closes a square.
    MoveTo(dc, 30, 30);
    LineTo(dc, 40, 40);
    EXPECT_EQ(pixel(35, 35), kBlack);
    EXPECT_EQ(pixel(40, 40), kWhite);
    POINT square[] = {{50, 50}, {60, 50}, {60, 60}, {50, 60}, {50, 50}};
    Polyline(dc, square, 5);
    // Each side draws 10 pixels and leaves its last corner to the next side: 4 x 10 = 40. The
    // rectangle ends at 61 because its right and bottom edges are not counted.
    EXPECT_EQ(count(RECT{50, 50, 61, 61}, kBlack), 40);
}

TEST_F(GdiTest, InvertingLineTwiceRestoresTheScreen) {
    RECT left{0, 0, 80, 100};
    // A grey area and text give the lines more than plain white to cross, so restoring must bring
    // back differing pixels.
    FillRect(dc, &left, GetStockObject(DKGRAY_BRUSH));
    TextOut(dc, 4, 40, "Abc \x8A\xBF", 6);
    std::vector<uint32_t> before = screen();
    SetROP2(dc, R2_NOT);
    // Tries a thin and a wide pen. Both passes must touch exactly the same pixels the same number
    // of times, or some stay inverted.
    for (HPEN pen : {GetStockObject(BLACK_PEN), CreatePen(PS_SOLID, 3, RGB(9, 9, 9))}) {
        HPEN old = SelectObject(dc, pen);
        for (int pass = 0; pass < 2; ++pass) {
            MoveTo(dc, 70, 0);
            LineTo(dc, 90, 99);
            LineTo(dc, 5, 50);
            // The first pass must leave a mark, or lines that draw nothing would pass the test.
            if (pass == 0) {
                EXPECT_NE(screen(), before);
            }
        }
        EXPECT_EQ(screen(), before);
        SelectObject(dc, old);
    }
}

TEST_F(GdiTest, PartlyCoveredContextDrawsOnlyItsVisiblePart) {
    // A window at 20,10 of 100 x 60 with another window over its right half.
    HDC win = createDisplayDC();
    Region visible(RECT{20, 10, 120, 70});
    // Leaves an L shape: x 20 to 70 over the full height, and x 70 to 120 only from y 40 down.
    visible.subtract(RECT{70, 0, 160, 40});
    // The region is in screen coordinates, while drawing on win counts from its origin: client 0,0
    // is screen 20,10.
    setDCGeometry(win, POINT{20, 10}, visible);
    RECT client{0, 0, 100, 60};
    FillRect(win, &client, GetStockObject(BLACK_BRUSH));
    Region hidden(whole());
    hidden.subtract(visible);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            ASSERT_EQ(pixel(x, y), visible.contains(x, y) ? kBlack : kWhite) << x << "," << y;
        }
    }
    // Every kind of output keeps to it too.
    FillRect(win, &client, GetStockObject(WHITE_BRUSH));
    // The rectangle and the line below reach past the client area on purpose, so clipping is
    // tested at the window's edges as well as under the cover.
    Rectangle(win, -5, -5, 105, 65);
    MoveTo(win, -20, 15);
    LineTo(win, 140, 15);
    // The text lands on screen x 60 to 108 and y 30 to 46, so it crosses both edges of the
    // covering window.
    TextOut(win, 40, 20, "\x93\xFA\x96\x7B\x8C\xEA", 6);
    SetPixel(win, 60, 5, RGB(0, 0, 0));
    PatBlt(win, 0, 45, 100, 5, BLACKNESS);
    RECT inv{0, 52, 100, 56};
    InvertRect(win, &inv);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            if (!visible.contains(x, y)) {
                ASSERT_EQ(pixel(x, y), kWhite) << x << "," << y;
            }
        }
    }
    EXPECT_EQ(pixel(20 + 10, 10 + 15), kBlack);   // the line where visible
    EXPECT_EQ(pixel(20 + 60, 10 + 5), kWhite);    // under the covering window
    // Client 60,5 is screen 80,15, under the cover: reading there gives no colour at all, not that
    // of the window on top.
    EXPECT_EQ(GetPixel(win, 60, 5), CLR_INVALID);
    EXPECT_EQ(GetPixel(win, 10, 15), RGB(0, 0, 0));
    deleteDisplayDC(win);
}

TEST_F(GdiTest, PrivateContextKeepsItsSelectionsWhenMoved) {
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    SelectObject(dc, pen);
    SetROP2(dc, R2_XORPEN);
    SetTextColor(dc, RGB(0, 0, 255));
    SetBkMode(dc, TRANSPARENT);
    MoveTo(dc, 3, 4);
    // Only the origin and the visible region change; the mode, colour, position and pen set above
    // must survive.
    setDCGeometry(dc, POINT{10, 10}, Region(RECT{10, 10, 60, 60}));
    EXPECT_EQ(GetROP2(dc), R2_XORPEN);
    EXPECT_EQ(GetTextColor(dc), RGB(0, 0, 255));
    EXPECT_EQ(GetBkMode(dc), TRANSPARENT);
    EXPECT_EQ(GetCurrentPosition(dc), DWORD(3) | DWORD(4) << 16);
    LineTo(dc, 3, 10);   // the red pen, xor over white, at the new origin
    // Client 3,5 is now screen 13,15. Red 0xFF0000 xor white 0xFFFFFF gives 0x00FFFF.
    EXPECT_EQ(pixel(13, 15), 0x00FFFF);
    // A common context handed out again starts from the defaults.
    resetDCState(dc);
    EXPECT_EQ(GetROP2(dc), R2_COPYPEN);
    EXPECT_EQ(GetTextColor(dc), RGB(0, 0, 0));
    EXPECT_EQ(GetBkMode(dc), OPAQUE);
    // The answer shows that the reset has put the black pen back, which frees the red one for
    // deletion.
    EXPECT_EQ(SelectObject(dc, GetStockObject(WHITE_PEN)), GetStockObject(BLACK_PEN));
    EXPECT_TRUE(DeleteObject(pen));   // no longer selected anywhere
}

TEST_F(GdiTest, RectanglesAndBlocks) {
    // Outline with the pen, inside with the brush.
    SelectObject(dc, GetStockObject(GRAY_BRUSH));
    Rectangle(dc, 10, 10, 20, 16);
    // The right and bottom edges are left out, so the outline is 10 x 6: two rows of 10 and two
    // sides of 4.
    EXPECT_EQ(count(RECT{10, 10, 20, 16}, kBlack), 2 * 10 + 2 * 4);
    EXPECT_EQ(count(RECT{11, 11, 19, 15}, 0x808080), 8 * 4);
    EXPECT_EQ(pixel(20, 10), kWhite);
    // Without a pen the inside reaches one pixel less.
    SelectObject(dc, GetStockObject(NULL_PEN));
    Rectangle(dc, 30, 30, 40, 40);
    // 9 x 9 pixels: the last row and column stay white.
    EXPECT_EQ(count(RECT{30, 30, 40, 40}, 0x808080), 81);

    RECT r{50, 50, 60, 55};
    FrameRect(dc, &r, GetStockObject(BLACK_BRUSH));
    EXPECT_EQ(count(r, kBlack), 2 * 10 + 2 * 3);
    // A system colour index + 1 stands for its colour.
    FillRect(dc, &r, HBRUSH(COLOR_ACTIVECAPTION + 1));
    EXPECT_EQ(count(r, 0x000080), 50);
    InvertRect(dc, &r);
    // 0x000080 with every bit turned over is 0xFFFF7F.
    EXPECT_EQ(count(r, 0xFFFF7F), 50);
    SelectObject(dc, GetStockObject(WHITE_BRUSH));
    // Starting at 60 and running 10 left covers x 50 to 59, the same block as r. Xor with the
    // white brush inverts it back to 0x000080.
    PatBlt(dc, 60, 50, -10, 5, PATINVERT);   // a negative width runs left
    EXPECT_EQ(count(r, 0x000080), 50);
    PatBlt(dc, 50, 50, 10, 5, WHITENESS);
    EXPECT_EQ(count(r, kWhite), 50);

    // BitBlt onto an overlapping place copies the block intact.
    for (int x = 0; x < 8; ++x)
        SetPixel(dc, 100 + x, 20, RGB(0, 0, uint8_t(x * 30)));
    // Source 100 to 107 and target 103 to 110 share five pixels. A plain copy from left to right
    // would overwrite 103 before reading it and repeat the first three values.
    BitBlt(dc, 103, 20, 8, 1, dc, 100, 20, SRCCOPY);
    for (int x = 0; x < 8; ++x)
        EXPECT_EQ(pixel(103 + x, 20), uint32_t(x * 30)) << x;
    BitBlt(dc, 103, 20, 8, 1, dc, 103, 20, SRCINVERT);   // x xor x
    for (int x = 0; x < 8; ++x)
        EXPECT_EQ(pixel(103 + x, 20), kBlack) << x;
}

TEST_F(GdiTest, ScreenMetricsFollowTheScreen) {
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), kWidth);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), kHeight);
    // The full-screen client height is what remains below a caption.
    EXPECT_EQ(GetSystemMetrics(SM_CYFULLSCREEN), kHeight - GetSystemMetrics(SM_CYCAPTION));
    EXPECT_EQ(GetDeviceCaps(dc, HORZRES), kWidth);
    EXPECT_EQ(GetDeviceCaps(dc, VERTRES), kHeight);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 96);
    // An unknown context answers 0.
    EXPECT_EQ(GetDeviceCaps(0x1234, HORZRES), 0);
    // A fresh screen shows the desktop colour.
    resetGdi(kWidth, kHeight);
    // toPixel is needed because a colour value keeps red in its lowest byte and a screen pixel
    // keeps blue there.
    EXPECT_EQ(pixel(0, 0), toPixel(GetSysColor(COLOR_BACKGROUND)));
    EXPECT_EQ(GetSysColor(COLOR_BTNSHADOW), RGB(128, 128, 128));
    EXPECT_EQ(GetSysColor(COLOR_ACTIVECAPTION), RGB(0, 0, 128));
    EXPECT_FALSE(isDisplayDC(dc));   // the old desktop's contexts are gone
    // TearDown deletes dc, so it needs a live context again.
    dc = createDisplayDC();
}

TEST_F(GdiTest, FocusRectangleIsDottedAndTakenAwayByDrawingItAgain) {
    std::vector<uint32_t> before = screen();
    RECT r{10, 10, 20, 16};
    DrawFocusRect(dc, &r);
    EXPECT_EQ(pixel(10, 10), kBlack);   // every other pixel of the outline
    EXPECT_EQ(pixel(11, 10), kWhite);
    EXPECT_EQ(pixel(12, 15), kBlack);
    EXPECT_EQ(pixel(15, 12), kWhite);   // inside stays as it was
    // Five dots in each row of 10 and two in each side of 4 between the rows.
    EXPECT_EQ(count(RECT{0, 0, kWidth, kHeight}, kBlack), 5 + 5 + 2 + 2);
    // The second call must hit the same dots to turn them back.
    DrawFocusRect(dc, &r);
    EXPECT_EQ(screen(), before);
}
