// A desktop per test and the framework's test program FWTEST.EXE: its
// application makes the main window the test gives it. A second program,
// OTHER.EXE, counts the characters typed into its window, to show that
// it runs while FWTEST.EXE is inside a modal loop.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/app.h"
#include "framework/frame.h"
#include "platform/driver.h"
#include "testsupport/input.h"
#include "testsupport/program.h"
#include "testsupport/tempdesk.h"

namespace fwtest {

// What the test's windows heard, in order, in words.
inline std::vector<std::string>& heard() {
    static std::vector<std::string> h;
    return h;
}

using MainMaker = std::function<void(TApplication&)>;
inline MainMaker& mainMaker() {
    static MainMaker m;
    return m;
}

class TestApp : public TApplication {
public:
    using TApplication::TApplication;
    void InitMainWindow() override {
        if (mainMaker()) mainMaker()(*this);
        else TApplication::InitMainWindow();
    }
};

inline int fwMain(HINSTANCE hi, HINSTANCE hp, LPSTR cmd, int show) {
    TestApp app("FwTest", hi, hp, cmd, show);
    return app.Run();
}

inline int& otherChars() {
    static int n = 0;
    return n;
}
inline LRESULT otherProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == WM_CHAR) {
        ++otherChars();
        return 0;
    }
    if (m == WM_DESTROY) PostQuitMessage(0);
    return DefWindowProc(h, m, w, l);
}
inline int otherMain(HINSTANCE hi, HINSTANCE, LPSTR, int) {
    testsupport::addClass(hi, otherProc, "Other");
    HWND w = CreateWindow("Other", "Other", WS_OVERLAPPEDWINDOW, 400, 300, 300, 200, 0, 0, hi, nullptr);
    ShowWindow(w, SW_SHOWNORMAL);
    return testsupport::messageLoop();
}

class FwDesk : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = testsupport::bootTempDesktop("fwtest");
        ASSERT_FALSE(root_.empty());
        heard().clear();
        mainMaker() = nullptr;
        otherChars() = 0;
        emu::registerProgram("C:\\APPS\\FWTEST.EXE", fwMain);
        emu::registerProgram("C:\\APPS\\OTHER.EXE", otherMain);
    }
    void TearDown() override {
        testsupport::shutdownTempDesktop(root_);
        mainMaker() = nullptr;
    }

    // Starts FWTEST.EXE with the main window the maker sets, and runs until idle.
    HINSTANCE start(MainMaker maker, int cmdShow = SW_SHOWNORMAL) {
        mainMaker() = std::move(maker);
        app_ = emu::startProgram("C:\\APPS\\FWTEST.EXE", "", cmdShow);
        emu::runUntilIdle();
        return app_;
    }

    static POINT screenOf(HWND h, int x, int y) { return testsupport::screenOf(h, x, y); }
    static void click(HWND h, int x, int y) { testsupport::click(h, x, y); }
    static void key(WORD vk) { testsupport::key(vk); }
    // A key pressed while another is held (Alt+F4, Shift+Tab).
    static void chord(WORD held, WORD vk) { testsupport::chord(held, vk); }
    // Types the text's characters with the keys that make them.
    static void type(const std::string& text) { ASSERT_TRUE(testsupport::typeText(text)) << text; }
    static std::string textOf(HWND h) { return testsupport::windowText(h); }

    std::string root_;
    HINSTANCE app_ = 0;
};

}  // namespace fwtest
