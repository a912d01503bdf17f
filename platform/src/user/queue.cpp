// Posting and retrieval: the task's queue of posted messages, and what
// GetMessage and PeekMessage take in order: posted messages, WM_QUIT, input,
// WM_PAINT, WM_TIMER. Every key of every program passes this path, so it
// works on fixed rings and tables and never allocates.
#include <vector>

#include "desktop.h"
#include "hooks.h"
#include "ime.h"
#include "input.h"
#include "keyboard.h"
#include "queue.h"
#include "tasks.h"
#include "timers.h"
#include "windows.h"

namespace emu::user {

// Stores posted messages in a ring and finds the next message a task may have from its posts, its
// quit flag, the shared input queue, pending paints and due timers. The search changes nothing; a
// separate step removes what was found, so the same search serves peeking, retrieving and the
// scheduler's test for a runnable task. When nothing matches, the task records its filter and
// hands over its turn, and the scheduler resumes it once that filter could be met. Sending
// bypasses all this and calls the window procedure directly.
bool Ring::push(const MSG& m) {
    // A full ring refuses the new message and keeps the old ones. The test for an empty buffer
    // also keeps index() from dividing by zero.
    if (buf_.empty() || count_ == static_cast<int>(buf_.size())) return false;
    buf_[index(count_)] = m;
    ++count_;
    return true;
}

// Closes the gap by moving later messages down one place, so order is kept: erasing 1 from A, B, C
// leaves A, C. The index must be below size().
void Ring::erase(int i) {
    for (int k = i; k + 1 < count_; ++k) buf_[index(k)] = buf_[index(k + 1)];
    --count_;
    if (count_ == 0) head_ = 0;
}

namespace {

// Bounds of 0 and 0 mean no filter; otherwise both ends are included.
bool inRange(UINT m, UINT lo, UINT hi) { return (lo == 0 && hi == 0) || (m >= lo && m <= hi); }

bool matches(HWND hwnd, UINT message, HWND filter, UINT lo, UINT hi) {
    if (filter && hwnd != filter && !isDescendant(filter, hwnd)) return false;
    return inRange(message, lo, hi);
}

enum class Source { None, Posted, Quit, Input, Paint, Timer };

// The source tells take() what to remove. The index is a ring position for a posted message and a
// table slot for a timer, and has no use for the other sources.
struct Found {
    Source src = Source::None;
    int index = 0;
    MSG msg{};
};

bool findMessage(Task* t, HWND filter, UINT lo, UINT hi, Found* f) {
    const Ring& q = t->posted;
    for (int i = 0; i < q.size(); ++i) {
        const MSG& m = q.at(i);
        if (matches(m.hwnd, m.message, filter, lo, hi)) {
            f->src = Source::Posted;
            f->index = i;
            f->msg = m;
            return true;
        }
    }
    // Quit is a flag, not a queued message, so it shows up only when no posted message matches.
    // The window filter does not apply to it, only the message range.
    if (t->quit && inRange(WM_QUIT, lo, hi)) {
        f->src = Source::Quit;
        f->msg = MSG{0, WM_QUIT, static_cast<WPARAM>(t->quitCode), 0, tickNow(), inputQueue().cursor};
        return true;
    }
    // Only the oldest input event is considered. If it belongs to another task or fails the
    // filter, later events stay behind it, which keeps input in order across tasks.
    if (const InputEvent* head = headInput()) {
        const InputEvent& e = *head;
        HWND target = inputTarget(e);
        Window* w = win(target);
        if (w && w->task == t && matches(target, e.message, filter, lo, hi)) {
            f->src = Source::Input;
            f->msg = MSG{target, e.message, e.wParam, e.lParam, e.time, e.pt};
            return true;
        }
    }
    if (tree().paintPending && inRange(WM_PAINT, lo, hi)) {
        Window* best = nullptr;
        for (auto& w : tree().windows) {
            if (!w || !w->needsPaint || w->task != t) continue;
            if (filter && w->hwnd != filter && !isDescendant(filter, w->hwnd)) continue;
            // Parents paint before their children.
            bool parentFirst = false;
            for (Window* p = win(w->parent); p && !parentFirst; p = win(p->parent))
                parentFirst = p->needsPaint && p->task == t;
            if (parentFirst) continue;
            // Among windows with no ancestor of the same task still to paint, the lowest seq goes
            // first.
            if (!best || w->seq < best->seq) best = w.get();
        }
        if (best) {
            f->src = Source::Paint;
            f->msg = MSG{best->hwnd, WM_PAINT, 0, 0, tickNow(), inputQueue().cursor};
            return true;
        }
    }
    if (inRange(WM_TIMER, lo, hi)) {
        int i = dueTimer(t, filter, tickNow());
        if (i >= 0) {
            const Timer& tm = timerTable().timers[static_cast<size_t>(i)];
            f->src = Source::Timer;
            f->index = i;
            // The timer's procedure travels in lParam, where DispatchMessage looks for it, and the
            // time is when the timer was due, not the current tick.
            f->msg = MSG{tm.hwnd, WM_TIMER, static_cast<WPARAM>(tm.id),
                         reinterpret_cast<LPARAM>(tm.proc), tm.due, inputQueue().cursor};
            return true;
        }
    }
    return false;
}

// Must follow findMessage directly: the index and the head of the input queue have to be the ones
// the search saw.
void take(Task* t, const Found& f) {
    switch (f.src) {
    case Source::Posted:
        t->posted.erase(f.index);
        break;
    case Source::Quit:
        t->quit = false;
        break;
    case Source::Input: {
        // Read before popInput() removes the event. Key and button state move on here, when the
        // program takes the message, so peeking without removal leaves them alone.
        bool key = headInput()->key;
        popInput();
        if (key) moveKeyState(f.msg);
        else moveButtonState(f.msg);
        break;
    }
    case Source::Paint:
        if (Window* w = win(f.msg.hwnd)) setNeedsPaint(w, false);
        break;
    case Source::Timer:
        rearmTimer(f.index);
        break;
    case Source::None:
        break;
    }
}

// A killed task first gets one WM_QUIT so its message loop can end normally. If it asks again,
// TaskEnd unwinds it, except where unwinding is not allowed; there it gets WM_QUIT each time.
bool killedNow(Task* t) {
    if (!t->killed) return false;
    if (!t->quitGiven) {
        t->quitGiven = true;
        return true;
    }
    if (mustNotUnwind(t)) return true;
    throw TaskEnd{};
}

void quitMessage(MSG* msg) { *msg = MSG{0, WM_QUIT, 0, 0, tickNow(), inputQueue().cursor}; }

// Hands the turn back until a message in the filter may be there.
void waitFor(Task* t, HWND hwnd, UINT filterMin, UINT filterMax, TaskState state) {
    t->waitHwnd = hwnd;
    t->waitMin = filterMin;
    t->waitMax = filterMax;
    // The scheduler tests modalDone before the filter of a waiting task, so a condition left from
    // a modal loop would decide the wake-up instead.
    t->modalDone = nullptr;
    t->modalArg = nullptr;
    yieldTask(t, state);
}

}  // namespace

// The hooks run after removal and get the caller's own message, so a change they make is what the
// caller goes on to see.
bool retrieveOnce(Task* t, MSG* msg, HWND filter, UINT lo, UINT hi, bool remove) {
    Found f;
    if (!findMessage(t, filter, lo, hi, &f)) return false;
    if (remove) take(t, f);
    *msg = f.msg;
    t->lastMsgTime = f.msg.time;
    callHooks(WH_GETMESSAGE, HC_ACTION, remove ? 1 : 0, reinterpret_cast<LPARAM>(msg));
    return true;
}

bool hasRetrievable(Task* t, HWND hwnd, UINT lo, UINT hi) {
    Found f;
    return findMessage(t, hwnd, lo, hi, &f);
}

// False when there is no task or its ring is full; the message is then lost.
bool postTo(Task* t, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (!t) return false;
    return t->posted.push(MSG{hwnd, msg, wParam, lParam, tickNow(), inputQueue().cursor});
}

}  // namespace emu::user

