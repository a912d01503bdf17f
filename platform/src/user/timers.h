// Timers: 64 of them, for windows or for timer procedures.
#pragma once
#include <array>
#include <cstdint>

#include "platform/win.h"

namespace emu::user {

constexpr int kMaxTimers = 64;

struct Task;

struct Timer {
    bool used = false;
    HWND hwnd = 0;
    UINT id = 0;
    UINT elapse = 0;
    TIMERFUNC proc = nullptr;
    Task* task = nullptr;
    DWORD due = 0;
    uint32_t seq = 0;
};

struct TimerTable {
    std::array<Timer, kMaxTimers> timers{};
    UINT nextTimerId = 0;
    uint32_t timerSeq = 0;

    void reset() { *this = TimerTable{}; }
};

TimerTable& timerTable();

// The task's timer due first at nowMs (for the filter window and its
// descendants), -1 none.
int dueTimer(Task* t, HWND filter, DWORD nowMs);
// Its WM_TIMER was taken: the next one is an elapse later.
void rearmTimer(int index);
void removeTaskTimers(Task* t);
void removeWindowTimers(HWND hwnd);
DWORD earliestTimer(bool after, DWORD now, bool* found);

}  // namespace emu::user
