// Programs and their scheduler: a thread per task and one baton.
//
// The baton is gRunning: the task allowed to run, or null for the driver.
// A task runs until it yields (GetMessage or WaitMessage with nothing to
// retrieve, PeekMessage finding nothing, a modal loop, Yield); then the driver
// picks the next runnable task round-robin in creation order, so the same
// script always gives the same interleaving.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>

#include "desktop.h"
#include "gdi/dc.h"

namespace emu::user {

Desktop* gDesk = nullptr;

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
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

Task* findTask(HINSTANCE h) {
    if (!gDesk || !h) return nullptr;
    for (auto& t : gDesk->tasks)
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
    for (auto& o : gDesk->tasks)
        if (o.get() != t && o->state != TaskState::Finished && o->module == t->module) last = false;
    if (last) {
        auto& cl = gDesk->classes;
        cl.erase(std::remove_if(cl.begin(), cl.end(),
                                [t](const WndClass& c) { return c.module == t->module; }),
                 cl.end());
    }
}

void taskMain(Task* t) {
    tCurrent = t;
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
    {
        std::lock_guard lk(gBaton);
        t->state = TaskState::Finished;
        gRunning = nullptr;
    }
    gDriverCv.notify_all();
}

void reap() {
    auto& ts = gDesk->tasks;
    for (size_t i = 0; i < ts.size();) {
        if (ts[i]->state == TaskState::Finished) {
            if (ts[i]->thread.joinable()) ts[i]->thread.join();
            gDesk->exitCodes[ts[i]->hInstance] = ts[i]->exitCode;
            ts.erase(ts.begin() + static_cast<long>(i));
            if (gDesk->roundRobin > i) --gDesk->roundRobin;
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
        if (t->waitBox) return t->waitBox->answered || hasRetrievable(t, 0, 0, 0);
        return hasRetrievable(t, t->waitHwnd, t->waitMin, t->waitMax);
    case TaskState::Finished:
        return false;
    }
    return false;
}

Task* pick() {
    auto& ts = gDesk->tasks;
    size_t n = ts.size();
    for (size_t k = 0; k < n; ++k) {
        size_t i = (gDesk->roundRobin + k) % n;
        if (runnable(ts[i].get())) {
            gDesk->roundRobin = i + 1;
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
        HINSTANCE h = gDesk->nextInstance;
        gDesk->nextInstance = static_cast<HINSTANCE>(h >= 0xFFE0 ? 0x3000 : h + 0x20);
        if (!findTask(h)) return h;
    }
}

void shutdown(bool atExit) {
    if (!gDesk || tCurrent) return;
    while (!gDesk->tasks.empty()) {
        Task* t = gDesk->tasks.front().get();
        if (t->state == TaskState::Finished) reap();
        else kill(t);
    }
    clearBoxes();
    clearWindows();
    if (!atExit) imeReset();
    delete gDesk;
    gDesk = nullptr;
}

struct ShutdownAtExit {
    ~ShutdownAtExit() { shutdown(true); }
} gShutdownAtExit;

}  // namespace

Task* currentTask() {
    if (!gDesk) return nullptr;
    return tCurrent ? tCurrent : gDesk->driverTask.get();
}

DWORD tickNow() {
    if (!gDesk) return 0;
    if (gDesk->config.realClock) {
        auto d = std::chrono::steady_clock::now() - gDesk->bootTime;
        return static_cast<DWORD>(std::chrono::duration_cast<std::chrono::milliseconds>(d).count());
    }
    return gDesk->clock;
}

void yieldTask(Task* t, TaskState state) {
    if (t->driver) return;
    if (t->killed) {
        if (mustNotUnwind(t)) return;
        throw TaskEnd{};
    }
    t->state = state;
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
    if (!gDesk || tCurrent) return;
    bool outer = !gDesk->running;
    gDesk->running = true;
    if (outer)
        for (auto& t : gDesk->tasks) t->polls = 0;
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
    if (outer) gDesk->running = false;
}

}  // namespace emu::user

using namespace emu::user;

int GetModuleFileName(HINSTANCE hInstance, LPSTR buffer, int size) {
    if (!gDesk || !buffer || size <= 0) return 0;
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

bool bootDesktop(const DesktopConfig& config) {
    if (tCurrent) return false;
    if (gDesk) shutdown(false);
    std::error_code ec;
    for (const char* d : {"/C/WINDOWS", "/C/SWIVEL", "/C/APPS"}) {
        std::filesystem::create_directories(config.root + d, ec);
        if (ec) return false;
    }
    kernel::reset(config.root);
    gdi::resetGdi(config.screenWidth, config.screenHeight);
    gDesk = new Desktop;
    gDesk->config = config;
    gDesk->bootTime = std::chrono::steady_clock::now();
    gDesk->nextInstance = 0x3000;
    gDesk->driverTask = std::make_unique<Task>();
    gDesk->driverTask->driver = true;
    gDesk->driverTask->posted.init(kQueueSize);
    gDesk->driverTask->state = TaskState::Ready;
    setLayout(config.layout);
    return true;
}

void shutdownDesktop() { shutdown(false); }

bool desktopRunning() { return gDesk != nullptr; }

void setKeyStep(uint32_t ms) {
    if (gDesk) gDesk->config.keyStep = ms;
}

void registerProgram(const std::string& dosModulePath, WinMainFn entry) {
    if (gDesk) gDesk->programs[upper(dosModulePath)] = std::move(entry);
}

HINSTANCE startProgram(const std::string& dosModulePath, const std::string& cmdLine, int nCmdShow) {
    if (!gDesk) return 0;
    std::string module = upper(dosModulePath);
    auto it = gDesk->programs.find(module);
    if (it == gDesk->programs.end() || !it->second) return 0;
    auto owned = std::make_unique<Task>();
    Task* t = owned.get();
    t->hInstance = allocInstance();
    for (auto& o : gDesk->tasks)
        if (o->module == module && o->state != TaskState::Finished) t->hPrevInstance = o->hInstance;
    t->module = module;
    t->cmdLine = cmdLine;
    t->nCmdShow = nCmdShow;
    t->entry = it->second;
    t->order = ++gDesk->taskOrder;
    t->posted.init(kQueueSize);
    gDesk->tasks.push_back(std::move(owned));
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
    if (!gDesk || tCurrent || !findTask(hInstance)) return;
    for (HWND h : topLevelWindows(hInstance)) PostMessage(h, WM_CLOSE, 0, 0);
    runDesktopUntilIdle();
    if (Task* t = findTask(hInstance)) kill(t);
}

int programExitCode(HINSTANCE hInstance) {
    if (!gDesk) return 0;
    auto it = gDesk->exitCodes.find(hInstance);
    return it == gDesk->exitCodes.end() ? 0 : it->second;
}

uint32_t now() { return tickNow(); }

void advanceClock(uint32_t ms) {
    if (!gDesk || tCurrent) return;
    if (gDesk->config.realClock) {
        runDesktopUntilIdle();
        return;
    }
    DWORD target = gDesk->clock + ms;
    for (;;) {
        bool found = false;
        DWORD due = earliestTimer(true, gDesk->clock, &found);
        if (!found || due > target) break;
        gDesk->clock = due;
        runDesktopUntilIdle();
    }
    gDesk->clock = target;
}

void runUntilIdle() { runDesktopUntilIdle(); }

bool nextTimer(uint32_t* due) {
    if (!gDesk) return false;
    bool found = false;
    DWORD d = earliestTimer(false, 0, &found);
    if (found && due) *due = d;
    return found;
}

void failGlobalAlloc(int count) { kernel::failGlobalAlloc(count); }
void failProcInstance(int count) { kernel::failProcInstance(count); }
std::string hostPath(const std::string& dosPath) { return kernel::hostPath(dosPath); }

}  // namespace emu
