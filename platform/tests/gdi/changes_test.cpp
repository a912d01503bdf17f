// The screen's changed areas: every pixel a drawing call changes lies in a
// rectangle the front end is told of, and little else does.
#include <functional>

#include "gdi/raster.h"
#include "gdifixture.h"
#include "platform/driver.h"

using namespace emu::gdi;

namespace {

// Takes a snapshot of the screen before and after a drawing call and holds the pixels that differ
// against the rectangles emu::takeScreenChanges() hands out. Taking the changes also empties the
// list, so the drawing tests first take and drop what the fixture's own white fill left there.
// Coverage is checked pixel by pixel, and the summed area is held under a limit, so that reporting
// the whole screen for a small drawing fails as well.
bool inside(const std::vector<RECT>& rects, int x, int y) {
    for (const RECT& r : rects)
        if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return true;
    return false;
}

// Overlapping rectangles count twice, so the sum is never below the area really covered.
long area(const std::vector<RECT>& rects) {
    long a = 0;
    for (const RECT& r : rects) a += long(r.right - r.left) * (r.bottom - r.top);
    return a;
}

}  // namespace

TEST_F(GdiTest, ABootReportsTheWholeScreenOnceThenNothing) {
    resetGdi(kWidth, kHeight);
    std::vector<RECT> first = emu::takeScreenChanges();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].right, kWidth);
    EXPECT_EQ(first[0].bottom, kHeight);
    EXPECT_TRUE(emu::takeScreenChanges().empty());
}

TEST_F(GdiTest, EveryChangedPixelIsReportedAndSmallDrawingsStaySmall) {
    // A second context on the same screen, used as the source of the BitBlt case.
    HDC copy = createDisplayDC();
    setDCGeometry(copy, POINT{0, 0}, Region(whole()));
    struct Case {
        const char* what;
        std::function<void()> draw;
        long maxArea;   // a drawing this small is not reported as the screen
    };
    // The order matters: BitBlt copies from 10,10, where the FillRect case has left black, onto
    // white. Run alone it would copy white onto white and change nothing. The LineTo limit is the
    // box from 5,60 to 60,90 with both ends counted, 56 x 31.
    const Case cases[] = {
        {"FillRect", [&] { RECT r{10, 10, 20, 15}; FillRect(dc, &r, GetStockObject(BLACK_BRUSH)); }, 50},
        {"SetPixel", [&] { SetPixel(dc, 70, 80, RGB(255, 0, 0)); }, 1},
        {"LineTo", [&] { MoveTo(dc, 5, 90); LineTo(dc, 60, 60); }, 56 * 31},
        {"TextOut", [&] { TextOut(dc, 30, 40, "Ab", 2); }, 16 * 16 * 2},
        {"PatBlt", [&] { PatBlt(dc, 100, 0, 8, 8, DSTINVERT); }, 64},
        {"BitBlt", [&] { BitBlt(dc, 120, 50, 20, 10, copy, 10, 10, SRCCOPY); }, 200},
        {"Rectangle", [&] { Rectangle(dc, 130, 70, 150, 95); }, 20 * 25},
    };
    emu::takeScreenChanges();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint32_t> before = screen();
        c.draw();
        std::vector<uint32_t> after = screen();
        std::vector<RECT> changes = emu::takeScreenChanges();
        int changed = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                if (before[y * kWidth + x] == after[y * kWidth + x]) continue;
                ++changed;
                EXPECT_TRUE(inside(changes, x, y)) << x << "," << y;
            }
        // Without this, a call that drew nothing would pass the loop above.
        EXPECT_GT(changed, 0);
        EXPECT_LE(area(changes), c.maxArea);
        EXPECT_TRUE(emu::takeScreenChanges().empty());
    }
    deleteDisplayDC(copy);
}

TEST_F(GdiTest, ManyScatteredChangesMergeIntoTheirBounds) {
    emu::takeScreenChanges();
    // The steps of 37 and 11 put the 40 pixels in 40 different columns.
    for (int i = 0; i < 40; ++i) SetPixel(dc, (i * 37) % kWidth, (i * 11) % kHeight, RGB(0, 0, 0));
    std::vector<RECT> changes = emu::takeScreenChanges();
    // One rectangle for each pixel would make 40, so some must have been joined.
    EXPECT_LE(changes.size(), 16u);
    for (int i = 0; i < 40; ++i)
        EXPECT_TRUE(inside(changes, (i * 37) % kWidth, (i * 11) % kHeight)) << i;
}
