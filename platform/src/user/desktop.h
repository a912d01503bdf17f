// The desktop as a whole: whether one is booted, its configuration and its
// clock. Every part of USER keeps its own state in a record of its own; this
// one only says whether there is a desktop at all.
//
// All USER state is touched only by whoever holds the baton (one task, or the
// driver between runs), so nothing but the baton itself is locked.
#pragma once
#include <chrono>

#include "platform/driver.h"

namespace emu::user {

struct DesktopState {
    bool up = false;
    DesktopConfig config;
    std::chrono::steady_clock::time_point bootTime;
    DWORD clock = 0;   // the virtual clock, ms since boot

    void reset() { *this = DesktopState{}; }
};

DesktopState& desk();
inline bool deskUp() { return desk().up; }
DWORD tickNow();
// Every program ended, every part reset; at exit the kernel is left alone.
void endDesktop(bool atExit);

}  // namespace emu::user
