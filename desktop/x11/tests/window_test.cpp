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
        ASSERT_NE(emu::startProgram("C:\\APPS\\MEMO.EXE"), 0);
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

}  // namespace
