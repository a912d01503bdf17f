// The system input queue: key and mouse events in the order they happened,
// the pointer's position and the mouse buttons held.
#pragma once
#include <functional>
#include <vector>

#include "platform/driver.h"
#include "platform/win.h"

namespace emu::user {

// The room the queue offers drivers that pace themselves (inputRoom); an
// event past it is kept all the same, the queue growing, never dropped.
constexpr int kInputSize = 512;

struct InputEvent {
    bool key = false;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    DWORD time = 0;
    POINT pt{};
    HWND hwnd = 0;   // mouse: the window under the pointer (or the capture) when it happened
};

struct InputQueue {
    std::vector<InputEvent> events = std::vector<InputEvent>(kInputSize);   // a ring
    int head = 0, count = 0;
    POINT cursor{};
    BYTE buttons = 0;   // MK_LBUTTON | MK_RBUTTON
    // The last press, for telling a double-click.
    UINT lastPress = 0;
    DWORD lastPressTime = 0;
    POINT lastPressPt{};
    HWND lastPressHwnd = 0;
    int lastPressHit = 0;
    std::function<void(const InputNote&)> listener;   // told of every event queued

    void reset() { *this = InputQueue{}; }
};

InputQueue& inputQueue();

// The head event, after dropping those addressed to no window; null when empty.
const InputEvent* headInput();
// The window an event goes to now (keys: the focus, else the active window).
HWND inputTarget(const InputEvent& e);
void popInput();
void settleInput();
void pushInput(const InputEvent& e);
// Tells the input listener of an input-method string given the desktop.
void notifyText(const std::string& sjis);

}  // namespace emu::user