using namespace emu::user;

BOOL PostMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (!deskUp()) return FALSE;
    // A broadcast reports TRUE even if some task's ring was full.
    if (hwnd == HWND_BROADCAST) {
        for (HWND h : tree().topZ)
            if (Window* w = win(h)) postTo(w->task, h, msg, wParam, lParam);
        return TRUE;
    }
    if (hwnd == 0) return postTo(currentTask(), 0, msg, wParam, lParam);
    Window* w = win(hwnd);
    if (!w) return FALSE;
    return postTo(w->task, hwnd, msg, wParam, lParam);
}

LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (!deskUp()) return 0;
    if (hwnd == HWND_BROADCAST) {
        // Iterates over a copy because each procedure runs during the loop and may create or
        // destroy windows. The lookup before each send skips those gone by then.
        std::vector<HWND> all = tree().topZ;
        for (HWND h : all)
            if (win(h)) SendMessage(h, msg, wParam, lParam);
        return 0;
    }
    Window* w = win(hwnd);
    if (!w) return 0;
    WNDPROC p = w->proc;
    // The procedure runs at once, on the sender's turn, whichever task owns it.
    return p ? p(hwnd, msg, wParam, lParam) : DefWindowProc(hwnd, msg, wParam, lParam);
}

BOOL GetMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax) {
    if (!msg) return FALSE;
    Task* t = currentTask();
    // With no task to wait on, the caller gets WM_QUIT and FALSE, which ends an ordinary message
    // loop.
    if (!t) {
        *msg = MSG{};
        msg->message = WM_QUIT;
        return FALSE;
    }
    if (t->driver) {
        // The driver cannot wait: it runs the desktop, then answers what there is.
        runDesktopUntilIdle();
        if (retrieveOnce(t, msg, hwnd, filterMin, filterMax, true)) return msg->message != WM_QUIT;
        quitMessage(msg);
        return FALSE;
    }
    // Being resumed does not promise a message, since a kill also wakes the task, so both tests
    // run again on each turn.
    for (;;) {
        if (killedNow(t)) {
            quitMessage(msg);
            return FALSE;
        }
        if (retrieveOnce(t, msg, hwnd, filterMin, filterMax, true)) {
            t->polls = 0;
            return msg->message != WM_QUIT;
        }
        waitFor(t, hwnd, filterMin, filterMax, TaskState::Waiting);
    }
}

