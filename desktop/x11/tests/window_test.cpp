// The X window shows the emulated screen, scaled, after every change, while
// only the changed areas are put on it. Runs on a display (with-xvfb.sh).
#include <gtest/gtest.h>
// After gtest: Xlib's macros (None) would clash with its names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdlib>
#include <filesystem>

#include "frontend.h"
#include "memo/memo.h"

namespace {

namespace fs = std::filesystem;

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "swivel-x11.XXXXXX").string();
        ASSERT_TRUE(mkdtemp(tmpl.data()));
        root = tmpl;
        emu::DesktopConfig cfg;
        cfg.root = root;
        ASSERT_TRUE(emu::bootDesktop(cfg));
        emu::registerProgram("C:\\APPS\\MEMO.EXE", memo::WinMain);
        program = emu::startProgram("C:\\APPS\\MEMO.EXE");
        ASSERT_NE(program, 0);
        emu::runUntilIdle();
        x11::Options opt;
        opt.scale = 2;
        std::string why;
        ASSERT_TRUE(window.open(opt, &why)) << why;
        window.pump(0);
    }
    void TearDown() override {
        emu::shutdownDesktop();
        std::error_code ec;
        fs::remove_all(root, ec);
    }

    // Pixels of the window that differ from the screen scaled by two.
    int differences() {
        XSync(window.display(), False);
        emu::ScreenSize s = emu::screenSize();
        XImage* im = XGetImage(window.display(), window.window(), 0, 0, s.width * 2, s.height * 2,
                               AllPlanes, ZPixmap);
        if (!im) return -1;
        const uint32_t* screen = emu::screenPixels();
        int n = 0;
        for (int y = 0; y < s.height * 2; ++y)
            for (int x = 0; x < s.width * 2; ++x)
                n += (XGetPixel(im, x, y) & 0xFFFFFF) != screen[(y / 2) * s.width + x / 2];
        XDestroyImage(im);
        return n;
    }

    std::string root;
    HINSTANCE program = 0;
    x11::Frontend window;
};

TEST_F(WindowTest, TheWindowFollowsTheScreenByItsChangedAreas) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display";
    EXPECT_EQ(differences(), 0);
    const uint64_t before = window.pixelsPainted();
    emu::keyDown('A');
    emu::keyUp('A');
    window.pump(0);
    EXPECT_EQ(differences(), 0);
    emu::ScreenSize s = emu::screenSize();
    const uint64_t painted = window.pixelsPainted() - before;
    EXPECT_GT(painted, 0u);
    // MEMO redraws its client area; the rest of the screen is not put again.
    EXPECT_LT(painted, uint64_t(s.width) * s.height / 4);
}

// MEMO's window drawn again whole with the pixels it had sends nothing; a
// letter typed sends about its own cell and the caret's, not MEMO's rows.
TEST_F(WindowTest, OnlyPixelsThatDifferAreSent) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display";
    emu::keyDown('A');
    emu::keyUp('A');
    window.pump(0);
    const HWND memo = emu::topLevelWindows(program)[0];
    uint64_t before = window.pixelsPainted();
    InvalidateRect(memo, nullptr, TRUE);
    window.pump(0);
    EXPECT_EQ(window.pixelsPainted() - before, 0u);
    EXPECT_EQ(differences(), 0);

    before = window.pixelsPainted();
    emu::keyDown('B');
    emu::keyUp('B');
    window.pump(0);
    const uint64_t painted = window.pixelsPainted() - before;
    EXPECT_GT(painted, 0u);
    EXPECT_LE(painted, 2u * 16 * 16);   // a character cell and the caret's old and new place
    EXPECT_EQ(differences(), 0);
}

// Whatever is drawn, however areas overlap, the window ends equal to the
// screen: typing, deleting, new lines, the window moved over the desktop.
TEST_F(WindowTest, TheWindowStaysEqualToTheScreen) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display";
    const HWND memo = emu::topLevelWindows(program)[0];
    const WORD keys[] = {'Q', 'W', VK_RETURN, 'E', VK_BACK, VK_BACK, 'R', VK_LEFT, 'T', VK_RETURN, VK_BACK};
    int step = 0;
    for (WORD k : keys) {
        emu::keyDown(k);
        emu::keyUp(k);
        if (++step % 3 == 0) MoveWindow(memo, 10 * step, 5 * step, 300 + 7 * step, 200, TRUE);
        window.pump(0);
        ASSERT_EQ(differences(), 0) << "after key " << step;
    }
}

}  // namespace
