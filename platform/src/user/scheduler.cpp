// Programs and their scheduler: a thread per task and one baton.
//
// The baton is gRunning: the task allowed to run, or null for the driver.
// A task runs until it yields (GetMessage or WaitMessage with nothing to
// retrieve, PeekMessage finding nothing, a modal loop, Yield); then the driver
// picks the next runnable task round-robin in creation order, so the same
// script always gives the same interleaving.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <exception>

#include "classes.h"
#include "desktop.h"
#include "hooks.h"
#include "kernel/kernel.h"
#include "input.h"
#include "msgbox.h"
#include "queue.h"
#include "tasks.h"
#include "timers.h"
#include "windows.h"

namespace emu::user {

Scheduler& sched() {
    static auto* s = new Scheduler;   // never destroyed: in use until the very end
    return *s;
}

void Scheduler::reset() {
    tasks.clear();
    driverTask.reset();
    programs.clear();
    exitCodes.clear();
    taskOrder = 0;
    nextInstance = 0x3000;
    roundRobin = 0;
    running = false;
}

namespace {

std::mutex gBaton;
std::condition_variable gDriverCv;
Task* gRunning = nullptr;
thread_local Task* tCurrent = nullptr;

// A task that keeps polling with nothing to retrieve is parked after this many
// empty polls, so that runUntilIdle ends; it goes on at the next run.
constexpr int kIdlePolls = 2;
// A desktop that never becomes idle is a program fault; stop driving it.
constexpr long kMaxSwitches = 2000000;

std::string upper(std::string s) {
    AnsiUpper(s.data());
    return s;
}

Task* findTask(HINSTANCE h) {
    if (!deskUp() || !h) return nullptr;
    for (auto& t : sched().tasks)
        if (t->hInstance == h && t->state != TaskState::Finished) return t.get();
    return nullptr;
}

void resume(Task* t) {
    std::unique_lock lk(gBaton);
    gRunning = t;
    t->cv.notify_all();
    gDriverCv.wait(lk, [] { return gRunning == nullptr; });
}

void endTask(Task* t) {
    destroyTaskWindows(t);
    removeTaskTimers(t);
    removeTaskHooks(t);
    t->posted.clear();
    // The classes of a module go with its last instance.
    bool last = true;
    for (auto& o : sched().tasks)
        if (o.get() != t && o->state != TaskState::Finished && o->module == t->module) last = false;
    if (last) removeModuleClasses(t->module);
}

void taskMain(Task* t) {
    tCurrent = t;
    kernel::deferProfileWrites(true);
    {
        std::unique_lock lk(gBaton);
        t->cv.wait(lk, [t] { return gRunning == t; });
    }
    t->state = TaskState::Ready;
    int code = 0;
    if (!t->killed) {
        try {
            code = t->entry(t->hInstance, t->hPrevInstance, t->cmdLine.data(), t->nCmdShow);
        } catch (const TaskEnd&) {
            code = -1;
        } catch (const std::exception& e) {
            std::fprintf(stderr, "swivwin: program %s ended by exception: %s\n", t->module.c_str(),
                         e.what());
            code = -1;
        } catch (...) {
            code = -1;
        }
    }
    t->exitCode = code;
    t->ending = true;
    try {
        endTask(t);
    } catch (...) {
        // A window procedure that yields while its task is being ended.
    }
    // What the program wrote to its profiles, its last windows' too.
    kernel::flushProfiles();
    {
        std::lock_guard lk(gBaton);
        t->state = TaskState::Finished;
        gRunning = nullptr;
    }
    gDriverCv.notify_all();
}

void reap() {
    Scheduler& s = sched();
    auto& ts = s.tasks;
    for (size_t i = 0; i < ts.size();) {
        if (ts[i]->state == TaskState::Finished) {
            if (ts[i]->thread.joinable()) ts[i]->thread.join();
            s.exitCodes[ts[i]->hInstance] = ts[i]->exitCode;
            ts.erase(ts.begin() + static_cast<long>(i));
            if (s.roundRobin > i) --s.roundRobin;
        } else {
            ++i;
        }
    }
}

bool runnable(Task* t) {
    switch (t->state) {
    case TaskState::Starting:
    case TaskState::Ready:
        return true;
    case TaskState::Polled:
        return t->killed || t->polls < kIdlePolls ||
               hasRetrievable(t, t->waitHwnd, t->waitMin, t->waitMax);
    case TaskState::Waiting:
        if (t->killed) return true;
        if (t->modalDone) return t->modalDone(t->modalArg) || hasRetrievable(t, 0, 0, 0);
        return hasRetrievable(t, t->waitHwnd, t->waitMin, t->waitMax);
    case TaskState::Finished:
        return false;
    }
    return false;
}

Task* pick() {
    Scheduler& s = sched();
    auto& ts = s.tasks;
    size_t n = ts.size();
    for (size_t k = 0; k < n; ++k) {
        size_t i = (s.roundRobin + k) % n;
        if (runnable(ts[i].get())) {
            s.roundRobin = i + 1;
            return ts[i].get();
        }
    }
    return nullptr;
}

void kill(Task* t) {
    t->killed = true;
    while (t->state != TaskState::Finished) resume(t);
    reap();
}

HINSTANCE allocInstance() {
    // 0x3000, 0x3020, ... skipping live instances; recycled after a wrap.
    for (;;) {
        HINSTANCE h = sched().nextInstance;
        sched().nextInstance = static_cast<HINSTANCE>(h >= 0xFFE0 ? 0x3000 : h + 0x20);
        if (!findTask(h)) return h;
    }
}

struct ShutdownAtExit {
    ~ShutdownAtExit() { endDesktop(true); }   // after the baton is no longer needed
} gShutdownAtExit;

}  // namespace

Task* currentTask() {
    if (!deskUp()) return nullptr;
    return tCurrent ? tCurrent : sched().driverTask.get();
}

bool onTaskThread() { return tCurrent != nullptr; }

void endAllTasks() {
    auto& ts = sched().tasks;
    while (!ts.empty()) {
        Task* t = ts.front().get();
        if (t->state == TaskState::Finished) reap();
        else kill(t);
    }
}

void yieldTask(Task* t, TaskState state) {
    if (t->driver) return;
    if (t->killed) {
        if (mustNotUnwind(t)) return;
        throw TaskEnd{};
    }
    t->state = state;
    // The task waits: what it wrote to profiles until now goes to the disk.
    kernel::flushProfiles();
    {
        std::unique_lock lk(gBaton);
        gRunning = nullptr;
        gDriverCv.notify_all();
        t->cv.wait(lk, [t] { return gRunning == t; });
    }
    t->state = TaskState::Ready;
}

void endKilled() { throw TaskEnd{}; }

void runDesktopUntilIdle() {
    if (!deskUp() || tCurrent) return;
    Scheduler& s = sched();
    bool outer = !s.running;
    s.running = true;
    if (outer)
        for (auto& t : s.tasks) t->polls = 0;
    long switches = 0;
    for (;;) {
        settleInput();
        if (Task* t = pick()) {
            resume(t);
            reap();
            if (++switches > kMaxSwitches) {
                std::fprintf(stderr, "swivwin: the desktop does not become idle\n");
                break;
            }
            continue;
        }
        if (answerOneBox()) continue;
        break;
    }
    if (outer) s.running = false;
}

}  // namespace emu::user

