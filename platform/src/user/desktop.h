// The USER half of the emulated desktop: its private state.
//
// Everything here is touched only by whoever holds the baton (one task, or
// the driver between runs), so nothing but the baton itself is locked.
#pragma once
#include <array>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/driver.h"

namespace emu::user {

constexpr int kMaxWindows = 2048;
constexpr HWND kFirstHwnd = 0x0100;   // hwnd = kFirstHwnd + 4 * slot
constexpr int kQueueSize = 256;       // posted messages per task
constexpr int kInputSize = 512;       // the system input queue
constexpr int kMaxTimers = 64;
constexpr int kMaxHooks = 32;
constexpr int kCompositionSize = 256;
constexpr int kKeptCommits = 16;

struct Task;

// A fixed ring of messages: pushing, reading and removing never allocate.
class Ring {
public:
    void init(int capacity) { buf_.assign(static_cast<size_t>(capacity), MSG{}); }
    int size() const { return count_; }
    bool push(const MSG& m);
    const MSG& at(int i) const { return buf_[index(i)]; }
    void erase(int i);
    void clear() { head_ = count_ = 0; }

private:
    size_t index(int i) const { return (static_cast<size_t>(head_) + static_cast<size_t>(i)) % buf_.size(); }
    std::vector<MSG> buf_;
    int head_ = 0;
    int count_ = 0;
};

struct WndClass {
    std::string name;
    std::string module;   // the registering program's module; classes are shared by its instances
    UINT style = 0;
    WNDPROC proc = nullptr;
    int cbWndExtra = 0;
    HINSTANCE hInstance = 0;
};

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
};

enum class TaskState { Starting, Ready, Polled, Waiting, Finished };

struct OpenBox;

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

    // What a waiting task waits for.
    HWND waitHwnd = 0;
    UINT waitMin = 0, waitMax = 0;
    OpenBox* waitBox = nullptr;

    Ring posted;
    bool quit = false;
    int quitCode = 0;
    DWORD lastMsgTime = 0;
};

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

struct Hook {
    bool used = false;
    int type = 0;
    HOOKPROC proc = nullptr;
    HHOOK handle = 0;
    Task* task = nullptr;
};

struct InputEvent {
    bool key = false;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    DWORD time = 0;
    POINT pt{};
    HWND hwnd = 0;   // mouse: the window under the pointer (or the capture) when it happened
};

struct OpenBox {
    Task* task = nullptr;
    MessageBoxRecord rec;
    bool answered = false;
};

struct KeyDef {
    BYTE vk;
    BYTE scan;
    bool ext;
    BYTE normal;    // character typed unshifted, 0 none
    BYTE shifted;   // character typed with Shift, 0 none
};

struct Desktop {
    DesktopConfig config;
    std::chrono::steady_clock::time_point bootTime;
    DWORD clock = 0;

    std::vector<std::unique_ptr<Task>> tasks;   // creation order; finished ones are reaped
    std::unique_ptr<Task> driverTask;
    std::map<std::string, WinMainFn> programs;  // upper case path
    std::map<HINSTANCE, int> exitCodes;
    uint32_t taskOrder = 0;
    HINSTANCE nextInstance = 0;
    size_t roundRobin = 0;
    bool running = false;   // inside runUntilIdle

    std::vector<WndClass> classes;
    std::array<std::unique_ptr<Window>, kMaxWindows> windows;
    int nextSlot = 0;
    uint32_t windowSeq = 0;
    std::vector<HWND> topZ;   // top-level windows, front first
    HWND focus = 0, active = 0, capture = 0;
    std::vector<WNDPROC> procTokens;
    int paintPending = 0;   // windows waiting for WM_PAINT

    std::array<Timer, kMaxTimers> timers{};
    UINT nextTimerId = 0;
    uint32_t timerSeq = 0;
    std::array<Hook, kMaxHooks> hooks{};
    uint32_t hookSeq = 0;

    std::array<InputEvent, kInputSize> input{};
    int inHead = 0, inCount = 0;
    BYTE keyState[256]{};     // moves as input key messages are removed
    BYTE asyncState[256]{};   // moves as input key events happen
    POINT cursor{};
    BYTE buttons = 0;         // MK_LBUTTON | MK_RBUTTON

    const KeyDef* keys = nullptr;
    int keyCount = 0;
    std::array<int16_t, 256> keyOfVk{};   // index into keys, -1 none

    bool imeEnabled = true;
    bool imeOpened = false;
    char composition[kCompositionSize]{};
    int compositionLen = 0;
    std::array<HGLOBAL, kKeptCommits> commits{};
    int commitNext = 0;

    std::vector<OpenBox*> openBoxes;
    std::vector<MessageBoxRecord> boxRecords;
    std::deque<int> answers;
    std::function<void(const MessageBoxRecord&)> boxListener;
};

extern Desktop* gDesk;

inline void setNeedsPaint(Window* w, bool on) {
    if (w->needsPaint == on) return;
    w->needsPaint = on;
    gDesk->paintPending += on ? 1 : -1;
}

// ---- scheduler.cpp
Task* currentTask();        // the running task, or the driver's pseudo-task (null without a desktop)
DWORD tickNow();
void yieldTask(Task* t, TaskState state);   // hands the baton back to the driver
[[noreturn]] void endKilled();
// A killed task that may no longer yield or unwind: an exception is already
// on its way, or it is past WinMain and its windows are going.
inline bool mustNotUnwind(const Task* t) { return std::uncaught_exceptions() > 0 || t->ending; }
struct TaskEnd {};          // unwinds a task that is ended by force
void runDesktopUntilIdle();

// ---- window.cpp
Window* win(HWND h);        // null for a handle that is not a window
bool isDescendant(HWND ancestor, HWND h);
HWND topLevelOf(HWND h);
void destroyTaskWindows(Task* t);
void clearWindows();

// ---- message.cpp
// One look at the task's messages; the WH_GETMESSAGE hooks see what it finds.
bool retrieveOnce(Task* t, MSG* msg, HWND filter, UINT lo, UINT hi, bool remove);
bool postTo(Task* t, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
bool hasRetrievable(Task* t, HWND hwnd, UINT lo, UINT hi);
void settleInput();
void pushInput(const InputEvent& e);
void removeTaskTimers(Task* t);
void removeTaskHooks(Task* t);
void removeWindowTimers(HWND hwnd);
DWORD earliestTimer(bool after, DWORD now, bool* found);
LRESULT callCbtHooks(int code, WPARAM wParam, LPARAM lParam);

// ---- keyboard.cpp
void setLayout(Layout layout);
const KeyDef* keyOfVk(BYTE vk);
// The character a key-down makes with the current keyboard state, -1 none.
int charForKey(BYTE vk, bool alt);

// ---- ime.cpp
// Offers a key-down's character to the input method; true when it took it.
bool imeTakesKey(BYTE vk, int ch);
void imeToggle();
void imeReset();
bool imePostString(const char* s, size_t len);

// ---- msgbox.cpp
bool answerOneBox();
void clearBoxes();

}  // namespace emu::user