BOOL PeekMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags) {
    if (!msg) return FALSE;
    Task* t = currentTask();
    if (!t) return FALSE;
    bool remove = removeFlags & PM_REMOVE;
    auto look = [&] {
        if (killedNow(t)) {
            quitMessage(msg);
            return true;
        }
        if (!retrieveOnce(t, msg, hwnd, filterMin, filterMax, remove)) return false;
        t->polls = 0;
        return true;
    };
    if (look()) return TRUE;
    if (t->driver || (removeFlags & PM_NOYIELD)) return FALSE;
    // Nothing here: let the others run once, then look again.
    ++t->polls;
    waitFor(t, hwnd, filterMin, filterMax, TaskState::Polled);
    return look() ? TRUE : FALSE;
}

BOOL TranslateMessage(const MSG* msg) {
    if (!msg || !deskUp()) return FALSE;
    if (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN) return FALSE;
    bool sys = msg->message == WM_SYSKEYDOWN;
    BYTE vk = static_cast<BYTE>(msg->wParam & 0xFF);
    int c = charForKey(vk, sys);
    // The IME is asked before the test for a missing character, so it also sees keys that produce
    // none. System keys bypass it.
    if (!sys && imeTakesKeyMessage(*msg, c)) return TRUE;
    if (c < 0) return FALSE;
    Window* w = win(msg->hwnd);
    Task* dest = w ? w->task : currentTask();
    // Posted messages are retrieved before input, so the character reaches the program ahead of
    // the next key press still in the input queue.
    return postTo(dest, msg->hwnd, sys ? WM_SYSCHAR : WM_CHAR, static_cast<WPARAM>(c),
                  msg->lParam);
}

LRESULT DispatchMessage(const MSG* msg) {
    if (!msg || !deskUp()) return 0;
    // A timer with a procedure calls it directly with the current tick; neither the window lookup
    // nor the IME check below applies.
    if (msg->message == WM_TIMER && msg->lParam) {
        auto proc = reinterpret_cast<TIMERFUNC>(msg->lParam);
        proc(msg->hwnd, WM_TIMER, msg->wParam, tickNow());
        return 0;
    }
    if (!win(msg->hwnd)) return 0;
    if (imeKeepsFromWindow(*msg)) return 0;
    return SendMessage(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

// Takes no ring slot, so it works even when the ring is full. A second call before retrieval
// replaces the exit code.
void PostQuitMessage(int exitCode) {
    Task* t = currentTask();
    if (!t) return;
    t->quit = true;
    t->quitCode = exitCode;
}

void WaitMessage() {
    Task* t = currentTask();
    if (!t) return;
    if (t->driver) {
        runDesktopUntilIdle();
        return;
    }
    // There is no message here to carry WM_QUIT, so a killed task unwinds at once where that is
    // allowed.
    if (t->killed) {
        if (mustNotUnwind(t)) return;
        throw TaskEnd{};
    }
    if (hasRetrievable(t, 0, 0, 0)) return;
    waitFor(t, 0, 0, 0, TaskState::Waiting);
}

// Counts as an empty poll, so a program that only yields is parked like one that only peeks.
BOOL Yield() {
    Task* t = currentTask();
    if (!t || t->driver) return TRUE;
    ++t->polls;
    waitFor(t, 0, 0, 0, TaskState::Polled);
    return TRUE;
}

DWORD GetMessageTime() {
    Task* t = currentTask();
    return t ? t->lastMsgTime : 0;
}
