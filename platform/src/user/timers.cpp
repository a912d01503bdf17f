// Timers and the clock as the programs see it.
#include <algorithm>

#include "desktop.h"
#include "tasks.h"
#include "timers.h"
#include "windows.h"

namespace emu::user {

// Keeps one fixed table of timers for all tasks and tells which is due; nothing here sends a
// message. SetTimer fills or renews a slot, dueTimer picks one for a task, and rearmTimer sets its
// next due time. A slot that is due stays due until it is rearmed, renewed or removed.
TimerTable& timerTable() {
    static auto* t = new TimerTable;   // never destroyed: in use until the very end
    return *t;
}

int dueTimer(Task* t, HWND filter, DWORD nowMs) {
    const Timer* best = nullptr;
    int bestIndex = -1;
    for (int i = 0; i < kMaxTimers; ++i) {
        const Timer& tm = timerTable().timers[static_cast<size_t>(i)];
        if (!tm.used || tm.task != t || tm.due > nowMs) continue;
        if (filter && tm.hwnd != filter && !isDescendant(filter, tm.hwnd)) continue;
        // Equal due times go to the lower seq: at 130, timers due at 120, 100 and 100 with seq 1,
        // 2 and 5 yield seq 2.
        if (!best || tm.due < best->due || (tm.due == best->due && tm.seq < best->seq)) {
            best = &tm;
            bestIndex = i;
        }
    }
    return bestIndex;
}

void rearmTimer(int index) {
    Timer& tm = timerTable().timers[static_cast<size_t>(index)];
    // Counted from now, so a late task gets one tick and no burst: with elapse 100, a timer due at
    // 500 but taken at 730 is next due at 830.
    tm.due = tickNow() + tm.elapse;
}

void removeTaskTimers(Task* t) {
    for (Timer& tm : timerTable().timers)
        if (tm.used && tm.task == t) tm.used = false;
}

void removeWindowTimers(HWND hwnd) {
    for (Timer& tm : timerTable().timers)
        if (tm.used && tm.hwnd == hwnd) tm.used = false;
}

DWORD earliestTimer(bool after, DWORD nowMs, bool* found) {
    DWORD best = 0;
    *found = false;
    for (const Timer& tm : timerTable().timers) {
        if (!tm.used || (after && tm.due <= nowMs)) continue;
        if (!*found || tm.due < best) best = tm.due;
        *found = true;
    }
    return best;
}

}  // namespace emu::user

using namespace emu::user;

UINT SetTimer(HWND hwnd, UINT idEvent, UINT elapse, TIMERFUNC proc) {
    if (!deskUp()) return 0;
    TimerTable& tt = timerTable();
    Task* owner = currentTask();
    // With an elapse of 0 a timer would be due again the moment it was rearmed.
    UINT elapseMs = std::max<UINT>(elapse, 1);
    if (hwnd) {
        Window* w = win(hwnd);
        if (!w) return 0;
        // dueTimer matches by task, so a timer the driver sets on a window must belong to that
        // window's task.
        if (owner->driver) owner = w->task;
        for (Timer& tm : timerTable().timers) {
            if (tm.used && tm.hwnd == hwnd && tm.id == idEvent) {
                tm.elapse = elapseMs;
                tm.proc = proc;
                tm.task = owner;
                tm.due = tickNow() + elapseMs;
                return idEvent ? idEvent : 1;
            }
        }
    } else {
        // A new id, unused by any other windowless timer.
        for (;;) {
            // Ids run from 1 to 0x7FFF and wrap to 1, since 0 means failure. The table holds far
            // fewer timers, so a free id is found.
            tt.nextTimerId = static_cast<UINT>(tt.nextTimerId >= 0x7FFF ? 1 : tt.nextTimerId + 1);
            bool used = false;
            for (const Timer& tm : tt.timers)
                if (tm.used && tm.hwnd == 0 && tm.id == tt.nextTimerId) used = true;
            if (!used) break;
        }
        idEvent = tt.nextTimerId;
    }
    for (Timer& tm : timerTable().timers) {
        if (tm.used) continue;
        tm = Timer{true, hwnd, idEvent, elapseMs, proc, owner, tickNow() + elapseMs, ++tt.timerSeq};
        // An id of 0 stays 0 in the table, but 1 is returned because 0 would read as failure.
        return hwnd && !idEvent ? 1 : idEvent;
    }
    return 0;
}

BOOL KillTimer(HWND hwnd, UINT idEvent) {
    if (!deskUp()) return FALSE;
    for (Timer& tm : timerTable().timers) {
        if (tm.used && tm.hwnd == hwnd && tm.id == idEvent) {
            tm.used = false;
            return TRUE;
        }
    }
    return FALSE;
}

DWORD GetTickCount() { return tickNow(); }
DWORD GetCurrentTime() { return tickNow(); }
