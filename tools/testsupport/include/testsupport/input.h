// The driver's real input as tests use it: a client point on the screen,
// the mouse pressed, moved and released there, a key pressed and released,
// a key pressed while another is held, text typed with the keys that make
// it, and a window's text.
#pragma once
#include <string>

#include "platform/driver.h"

namespace testsupport {

inline POINT screenOf(HWND h, int x, int y) {
    POINT p{static_cast<int16_t>(x), static_cast<int16_t>(y)};
    ClientToScreen(h, &p);
    return p;
}

inline POINT centreOf(HWND h) {
    RECT r;
    GetWindowRect(h, &r);
    return POINT{static_cast<int16_t>((r.left + r.right) / 2), static_cast<int16_t>((r.top + r.bottom) / 2)};
}

// The left button pressed or released at a screen point, or the mouse moved there.
inline void pressAt(POINT p) {
    emu::mouseButton(p, true, true);
    emu::runUntilIdle();
}
inline void releaseAt(POINT p) {
    emu::mouseButton(p, true, false);
    emu::runUntilIdle();
}
inline void moveAt(POINT p) {
    emu::mouseMove(p);
    emu::runUntilIdle();
}
inline void clickAt(POINT p) {
    pressAt(p);
    releaseAt(p);
}

// The same at a client point of h.
inline void press(HWND h, int x, int y) { pressAt(screenOf(h, x, y)); }
inline void moveTo(HWND h, int x, int y) { moveAt(screenOf(h, x, y)); }
inline void release(HWND h, int x, int y) { releaseAt(screenOf(h, x, y)); }
inline void click(HWND h, int x, int y) {
    press(h, x, y);
    release(h, x, y);
}

inline void key(WORD vk) {
    emu::keyDown(vk);
    emu::runUntilIdle();
    emu::keyUp(vk);
    emu::runUntilIdle();
}

// A key pressed while another is held (Alt+F4, Shift+Tab).
inline void chord(WORD held, WORD vk) {
    emu::keyDown(held);
    emu::runUntilIdle();
    key(vk);
    emu::keyUp(held);
    emu::runUntilIdle();
}

// Types the text's characters with the keys that make them; false at the
// first character no key of the layout types.
inline bool typeText(const std::string& text) {
    for (char ch : text) {
        emu::LayoutKey k;
        BYTE shift = 0;
        if (!emu::keyForChar(static_cast<BYTE>(ch), &k, &shift)) return false;
        if (shift & 1) emu::keyDown(VK_SHIFT);
        key(k.vk);
        if (shift & 1) emu::keyUp(VK_SHIFT);
        emu::runUntilIdle();
    }
    return true;
}

// The same keys pressed back to back, the programs not run between them:
// what a fast typist gives a program's queue at once.
inline bool typeKeysOnly(const std::string& text) {
    for (char ch : text) {
        emu::LayoutKey k;
        BYTE shift = 0;
        if (!emu::keyForChar(static_cast<BYTE>(ch), &k, &shift)) return false;
        if (shift & 1) emu::keyDown(VK_SHIFT);
        emu::keyDown(k.vk);
        emu::keyUp(k.vk);
        if (shift & 1) emu::keyUp(VK_SHIFT);
    }
    return true;
}

inline std::string windowText(HWND h) {
    char buf[600];
    int n = GetWindowText(h, buf, sizeof buf);
    return std::string(buf, static_cast<size_t>(n > 0 ? n : 0));
}

}  // namespace testsupport
