// One edit control in the controls' test parent, given the focus; what the
// parent heard from it, with the edit's ink on the screen at that moment;
// keys typed with Shift and Ctrl.
#pragma once
#include <string>
#include <vector>

#include "ctlfixture.h"

namespace edittest {

constexpr int kEditId = 100;

struct Heard {
    WORD code;
    int inkPixels;   // the edit's pixels neither window colour nor highlight
};

inline std::vector<Heard>& heard() {
    static std::vector<Heard> h;
    return h;
}

// The edit to make: its style, text and place in the parent's client area.
struct EditSpec {
    DWORD style = 0;
    std::string text;
    int x = 10, y = 10, width = 202, height = 20;
};

inline EditSpec& spec() {
    static EditSpec s;
    return s;
}

inline HWND editWindow() { return ctltest::spec().made.empty() ? 0 : ctltest::spec().made.front(); }

class EditTest : public ctltest::CtlDesk {
protected:
    // The edit's pixels in neither the window colour nor the highlight.
    static int inkPixels(HWND edit) {
        RECT r;
        GetClientRect(edit, &r);
        uint32_t win = screenColour(COLOR_WINDOW);
        uint32_t hi = screenColour(COLOR_HIGHLIGHT);
        int n = 0;
        for (int y = 0; y < r.bottom; ++y)
            for (int x = 0; x < r.right; ++x) {
                uint32_t p = pixel(edit, x, y);
                n += p != win && p != hi;
            }
        return n;
    }

    static void onCommand(HWND, WPARAM w, LPARAM l) {
        if (w == kEditId) heard().push_back(Heard{HIWORD(static_cast<uint32_t>(l)), inkPixels(editWindow())});
    }
    void SetUp() override {
        CtlDesk::SetUp();
        spec() = EditSpec{};
        heard().clear();
    }
    // Starts the parent with the edit of spec(), which gets the focus.
    HWND start() {
        const EditSpec& s = spec();
        ctltest::spec().onCommand = onCommand;
        HWND h = CtlDesk::start(ctltest::Child{"edit", s.text, s.style, s.x, s.y, s.width, s.height, kEditId});
        SetFocus(h);
        emu::runUntilIdle();
        heard().clear();
        return h;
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
        ASSERT_TRUE(testsupport::typeKeysOnly(s)) << s;
        emu::runUntilIdle();
    }
    POINT screenOf(int x, int y) { return CtlDesk::screenOf(editWindow(), x, y); }
    void click(int x, int y) {
        emu::advanceClock(1000);   // never a double-click with the click before
        emu::mouseMove(screenOf(x, y));
        CtlDesk::click(editWindow(), x, y);
    }
    std::vector<WORD> codes() {
        std::vector<WORD> c;
        for (const Heard& n : heard()) c.push_back(n.code);
        return c;
    }
};

}  // namespace edittest
