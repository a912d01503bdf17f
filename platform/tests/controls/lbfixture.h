// A desktop per test with a small parent program: its window holds the
// controls a test asks for and logs every notification (WM_COMMAND) it gets.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ctlfixture.h"
#include "platform/driver.h"

namespace lbtest {

struct Note {
    WORD id;
    int16_t code;
};
inline bool operator==(const Note& a, const Note& b) { return a.id == b.id && a.code == b.code; }
inline std::ostream& operator<<(std::ostream& os, const Note& n) { return os << n.id << ":" << n.code; }

inline std::vector<Note>& notes() {
    static std::vector<Note> n;
    return n;
}
// What the parent creates in its window once it is there.
inline std::function<void(HWND parent, HINSTANCE)>& setup() {
    static std::function<void(HWND, HINSTANCE)> s;
    return s;
}

inline LRESULT parentProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == WM_COMMAND) {
        notes().push_back(Note{w, static_cast<int16_t>(HIWORD(static_cast<uint32_t>(l)))});
        return 0;
    }
    if (m == WM_DESTROY) PostQuitMessage(0);
    return DefWindowProc(h, m, w, l);
}

inline int parentMain(HINSTANCE hi, HINSTANCE, LPSTR, int) {
    testsupport::addClass(hi, parentProc, "LbParent", COLOR_BTNFACE);
    HWND h = CreateWindow("LbParent", "Parent", WS_OVERLAPPEDWINDOW, 0, 0, 500, 400, 0, 0, hi, nullptr);
    ShowWindow(h, SW_SHOWNORMAL);
    if (setup()) setup()(h, hi);
    return testsupport::messageLoop();
}

// The shared controls' desktop (boot, pointer and key helpers) with a parent
// program of our own, which fills its window through a callback.
class CtlDesk : public ctltest::CtlDesk {
protected:
    void SetUp() override {
        ctltest::CtlDesk::SetUp();
        notes().clear();
        emu::registerProgram("C:\\APPS\\PARENT.EXE", parentMain);
    }
    void TearDown() override {
        ctltest::CtlDesk::TearDown();
        setup() = nullptr;
    }
    // Starts the parent with what fill creates; answers its window.
    HWND start(std::function<void(HWND, HINSTANCE)> fill) {
        setup() = std::move(fill);
        HINSTANCE h = emu::startProgram("C:\\APPS\\PARENT.EXE");
        emu::runUntilIdle();
        auto w = emu::topLevelWindows(h);
        parent_ = w.empty() ? 0 : w.front();
        notes().clear();
        return parent_;
    }
    HWND item(int id) const { return GetDlgItem(parent_, id); }
    void typeChar(char c) { ASSERT_TRUE(testsupport::typeText(std::string(1, c))) << c; }
    static LRESULT send(HWND w, UINT m, WPARAM wp = 0, LPARAM lp = 0) { return SendMessage(w, m, wp, lp); }
    static LRESULT sendText(HWND w, UINT m, WPARAM wp, const char* text) {
        return SendMessage(w, m, wp, reinterpret_cast<LPARAM>(text));
    }
    static std::string rowText(HWND w, UINT getText, int i) {
        char buf[256] = {0};
        SendMessage(w, getText, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buf));
        return buf;
    }
    HWND parent_ = 0;
};

}  // namespace lbtest
