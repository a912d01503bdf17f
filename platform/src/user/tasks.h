// Programs and their scheduler: a thread per task and one baton.
#pragma once
#include <condition_variable>
#include <exception>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/driver.h"
#include "ring.h"

namespace emu::user {

constexpr int kQueueSize = 256;   // posted messages per task

enum class TaskState { Starting, Ready, Polled, Waiting, Finished };

struct Task {
    bool driver = false;   // the driver thread's own pseudo-task: never scheduled
    HINSTANCE hInstance = 0;
    HINSTANCE hPrevInstance = 0;
    std::string module;    // upper case DOS path
    std::string cmdLine;
    int nCmdShow = SW_SHOWNORMAL;
    WinMainFn entry;
    uint32_t order = 0;

    std::thread thread;
    std::condition_variable cv;
    TaskState state = TaskState::Starting;
    int polls = 0;          // consecutive yields that found nothing
    bool killed = false;
    bool quitGiven = false; // a killed task got its one WM_QUIT
    bool ending = false;    // WinMain is over and its windows, timers and hooks go
    int exitCode = 0;

    // What a waiting task waits for: a message in the filter, or (inside a
    // modal loop) any message or the loop's condition.
    HWND waitHwnd = 0;
    UINT waitMin = 0, waitMax = 0;
    bool (*modalDone)(void*) = nullptr;
    void* modalArg = nullptr;

    Ring posted;
    bool quit = false;
    int quitCode = 0;
    DWORD lastMsgTime = 0;
};

struct Scheduler {
    std::vector<std::unique_ptr<Task>> tasks;   // creation order; finished ones are reaped
    std::unique_ptr<Task> driverTask;
    std::map<std::string, WinMainFn> programs;  // upper case path
    std::map<HINSTANCE, int> exitCodes;
    uint32_t taskOrder = 0;
    HINSTANCE nextInstance = 0x3000;
    size_t roundRobin = 0;
    bool running = false;   // inside runUntilIdle

    void reset();   // only once no task is left
};

Scheduler& sched();

Task* currentTask();        // the running task, or the driver's pseudo-task (null without a desktop)
bool onTaskThread();        // called by a program rather than by the driver
void yieldTask(Task* t, TaskState state);   // hands the baton back to the driver
[[noreturn]] void endKilled();
// A killed task that may no longer yield or unwind: an exception is already
// on its way, or it is past WinMain and its windows are going.
inline bool mustNotUnwind(const Task* t) { return std::uncaught_exceptions() > 0 || t->ending; }
struct TaskEnd {};          // unwinds a task that is ended by force
void runDesktopUntilIdle();
void endAllTasks();         // at shutdown: every task ended, by force when needed

}  // namespace emu::user
