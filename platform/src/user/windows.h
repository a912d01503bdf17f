// The window tree: the windows of the desktop, their z-order, and which of
// them has the focus, is active or holds the capture.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/win.h"

namespace emu::user {

constexpr int kMaxWindows = 2048;
constexpr HWND kFirstHwnd = 0x0100;   // hwnd = kFirstHwnd + 4 * slot

struct Task;

struct Window {
    HWND hwnd = 0;
    std::string className;
    std::string text;
    DWORD style = 0;
    HWND parent = 0;   // children only
    HWND owner = 0;    // top-level windows only
    WORD id = 0;
    HINSTANCE hInstance = 0;
    Task* task = nullptr;
    int16_t x = 0, y = 0, cx = 0, cy = 0;   // relative to the parent's client area (screen for top-level)
    int16_t rx = 0, ry = 0, rcx = 0, rcy = 0;   // placement to restore after minimize/maximize
    WNDPROC proc = nullptr;
    bool needsPaint = false;
    RECT update{};
    bool destroying = false;
    bool notifying = false;   // the CBT hooks are being told of its destruction
    uint32_t seq = 0;   // creation order
    std::vector<BYTE> extra;
    std::vector<HWND> children;   // z-order, front (newest) first
    void* data = nullptr;   // the class's own state, released with the window
    WNDDATARELEASE release = nullptr;
};

struct WindowTree {
    std::array<std::unique_ptr<Window>, kMaxWindows> windows;
    int nextSlot = 0;
    uint32_t windowSeq = 0;
    std::vector<HWND> topZ;   // top-level windows, front first
    HWND focus = 0, active = 0, capture = 0;
    int paintPending = 0;     // windows waiting for WM_PAINT

    void reset();   // every window freed without messages, its data released
};

WindowTree& tree();

Window* win(HWND h);        // null for a handle that is not a window
bool isDescendant(HWND ancestor, HWND h);
HWND topLevelOf(HWND h);
// Pre-order, front (newest) child first.
void collectTree(HWND h, std::vector<HWND>* out);
void screenOrigin(const Window* w, int* x, int* y);
void destroyTaskWindows(Task* t);

inline LPARAM packPoint(int a, int b) {
    return static_cast<LPARAM>(static_cast<uint32_t>(static_cast<uint16_t>(a)) |
                               (static_cast<uint32_t>(static_cast<uint16_t>(b)) << 16));
}

// ---- focus.cpp
// After the active window goes: its owner when it can be active, else the
// front visible top-level window.
void activateNext(HWND gone, HWND owner);
void dropFocusInside(HWND h);

// ---- invalidate.cpp
void setNeedsPaint(Window* w, bool on);
void invalidateTree(HWND h);

}  // namespace emu::user
