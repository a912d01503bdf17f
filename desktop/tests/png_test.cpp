// Snapshots: the same drawing gives the same bytes, and two small goldens
// (shapes, Japanese text) hold the look byte for byte. A change of look
// rewrites them knowingly: SWIVEL_UPDATE_GOLDEN=1 writes them anew.
#include "frontend/png.h"

#include <gtest/gtest.h>

#include "gdi/dc.h"
#include "golden.h"

namespace {

using emu::gdi::Region;

class Snapshot : public ::testing::Test {
protected:
    void SetUp() override {
        emu::gdi::resetGdi(96, 48);
        dc = emu::gdi::createDisplayDC();
        emu::gdi::setDCGeometry(dc, POINT{0, 0}, Region(RECT{0, 0, 96, 48}));
    }
    void TearDown() override { emu::gdi::deleteDisplayDC(dc); }

    std::vector<uint8_t> shot(const RECT* area = nullptr,
                              const frontend::Overlay* pointer = nullptr) {
        std::vector<uint8_t> png;
        std::string why;
        EXPECT_TRUE(frontend::snapshotPng(area, pointer, &png, &why)) << why;
        return png;
    }

    void drawShapes() {
        RECT r{4, 4, 92, 44};
        FillRect(dc, &r, HBRUSH(COLOR_BTNFACE + 1));
        SelectObject(dc, GetStockObject(WHITE_BRUSH));
        Rectangle(dc, 8, 8, 40, 40);
        HPEN dotted = CreatePen(PS_DOT, 1, RGB(0, 0, 128));
        SelectObject(dc, dotted);
        MoveTo(dc, 44, 8);
        LineTo(dc, 88, 40);
        SelectObject(dc, GetStockObject(BLACK_PEN));
        DeleteObject(dotted);
        SetBkMode(dc, TRANSPARENT);
        TextOut(dc, 44, 24, "&Ok", 3);
    }

    static void expectGolden(const std::string& name, const std::vector<uint8_t>& png) {
        ::expectGolden(png, name);
    }

    HDC dc = 0;
};

TEST_F(Snapshot, SameDrawingSameBytes) {
    drawShapes();
    std::vector<uint8_t> first = shot();
    ASSERT_GT(first.size(), 8u);
    EXPECT_EQ(std::string(first.begin() + 1, first.begin() + 4), "PNG");
    emu::gdi::deleteDisplayDC(dc);
    SetUp();
    drawShapes();
    EXPECT_EQ(shot(), first);
    SetPixel(dc, 0, 0, RGB(1, 0, 0));
    EXPECT_NE(shot(), first);
}

TEST_F(Snapshot, GoldenShapes) {
    drawShapes();
    expectGolden("shapes.png", shot());
}

TEST_F(Snapshot, GoldenJapaneseText) {
    RECT r{0, 0, 96, 48};
    FillRect(dc, &r, GetStockObject(WHITE_BRUSH));
    // "日本語のｶﾅ" and "表示" (5C trail byte), wrapped in the rectangle.
    const char text[] = "\x93\xFA\x96\x7B\x8C\xEA\x82\xCC\xB6\xC5 \x95\x5C\x8E\xA6";
    RECT box{4, 4, 92, 44};
    DrawText(dc, text, -1, &box, DT_WORDBREAK | DT_CENTER);
    expectGolden("japanese.png", shot());
}

TEST_F(Snapshot, AreaAndPointer) {
    RECT r{0, 0, 96, 48};
    FillRect(dc, &r, GetStockObject(WHITE_BRUSH));
    std::vector<uint8_t> white = shot(&r);
    // A 3 x 3 picture: black centre, inverting ring but one transparent corner.
    std::vector<uint32_t> arrow(9, 0x01000000);   // inverting
    arrow[4] = 0xFF000000;
    arrow[0] = 0;
    frontend::Overlay pointer{emu::CursorPicture{3, 3, 1, 1, arrow.data()}, POINT{10, 10}};
    RECT area{8, 8, 12, 12};
    std::vector<uint8_t> with = shot(&area, &pointer);
    EXPECT_NE(with, shot(&area));
    // The screen itself is untouched by the pointer.
    EXPECT_EQ(shot(&r), white);
    // The same pixels drawn by hand give the same bytes.
    std::vector<uint32_t> expected(16, 0xFFFFFF);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            if (x || y) expected[(y + 1) * 4 + (x + 1)] = 0;
    std::vector<uint8_t> png;
    ASSERT_TRUE(frontend::encodePng(expected.data(), 4, 4, &png));
    EXPECT_EQ(with, png);

    std::string why;
    RECT outside{200, 200, 210, 210};
    EXPECT_FALSE(frontend::snapshotPng(&outside, nullptr, &png, &why));
    EXPECT_FALSE(why.empty());
}

}   // namespace