using namespace emu::user;

int GetModuleFileName(HINSTANCE hInstance, LPSTR buffer, int size) {
    if (!deskUp() || !buffer || size <= 0) return 0;
    Task* t = hInstance ? findTask(hInstance) : currentTask();
    if (!t || t->driver) {
        buffer[0] = 0;
        return 0;
    }
    int n = std::min(static_cast<int>(t->module.size()), size - 1);
    std::memcpy(buffer, t->module.data(), static_cast<size_t>(n));
    buffer[n] = 0;
    return n;
}

HTASK GetCurrentTask() {
    Task* t = currentTask();
    return t ? t->hInstance : 0;
}

namespace emu {

void registerProgram(const std::string& dosModulePath, WinMainFn entry) {
    if (deskUp()) sched().programs[upper(dosModulePath)] = std::move(entry);
}

HINSTANCE startProgram(const std::string& dosModulePath, const std::string& cmdLine, int nCmdShow) {
    if (!deskUp()) return 0;
    Scheduler& s = sched();
    std::string module = upper(dosModulePath);
    auto it = s.programs.find(module);
    if (it == s.programs.end() || !it->second) return 0;
    auto owned = std::make_unique<Task>();
    Task* t = owned.get();
    t->hInstance = allocInstance();
    for (auto& o : s.tasks)
        if (o->module == module && o->state != TaskState::Finished) t->hPrevInstance = o->hInstance;
    t->module = module;
    t->cmdLine = cmdLine;
    t->nCmdShow = nCmdShow;
    t->entry = it->second;
    t->order = ++s.taskOrder;
    t->posted.init(kQueueSize);
    s.tasks.push_back(std::move(owned));
    t->thread = std::thread(taskMain, t);
    HINSTANCE h = t->hInstance;
    if (!tCurrent) {
        // Run the new program alone until it first waits.
        while (t->state == TaskState::Starting || t->state == TaskState::Ready ||
               (t->state == TaskState::Polled && t->polls < kIdlePolls))
            resume(t);
        reap();
    }
    return h;
}

bool programRunning(HINSTANCE hInstance) { return findTask(hInstance) != nullptr; }

void closeProgram(HINSTANCE hInstance) {
    if (!deskUp() || tCurrent || !findTask(hInstance)) return;
    for (HWND h : topLevelWindows(hInstance)) PostMessage(h, WM_CLOSE, 0, 0);
    runDesktopUntilIdle();
    if (Task* t = findTask(hInstance)) kill(t);
}

int programExitCode(HINSTANCE hInstance) {
    if (!deskUp()) return 0;
    auto& codes = sched().exitCodes;
    auto it = codes.find(hInstance);
    return it == codes.end() ? 0 : it->second;
}

}  // namespace emu
