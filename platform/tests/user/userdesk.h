// A desktop per test, and a small program that logs what its window receives.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/driver.h"

namespace usertest {

struct Seen {
    HWND hwnd;
    UINT msg;
    WPARAM wParam;
    uint32_t lParam;
    DWORD time;
    HTASK task;   // the task the procedure ran in
};

// Every message the echo windows' procedure receives (all tasks).
inline std::vector<Seen>& seen() {
    static std::vector<Seen> s;
    return s;
}

inline std::vector<Seen> seenOf(UINT lo, UINT hi) {
    std::vector<Seen> out;
    for (const Seen& s : seen())
        if (s.msg >= lo && s.msg <= hi) out.push_back(s);
    return out;
}

inline LRESULT echoProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    seen().push_back(Seen{h, m, w, static_cast<uint32_t>(l), GetMessageTime(), GetCurrentTask()});
    if (m == WM_DESTROY && !GetParent(h)) PostQuitMessage(7);
    return DefWindowProc(h, m, w, l);
}

// WinMain of the echo program: one visible top-level window, the usual loop.
inline int echoMain(HINSTANCE hi, HINSTANCE prev, LPSTR, int show) {
    if (!prev) {
        WNDCLASS wc{};
        wc.lpfnWndProc = echoProc;
        wc.hInstance = hi;
        wc.lpszClassName = "Echo";
        RegisterClass(&wc);
    }
    HWND h = CreateWindow("Echo", "Echo", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, 0, 0, hi, nullptr);
    ShowWindow(h, show);
    MSG m;
    while (GetMessage(&m, 0, 0, 0)) {
        TranslateMessage(&m);
        DispatchMessage(&m);
    }
    return m.wParam;
}

// The one small top-level window of a program, of a class of its own.
inline HWND smallWindow(HINSTANCE hi, WNDPROC proc, const char* cls, const char* title,
                        DWORD style) {
    WNDCLASS wc{};
    wc.lpfnWndProc = proc;
    wc.lpszClassName = cls;
    RegisterClass(&wc);
    return CreateWindow(cls, title, style, 0, 0, 10, 10, 0, 0, hi, nullptr);
}

class Desk : public ::testing::Test {
protected:
    void SetUp() override { boot(emu::Layout::jp106); }
    void TearDown() override {
        emu::shutdownDesktop();
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    void boot(emu::Layout layout) {
        emu::shutdownDesktop();
        seen().clear();
        if (root_.empty()) {
            const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
            root_ = (std::filesystem::temp_directory_path() /
                     ("swivwin-" + std::string(info->test_suite_name()) + "-" + info->name()))
                        .string();
        }
        emu::DesktopConfig c;
        c.root = root_;
        c.layout = layout;
        ASSERT_TRUE(emu::bootDesktop(c));
        emu::registerProgram("C:\\APPS\\ECHO.EXE", echoMain);
    }
    HINSTANCE startEcho() { return emu::startProgram("C:\\APPS\\ECHO.EXE"); }
    HWND mainWindow(HINSTANCE h) {
        auto w = emu::topLevelWindows(h);
        return w.empty() ? 0 : w.front();
    }
    std::string root_;
};

}  // namespace usertest
