// A fresh screen and one context covering it, for the GDI tests.
#pragma once
#include <gtest/gtest.h>

#include "gdi/dc.h"
#include "platform/win.h"

// Sets up a white 160 x 100 screen and a context that may draw on all of it, and reads results
// straight from the screen's pixels, so that checks do not depend on GetPixel or on clipping.
// SetUp resets first and creates dc afterwards, because a reset does away with the contexts made
// before it.
class GdiTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 160;
    static constexpr int kHeight = 100;

    void SetUp() override {
        emu::gdi::resetGdi(kWidth, kHeight);
        dc = emu::gdi::createDisplayDC();
        emu::gdi::setDCGeometry(dc, POINT{0, 0}, emu::gdi::Region(whole()));
        RECT r = whole();
        FillRect(dc, &r, GetStockObject(WHITE_BRUSH));
    }
    void TearDown() override { emu::gdi::deleteDisplayDC(dc); }

    static RECT whole() { return RECT{0, 0, kWidth, kHeight}; }
    static uint32_t pixel(int x, int y) {
        return emu::gdi::screenPixels()[y * emu::gdi::screenWidth() + x];
    }
    static std::vector<uint32_t> screen() {
        const uint32_t* p = emu::gdi::screenPixels();
        return std::vector<uint32_t>(p, p + emu::gdi::screenWidth() * emu::gdi::screenHeight());
    }
    // Pixels of a colour inside a screen rectangle.
    static int count(RECT r, uint32_t colour) {
        // Right and bottom are not counted. There is no bounds check, so r must lie on the screen.
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                n += pixel(x, y) == colour;
        return n;
    }

    HDC dc = 0;
};

// Screen pixels are 0xRRGGBB, the reverse of the byte order RGB() makes.
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kBlack = 0x000000;
