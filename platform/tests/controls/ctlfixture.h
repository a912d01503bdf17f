// A desktop per test and a parent program, CTLTEST.EXE, whose window holds
// the child controls a test asks for. The parent records, in order, every
// WM_COMMAND and WM_VSCROLL/WM_HSCROLL it receives; the helpers press and
// release the mouse at a control's client point and type keys, all through
// the driver's real input.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/driver.h"
#include "testsupport/input.h"
#include "testsupport/program.h"
#include "testsupport/tempdesk.h"

namespace ctltest {

// A control the parent creates: class, text, style (WS_CHILD | WS_VISIBLE
// are added), place in the parent's client area, id.
struct Child {
    std::string className;
    std::string text;
    DWORD style = 0;
    int x = 10, y = 10, cx = 100, cy = 24;
    int id = 100;
};

// What the parent heard: WM_COMMAND (id, the control, the code) or
// WM_VSCROLL/WM_HSCROLL (the request as code, pos, the control or 0).
struct Note {
    UINT msg;
    int id;          // WM_COMMAND: the control id; scrolls: 0
    HWND control;
    int code;        // the notification code, or the scroll request
    int pos;         // scrolls: lParam's low word
    bool operator==(const Note&) const = default;
};

inline std::vector<Note>& notes() {
    static std::vector<Note> n;
    return n;
}

struct ParentSpec {
    DWORD style = WS_OVERLAPPEDWINDOW;
    int cx = 400, cy = 300;
    std::vector<Child> children;
    HWND parent = 0;
    std::vector<HWND> made;
    // Called on each WM_VSCROLL/WM_HSCROLL after it is noted (e.g. to move
    // the position as a program would); may be empty.
    void (*onScroll)(HWND parent, UINT msg, WPARAM wParam, LPARAM lParam) = nullptr;
    // Called on each WM_COMMAND after it is noted (e.g. to look at the
    // screen at that moment); may be empty.
    void (*onCommand)(HWND parent, WPARAM wParam, LPARAM lParam) = nullptr;
};

inline ParentSpec& spec() {
    static ParentSpec s;
    return s;
}

inline LRESULT parentProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    uint32_t ul = static_cast<uint32_t>(l);
    switch (m) {
    case WM_COMMAND:
        notes().push_back(Note{m, w, static_cast<HWND>(LOWORD(ul)), HIWORD(ul), 0});
        if (spec().onCommand) spec().onCommand(h, w, l);
        return 0;
    case WM_VSCROLL:
    case WM_HSCROLL:
        notes().push_back(Note{m, 0, static_cast<HWND>(HIWORD(ul)), w, static_cast<int16_t>(LOWORD(ul))});
        if (spec().onScroll) spec().onScroll(h, m, w, l);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProc(h, m, w, l);
    }
}

inline int parentMain(HINSTANCE hi, HINSTANCE, LPSTR, int) {
    testsupport::addClass(hi, parentProc, "CtlParent");
    ParentSpec& s = spec();
    s.parent = CreateWindow("CtlParent", "Controls", s.style, 0, 0, s.cx, s.cy, 0, 0, hi, nullptr);
    for (const Child& c : s.children)
        s.made.push_back(CreateWindow(c.className.c_str(), c.text.c_str(), c.style | WS_CHILD | WS_VISIBLE,
                                      c.x, c.y, c.cx, c.cy, s.parent, static_cast<HMENU>(c.id), hi,
                                      nullptr));
    ShowWindow(s.parent, SW_SHOWNORMAL);
    UpdateWindow(s.parent);
    return testsupport::messageLoop();
}

class CtlDesk : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = testsupport::bootTempDesktop("ctltest");
        ASSERT_FALSE(root_.empty());
        notes().clear();
        spec() = ParentSpec{};
        emu::registerProgram("C:\\APPS\\CTLTEST.EXE", parentMain);
    }
    void TearDown() override {
        testsupport::shutdownTempDesktop(root_.string());
    }

    // Starts the parent with these controls; the first control's handle.
    HWND start(std::vector<Child> children, DWORD parentStyle = WS_OVERLAPPEDWINDOW) {
        spec().children = std::move(children);
        spec().style = parentStyle;
        app_ = emu::startProgram("C:\\APPS\\CTLTEST.EXE");
        emu::runUntilIdle();
        return control(0);
    }
    HWND start(const Child& child, DWORD parentStyle = WS_OVERLAPPEDWINDOW) {
        return start(std::vector<Child>{child}, parentStyle);
    }
    HWND parent() const { return spec().parent; }
    HWND control(size_t i) const { return i < spec().made.size() ? spec().made[i] : 0; }

    static POINT screenOf(HWND h, int x, int y) { return testsupport::screenOf(h, x, y); }
    // The mouse at a client point of h: pressed, moved, released.
    static void press(HWND h, int x, int y) { testsupport::press(h, x, y); }
    static void moveTo(HWND h, int x, int y) { testsupport::moveTo(h, x, y); }
    static void release(HWND h, int x, int y) { testsupport::release(h, x, y); }
    static void click(HWND h, int x, int y) { testsupport::click(h, x, y); }
    // A press at one screen point and the release at another.
    static void pressAt(POINT p) { testsupport::pressAt(p); }
    static void releaseAt(POINT p) { testsupport::releaseAt(p); }
    static void key(WORD vk) { testsupport::key(vk); }
    // The screen's colour at a client point of h (0x00RRGGBB).
    static uint32_t pixel(HWND h, int x, int y) {
        POINT p = screenOf(h, x, y);
        emu::ScreenSize s = emu::screenSize();
        if (p.x < 0 || p.y < 0 || p.x >= s.width || p.y >= s.height) return 0xFFFFFFFF;
        return emu::screenPixels()[p.y * s.width + p.x];
    }
    // A system colour as the screen holds it.
    static uint32_t screenColour(int index) {
        COLORREF c = GetSysColor(index);
        return (uint32_t(GetRValue(c)) << 16) | (uint32_t(GetGValue(c)) << 8) | GetBValue(c);
    }
    // The first column from the left of h's client area, within rows
    // [top, bottom), holding a pixel of that colour; -1 when none does.
    static int firstColumnWith(HWND h, uint32_t colour, int top, int bottom) {
        RECT c;
        GetClientRect(h, &c);
        for (int x = 0; x < c.right; ++x)
            for (int y = top; y < bottom; ++y)
                if (pixel(h, x, y) == colour) return x;
        return -1;
    }
    static int lastColumnWith(HWND h, uint32_t colour, int top, int bottom) {
        RECT c;
        GetClientRect(h, &c);
        for (int x = c.right - 1; x >= 0; --x)
            for (int y = top; y < bottom; ++y)
                if (pixel(h, x, y) == colour) return x;
        return -1;
    }

    std::filesystem::path root_;
    HINSTANCE app_ = 0;
};

}  // namespace ctltest
