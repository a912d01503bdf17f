// The desktop's life: boot, shutdown, the clock and running, as the driver
// sees them. The one file that knows every part's state, to reset it.
#include <filesystem>

#include "caret.h"
#include "classes.h"
#include "clipboard.h"
#include "cursor.h"
#include "dcs.h"
#include "frame.h"
#include "desktop.h"
#include "gdi/dc.h"
#include "hooks.h"
#include "ime.h"
#include "scrollbar.h"
#include "input.h"
#include "keyboard.h"
#include "layout.h"
#include "menudata.h"
#include "menuview.h"
#include "msgbox.h"
#include "systemclass.h"
#include "systemprogram.h"
#include "tasks.h"
#include "timers.h"
#include "windows.h"

namespace emu::user {

// Brings the desktop up and down and moves its clock for the driver. A boot resets the kernel and
// GDI to the new configuration, marks the shared DesktopState up, makes the driver's task, then
// registers system classes and programs. Teardown ends the tasks before it resets the parts they
// use, and drops the DesktopState last. Time comes from the steady clock or from a virtual counter
// that moves only when advanceClock steps it.
void resetProcTokens();   // winwords.cpp

DesktopState& desk() {
    static auto* d = new DesktopState;   // never destroyed: in use until the very end
    return *d;
}

// Milliseconds since boot, or 0 with no desktop. The cast to DWORD makes real time wrap to 0 after
// about 49.7 days.
DWORD tickNow() {
    DesktopState& d = desk();
    if (!d.up) return 0;
    if (d.config.realClock) {
        auto e = std::chrono::steady_clock::now() - d.bootTime;
        return static_cast<DWORD>(std::chrono::duration_cast<std::chrono::milliseconds>(e).count());
    }
    return d.clock;
}

void endDesktop(bool atExit) {
    if (!deskUp() || onTaskThread()) return;
    // Must come first: no program may still be running while the state it uses is reset below.
    endAllTasks();
    boxes().reset();
    caret().reset();
    tree().reset();
    dcPool().reset();
    cursorState().reset();
    frameKeys().reset();
    resetMenus();
    resetMenuBars();
    resetScrollStates();
    // At exit the kernel's blocks may be gone before us; the process ends anyway.
    if (!atExit) ime().reset();
    if (!atExit) clipboard().reset();
    classTable().reset();
    timerTable().reset();
    hookTable().reset();
    inputQueue().reset();
    keyboard().reset();
    layout().reset();
    resetProcTokens();
    sched().reset();
    // Goes last, so deskUp() stays true for whatever the resets above call.
    desk().reset();
}

}  // namespace emu::user

namespace emu {

using namespace emu::user;

bool bootDesktop(const DesktopConfig& config) {
    if (onTaskThread()) return false;
    // The old desktop ends before the directories are tried, so a boot that fails below leaves
    // none running.
    if (deskUp()) endDesktop(false);
    std::error_code ec;
    for (const char* d : {"/C/WINDOWS", "/C/SWIVEL", "/C/APPS"}) {
        // A directory that already exists is no error, so the same root can be booted again.
        std::filesystem::create_directories(config.root + d, ec);
        if (ec) return false;
    }
    kernel::reset(config.root);
    gdi::resetGdi(config.screenWidth, config.screenHeight);
    DesktopState& d = desk();
    d.up = true;
    d.config = config;
    d.bootTime = std::chrono::steady_clock::now();
    Scheduler& s = sched();
    s.driverTask = std::make_unique<Task>();
    s.driverTask->driver = true;
    s.driverTask->posted.init(kQueueSize);
    s.driverTask->state = TaskState::Ready;
    setLayout(config.layout);
    registerSystemClasses();
    registerSystemPrograms();
    return true;
}

void shutdownDesktop() { endDesktop(false); }

bool desktopRunning() { return deskUp(); }

void setKeyStep(uint32_t ms) {
    if (deskUp()) desk().config.keyStep = ms;
}

void setAnswerWhenIdle(bool on) {
    if (deskUp()) desk().config.answerWhenIdle = on;
}

uint32_t now() { return tickNow(); }

// Walks the virtual clock from timer to timer, so each program run sees the time its timer fell
// due. From 100 with ms 50 and timers due at 120 and 160, it runs at 120, stops because 160 is
// past 150, and leaves the clock at 150. Under the real clock ms is ignored and only pending work
// runs.
void advanceClock(uint32_t ms) {
    if (!deskUp() || onTaskThread()) return;
    DesktopState& d = desk();
    if (d.config.realClock) {
        runDesktopUntilIdle();
        return;
    }
    DWORD target = d.clock + ms;
    for (;;) {
        bool found = false;
        // Asked afresh each round, since the programs just run may have set or killed timers.
        DWORD due = earliestTimer(true, d.clock, &found);
        if (!found || due > target) break;
        d.clock = due;
        runDesktopUntilIdle();
    }
    d.clock = target;
}

void runUntilIdle() { runDesktopUntilIdle(); }

// Writes due only when a timer was found; due may be null when just the answer matters.
bool nextTimer(uint32_t* due) {
    if (!deskUp()) return false;
    bool found = false;
    DWORD d = earliestTimer(false, 0, &found);
    if (found && due) *due = d;
    return found;
}

void failGlobalAlloc(int count) { kernel::failGlobalAlloc(count); }
void failProcInstance(int count) { kernel::failProcInstance(count); }
std::string hostPath(const std::string& dosPath) { return kernel::hostPath(dosPath); }

}  // namespace emu
