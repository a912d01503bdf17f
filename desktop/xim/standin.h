// The stand-in tasks: each real X program that talks to the bridge is a
// program of the emulated desktop, at C:\X11\NAME.EXE, with one window per
// input context it opens. Keys typed into the real program reach the
// stand-in's window through the desktop's keyboard, so that the engine's
// hook sees them as it sees any program's; what the window then receives
// (key messages, input-method strings) is handed back to the bridge. No X
// here: the bridge turns what comes out into X events.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "platform/driver.h"

namespace xim {

// The folder of the emulated drive the stand-ins' modules are in.
constexpr const char kStandInFolder[] = "C:\\X11\\";

// What a stand-in window received.
struct Received {
    enum Kind { Key, Text } kind = Key;
    HWND window = 0;
    // Key: the message's virtual key, scan code (set 1), extended bit, press
    // or release, and whether it came as a repeat.
    WORD vk = 0;
    BYTE scanCode = 0;
    bool extended = false;
    bool down = false;
    bool repeat = false;
    std::string text;   // Text: code page 932
};

using ReceivedSink = std::function<void(const Received&)>;

// Where every stand-in hands what it receives; set before the first starts.
void setReceivedSink(ReceivedSink sink);

// Starts a stand-in task for a program whose DOS file name is dosName (e.g.
// XTERM.EXE), with its first window; the window, or 0 when it did not start.
HWND startStandIn(const std::string& dosName);
// Another window of the task that owns window (an input context more).
HWND addStandInWindow(HWND window);
// Closes a window; the task ends with its last window.
void closeStandInWindow(HWND window);
// Makes window the desktop's active window with the keyboard focus.
void focusStandIn(HWND window);
bool isStandIn(HWND window);
// The module path of a stand-in for dosName.
std::string standInPath(const std::string& dosName);

}  // namespace xim
