// The slot for a class's own data: released with the window, however the
// window goes, and only once.
#include "userdesk.h"

using namespace usertest;

namespace {

struct Released {
    HWND hwnd;
    void* data;
    bool windowLeft;   // IsWindow(hwnd) when release ran
    size_t destroysSeen;   // WM_DESTROY the window had received by then
};

std::vector<Released>& released() {
    static std::vector<Released> r;
    return r;
}

size_t destroysOf(HWND h) {
    size_t n = 0;
    for (const Seen& s : seen())
        if (s.hwnd == h && s.msg == WM_DESTROY) ++n;
    return n;
}

void record(HWND h, void* data) {
    released().push_back(Released{h, data, IsWindow(h) != 0, destroysOf(h)});
}

LRESULT refuseDestroy(int code, WPARAM, LPARAM) { return code == HCBT_DESTROYWND ? 1 : 0; }

class WindowData : public Desk {
protected:
    void SetUp() override {
        Desk::SetUp();
        released().clear();
    }
};

TEST_F(WindowData, IsReleasedOnceAfterWmDestroy) {
    HINSTANCE e = startEcho();
    HWND h = mainWindow(e);
    int a = 0;
    ASSERT_TRUE(SetWindowData(h, &a, record));
    EXPECT_EQ(GetWindowData(h), &a);
    DestroyWindow(h);
    ASSERT_EQ(released().size(), 1u);
    EXPECT_EQ(released()[0].hwnd, h);
    EXPECT_EQ(released()[0].data, &a);
    EXPECT_FALSE(released()[0].windowLeft);
    EXPECT_EQ(released()[0].destroysSeen, 1u) << "after WM_DESTROY";
    EXPECT_EQ(GetWindowData(h), nullptr);
    emu::runUntilIdle();
    EXPECT_EQ(released().size(), 1u);
}

TEST_F(WindowData, SettingAgainReleasesThePreviousData) {
    HWND h = mainWindow(startEcho());
    int a = 0, b = 0;
    SetWindowData(h, &a, record);
    SetWindowData(h, &a, record);   // the same data stays
    EXPECT_TRUE(released().empty());
    SetWindowData(h, &b, record);
    ASSERT_EQ(released().size(), 1u);
    EXPECT_EQ(released()[0].data, &a);
    EXPECT_TRUE(released()[0].windowLeft) << "the window stays";
    SetWindowData(h, nullptr, nullptr);
    ASSERT_EQ(released().size(), 2u);
    EXPECT_EQ(released()[1].data, &b);
    DestroyWindow(h);
    EXPECT_EQ(released().size(), 2u) << "nothing left to release";
    EXPECT_FALSE(SetWindowData(h, &a, record));
    EXPECT_EQ(GetWindowData(h), nullptr);
}

// A program ended while a hook refuses every destruction: its windows are
// freed without WM_DESTROY, and their data is released all the same.
TEST_F(WindowData, IsReleasedWhenTheWindowIsFreedWithoutMessages) {
    HINSTANCE e = startEcho();
    HWND h = mainWindow(e);
    HWND child = CreateWindow("Echo", "", WS_CHILD | WS_VISIBLE, 0, 0, 5, 5, h, 1, e, nullptr);
    int a = 0, b = 0;
    SetWindowData(h, &a, record);
    SetWindowData(child, &b, record);
    HHOOK hook = SetWindowsHookEx(WH_CBT, refuseDestroy, 0, 0);
    emu::closeProgram(e);
    UnhookWindowsHookEx(hook);
    EXPECT_FALSE(emu::programRunning(e));
    EXPECT_FALSE(IsWindow(h));
    ASSERT_EQ(released().size(), 2u);
    EXPECT_EQ(released()[0].data, &b) << "children first";
    EXPECT_EQ(released()[1].data, &a);
    for (const Released& r : released()) {
        EXPECT_FALSE(r.windowLeft);
        EXPECT_EQ(r.destroysSeen, 0u);
    }
}

TEST_F(WindowData, IsReleasedWhenTheDesktopShutsDown) {
    // A window of the driver's own outlives every program.
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "Plain";
    RegisterClass(&wc);
    HWND h = CreateWindow("Plain", "", 0, 0, 0, 10, 10, 0, 0, 0, nullptr);
    int a = 0;
    SetWindowData(h, &a, record);
    emu::shutdownDesktop();
    ASSERT_EQ(released().size(), 1u);
    EXPECT_EQ(released()[0].hwnd, h);
}

}  // namespace
