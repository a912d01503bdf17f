// A small program with one edit control as the child of its window, the
// notifications its parent receives, and the keys and clicks that drive it.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/driver.h"

namespace edittest {

constexpr int kEditId = 100;

struct Note {
    WORD code;
    int inkPixels;   // the edit's pixels drawn in ink when the parent heard it
};

// The edit to make: its style, text and place in the parent's client area.
struct EditSpec {
    DWORD style = WS_CHILD | WS_VISIBLE;
    std::string text;
    int x = 10, y = 10, width = 202, height = 20;
};

inline EditSpec& spec() {
    static EditSpec s;
    return s;
}
inline HWND& editWindow() {
    static HWND h = 0;
    return h;
}
inline std::vector<Note>& notes() {
    static std::vector<Note> n;
    return n;
}

// The edit's client pixels that are neither the window colour nor highlight.
inline int inkPixels(HWND edit) {
    RECT r;
    GetClientRect(edit, &r);
    POINT o{0, 0};
    ClientToScreen(edit, &o);
    const uint32_t* px = emu::screenPixels();
    int w = emu::screenSize().width;
    COLORREF win = GetSysColor(COLOR_WINDOW), hi = GetSysColor(COLOR_HIGHLIGHT);
    auto pixel = [](COLORREF c) { return (uint32_t(GetRValue(c)) << 16) | (uint32_t(GetGValue(c)) << 8) | GetBValue(c); };
    int n = 0;
    for (int y = 0; y < r.bottom; ++y)
        for (int x = 0; x < r.right; ++x) {
            uint32_t p = px[(o.y + y) * w + o.x + x];
            if (p != pixel(win) && p != pixel(hi)) ++n;
        }
    return n;
}

inline LRESULT hostProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == WM_COMMAND && w == kEditId)
        notes().push_back(Note{HIWORD(static_cast<uint32_t>(l)), inkPixels(editWindow())});
    if (m == WM_DESTROY) PostQuitMessage(0);
    return DefWindowProc(h, m, w, l);
}

inline int hostMain(HINSTANCE hi, HINSTANCE, LPSTR, int show) {
    WNDCLASS wc{};
    wc.lpfnWndProc = hostProc;
    wc.hInstance = hi;
    wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = "EditHost";
    RegisterClass(&wc);
    HWND top = CreateWindow("EditHost", "Host", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, 0, 0, hi, nullptr);
    const EditSpec& s = spec();
    editWindow() = CreateWindow("edit", s.text.c_str(), s.style, s.x, s.y, s.width, s.height, top,
                                static_cast<HMENU>(kEditId), hi, nullptr);
    ShowWindow(top, show);
    UpdateWindow(top);
    SetFocus(editWindow());
    MSG msg;
    while (GetMessage(&msg, 0, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return 0;
}

class EditTest : public ::testing::Test {
protected:
    void SetUp() override {
        spec() = EditSpec{};
        notes().clear();
        editWindow() = 0;
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root_ = (std::filesystem::temp_directory_path() /
                 ("swivedit-" + std::string(info->test_suite_name()) + "-" + info->name()))
                    .string();
        emu::DesktopConfig c;
        c.root = root_;
        ASSERT_TRUE(emu::bootDesktop(c));
        emu::registerProgram("C:\\APPS\\EDITHOST.EXE", hostMain);
    }
    void TearDown() override {
        emu::shutdownDesktop();
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    // Starts the host with the edit of spec(); the edit has the focus.
    HWND start() {
        emu::startProgram("C:\\APPS\\EDITHOST.EXE");
        emu::runUntilIdle();
        notes().clear();
        return editWindow();
    }
    LRESULT send(UINT msg, WPARAM w = 0, LPARAM l = 0) { return SendMessage(editWindow(), msg, w, l); }
    std::string text() {
        char buf[512];
        GetWindowText(editWindow(), buf, sizeof buf);
        return buf;
    }
    std::pair<int, int> sel() {
        auto r = static_cast<uint32_t>(send(EM_GETSEL));
        return {LOWORD(r), HIWORD(r)};
    }
    void setSel(int a, int b) { send(EM_SETSEL, 0, MAKELPARAM(static_cast<uint16_t>(a), static_cast<uint16_t>(b))); }
    // A key pressed and released, with Shift and Ctrl held around it as asked.
    void press(WORD vk, bool shift = false, bool ctrl = false) {
        if (shift) emu::keyDown(VK_SHIFT);
        if (ctrl) emu::keyDown(VK_CONTROL);
        emu::keyDown(vk);
        emu::keyUp(vk);
        if (ctrl) emu::keyUp(VK_CONTROL);
        if (shift) emu::keyUp(VK_SHIFT);
        emu::runUntilIdle();
    }
    void type(const std::string& s) {
        for (char ch : s) {
            emu::LayoutKey k;
            BYTE shift = 0;
            ASSERT_TRUE(emu::keyForChar(static_cast<BYTE>(ch), &k, &shift)) << ch;
            if (shift & 1) emu::keyDown(VK_SHIFT);
            emu::keyDown(k.vk);
            emu::keyUp(k.vk);
            if (shift & 1) emu::keyUp(VK_SHIFT);
        }
        emu::runUntilIdle();
    }
    // A press (and release) of the left button at a point of the edit's client area.
    POINT screenOf(int x, int y) {
        POINT p{static_cast<int16_t>(x), static_cast<int16_t>(y)};
        ClientToScreen(editWindow(), &p);
        return p;
    }
    void click(int x, int y) {
        emu::advanceClock(1000);   // never a double-click with the click before
        POINT p = screenOf(x, y);
        emu::mouseMove(p);
        emu::mouseButton(p, true, true);
        emu::mouseButton(p, true, false);
        emu::runUntilIdle();
    }
    std::vector<WORD> codes() {
        std::vector<WORD> c;
        for (const Note& n : notes()) c.push_back(n.code);
        return c;
    }
    std::string root_;
};

}  // namespace edittest
