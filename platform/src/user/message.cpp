// Queues, retrieval, hooks, timers and input events.
//
// Retrieval takes, in this order: posted messages, WM_QUIT, input, WM_PAINT,
// WM_TIMER. Every key of every program passes this path, so it works on fixed
// rings and tables and never allocates.
#include <algorithm>

#include "desktop.h"

namespace emu::user {

// Appends at the tail and never overwrites: with no buffer set up, or with every slot in use, the
// new message is refused and the caller learns of it by false.
bool Ring::push(const MSG& m) {
    if (buf_.empty() || count_ == static_cast<int>(buf_.size())) return false;
    buf_[index(count_)] = m;
    ++count_;
    return true;
}

// Closes the gap so the rest keep their order. With five messages, erase(1) moves those at 2, 3
// and 4 to 1, 2 and 3, leaving four. The position i must be below count_, for the count drops
// whatever i is.
void Ring::erase(int i) {
    for (int k = i; k + 1 < count_; ++k) buf_[index(k)] = buf_[index(k + 1)];
    --count_;
    if (count_ == 0) head_ = 0;
}

namespace {

// Bounds of 0 and 0 mean no filter at all; otherwise both ends are included.
bool inRange(UINT m, UINT lo, UINT hi) { return (lo == 0 && hi == 0) || (m >= lo && m <= hi); }

// A window filter also lets through messages of that window's descendants; a filter of 0 accepts
// messages for any window and those for none.
bool matches(HWND hwnd, UINT message, HWND filter, UINT lo, UINT hi) {
    if (filter && hwnd != filter && !isDescendant(filter, hwnd)) return false;
    return inRange(message, lo, hi);
}

// Asked when a key is looked at, not when it was pressed, so keys typed ahead follow a focus
// change made while an earlier message was handled.
HWND keyTarget() {
    if (gDesk->focus && win(gDesk->focus)) return gDesk->focus;
    if (gDesk->active && win(gDesk->active)) return gDesk->active;
    return 0;
}

// A mouse event keeps the window picked when it was queued. If that window is gone by now the
// result is 0, and settleInput drops the event.
HWND inputTarget(const InputEvent& e) {
    if (e.key) return keyTarget();
    return win(e.hwnd) ? e.hwnd : 0;
}

// Needs a non-empty ring: the count is lowered without a check.
void popInput() {
    gDesk->inHead = (gDesk->inHead + 1) % kInputSize;
    --gDesk->inCount;
}

enum class Source { None, Posted, Quit, Input, Paint, Timer };

struct Found {
    Source src = Source::None;
    int index = 0;
    MSG msg{};
};

// The live hook of a type with the greatest handle below `below`.
const Hook* hookBelow(int type, HHOOK below) {
    // Handles grow with each installation, so the greatest one below the limit is the next older
    // hook. The table has to be searched whole, since freed slots are reused and slot order says
    // nothing about age.
    const Hook* best = nullptr;
    for (const Hook& h : gDesk->hooks) {
        if (!h.used || h.type != type || h.handle >= below) continue;
        if (!best || h.handle > best->handle) best = &h;
    }
    return best;
}

// Calls the newest hook of the type only; older ones run if that hook passes the call on through
// CallNextHookEx. Without a hook the answer is 0.
LRESULT callChain(int type, int code, WPARAM wParam, LPARAM lParam) {
    const Hook* h = hookBelow(type, 0xFFFFFFFF);
    if (!h) return 0;
    HOOKPROC p = h->proc;
    return p(code, wParam, lParam);
}

// Picks the next message without removing it; f->index tells take which posted message or timer
// slot it was. Its one lasting effect is through settleInput, which may discard input that has no
// window left.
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
    // WM_QUIT is a flag on the task, not a queued message, so it shows up only once no posted
    // message matches. The window filter is not applied to it, only the message range.
    if (t->quit && inRange(WM_QUIT, lo, hi)) {
        f->src = Source::Quit;
        f->msg = MSG{0, WM_QUIT, static_cast<WPARAM>(t->quitCode), 0, tickNow(), gDesk->cursor};
        return true;
    }
    settleInput();
    // Only the head of the shared input ring is considered. An event there for another task, or
    // one outside the filter, holds back everything behind it, which keeps input in the order it
    // happened across all tasks.
    if (gDesk->inCount) {
        const InputEvent& e = gDesk->input[static_cast<size_t>(gDesk->inHead)];
        HWND target = inputTarget(e);
        Window* w = win(target);
        if (w && w->task == t && matches(target, e.message, filter, lo, hi)) {
            f->src = Source::Input;
            f->msg = MSG{target, e.message, e.wParam, e.lParam, e.time, e.pt};
            return true;
        }
    }
    // WM_PAINT is made up here from the needsPaint marks and never queued, so several
    // invalidations of a window give one message. Among the task's marked windows the lowest seq
    // goes first.
    if (gDesk->paintPending && inRange(WM_PAINT, lo, hi)) {
        Window* best = nullptr;
        for (auto& w : gDesk->windows) {
            if (!w || !w->needsPaint || w->task != t) continue;
            if (filter && w->hwnd != filter && !isDescendant(filter, w->hwnd)) continue;
            if (!best || w->seq < best->seq) best = w.get();
        }
        if (best) {
            f->src = Source::Paint;
            f->msg = MSG{best->hwnd, WM_PAINT, 0, 0, tickNow(), gDesk->cursor};
            return true;
        }
    }
    // WM_TIMER is also made on demand. The timer longest overdue wins and seq settles ties; as
    // take moves a served timer's due time past now, a fast timer cannot keep an overdue one
    // waiting.
    if (inRange(WM_TIMER, lo, hi)) {
        DWORD nowMs = tickNow();
        const Timer* best = nullptr;
        int bestIndex = 0;
        for (int i = 0; i < kMaxTimers; ++i) {
            const Timer& tm = gDesk->timers[static_cast<size_t>(i)];
            if (!tm.used || tm.task != t || tm.due > nowMs) continue;
            if (filter && tm.hwnd != filter && !isDescendant(filter, tm.hwnd)) continue;
            if (!best || tm.due < best->due || (tm.due == best->due && tm.seq < best->seq)) {
                best = &tm;
                bestIndex = i;
            }
        }
        if (best) {
            f->src = Source::Timer;
            f->index = bestIndex;
            f->msg = MSG{best->hwnd, WM_TIMER, static_cast<WPARAM>(best->id),
                         reinterpret_cast<LPARAM>(best->proc), best->due, gDesk->cursor};
            return true;
        }
    }
    return false;
}

// Runs when a key message is removed from the ring, so keyState matches what the program has read
// so far, while asyncState has already moved in keyEvent. From 0x00, a press gives 0x81, its
// release 0x01, the next press 0x80 and its release 0x00.
void moveKeyState(const MSG& m) {
    BYTE vk = static_cast<BYTE>(m.wParam & 0xFF);
    BYTE& s = gDesk->keyState[vk];
    if (m.message == WM_KEYDOWN || m.message == WM_SYSKEYDOWN) {
        // A press toggles; an auto-repeated down of a held key does not.
        if (!(s & 0x80)) {
            s ^= 0x01;
            if (vk == VK_KANJI) imeToggle();
        }
        s |= 0x80;
    } else {
        s &= static_cast<BYTE>(~0x80);
    }
}

// Removes what findMessage found. It must follow at once, with no change to the queues between,
// because f holds a position in the posted ring or relies on the input head being the same event.
void take(Task* t, const Found& f) {
    switch (f.src) {
    case Source::Posted:
        t->posted.erase(f.index);
        break;
    case Source::Quit:
        t->quit = false;
        break;
    case Source::Input: {
        // Read before popInput, which moves the head on to the next event.
        bool key = gDesk->input[static_cast<size_t>(gDesk->inHead)].key;
        popInput();
        if (key) moveKeyState(f.msg);
        break;
    }
    case Source::Paint:
        // The mark goes when the message is taken, not when the window paints; a peek without
        // removal leaves it, so the same WM_PAINT is found again.
        if (Window* w = win(f.msg.hwnd)) setNeedsPaint(w, false);
        break;
    case Source::Timer: {
        Timer& tm = gDesk->timers[static_cast<size_t>(f.index)];
        // Counted from now rather than from the old due time, so missed ticks merge. A 100 ms
        // timer due at 1000 but taken at 1350 is next due at 1450, after one message instead of
        // four.
        tm.due = tickNow() + tm.elapse;
        break;
    }
    case Source::None:
        break;
    }
}

// A killed task is ended in two steps: the first call returns true so that the caller hands out a
// WM_QUIT, and the next one throws TaskEnd to unwind the task. Where unwinding is not allowed,
// each further call answers with WM_QUIT again.
bool killedNow(Task* t) {
    if (!t->killed) return false;
    if (!t->quitGiven) {
        t->quitGiven = true;
        return true;
    }
    if (mustNotUnwind(t)) return true;
    throw TaskEnd{};
}

void quitMessage(MSG* msg) { *msg = MSG{0, WM_QUIT, 0, 0, tickNow(), gDesk->cursor}; }

// Hands the turn back until a message in the filter may be there.
void waitFor(Task* t, HWND hwnd, UINT filterMin, UINT filterMax, TaskState state) {
    // The wait's filter must be stored before the turn is given up. Coming back does not promise a
    // message, so callers look again afterwards.
    t->waitHwnd = hwnd;
    t->waitMin = filterMin;
    t->waitMax = filterMax;
    t->waitBox = nullptr;
    yieldTask(t, state);
}

}  // namespace

// The hook runs last, on the filled message, and gets a pointer through which it can change it. It
// runs for peeks too, with wParam 0, so it can see one message more than once.
bool retrieveOnce(Task* t, MSG* msg, HWND filter, UINT lo, UINT hi, bool remove) {
    Found f;
    if (!findMessage(t, filter, lo, hi, &f)) return false;
    if (remove) take(t, f);
    *msg = f.msg;
    t->lastMsgTime = f.msg.time;
    callChain(WH_GETMESSAGE, HC_ACTION, remove ? 1 : 0, reinterpret_cast<LPARAM>(msg));
    return true;
}

// Only a look: no hook runs and nothing is taken for the caller.
bool hasRetrievable(Task* t, HWND hwnd, UINT lo, UINT hi) {
    Found f;
    return findMessage(t, hwnd, lo, hi, &f);
}

// Keys go this way too when there is neither a focus nor an active window. Without this, a dead
// event at the head would block all input behind it.
void settleInput() {
    // Input addressed to no window is dropped when it reaches the head.
    while (gDesk->inCount && !inputTarget(gDesk->input[static_cast<size_t>(gDesk->inHead)]))
        popInput();
}

// When the ring is full the new event is lost and the older ones stay.
void pushInput(const InputEvent& e) {
    if (gDesk->inCount == kInputSize) return;
    gDesk->input[static_cast<size_t>((gDesk->inHead + gDesk->inCount) % kInputSize)] = e;
    ++gDesk->inCount;
}

// Time and cursor are stamped at posting, not at retrieval. False means no task or a full ring.
bool postTo(Task* t, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (!t) return false;
    return t->posted.push(MSG{hwnd, msg, wParam, lParam, tickNow(), gDesk->cursor});
}

void removeTaskTimers(Task* t) {
    for (Timer& tm : gDesk->timers)
        if (tm.used && tm.task == t) tm.used = false;
}

void removeWindowTimers(HWND hwnd) {
    for (Timer& tm : gDesk->timers)
        if (tm.used && tm.hwnd == hwnd) tm.used = false;
}

void removeTaskHooks(Task* t) {
    for (Hook& h : gDesk->hooks)
        if (h.used && h.task == t) h.used = false;
}

// With after set, timers already due are skipped and the next one still to come is sought. Read
// the result only if *found is true, since 0 is also returned when there is none.
DWORD earliestTimer(bool after, DWORD nowMs, bool* found) {
    DWORD best = 0;
    *found = false;
    for (const Timer& tm : gDesk->timers) {
        if (!tm.used || (after && tm.due <= nowMs)) continue;
        if (!*found || tm.due < best) best = tm.due;
        *found = true;
    }
    return best;
}

LRESULT callCbtHooks(int code, WPARAM wParam, LPARAM lParam) {
    return callChain(WH_CBT, code, wParam, lParam);
}

}  // namespace emu::user

using namespace emu::user;

// ---- Messages ---------------------------------------------------------------

BOOL PostMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (!gDesk) return FALSE;
    if (hwnd == HWND_BROADCAST) {
        // The live list can be walked here because posting runs no window procedure. The result is
        // TRUE even if some task's ring was full.
        for (HWND h : gDesk->topZ)
            if (Window* w = win(h)) postTo(w->task, h, msg, wParam, lParam);
        return TRUE;
    }
    if (hwnd == 0) return postTo(currentTask(), 0, msg, wParam, lParam);
    Window* w = win(hwnd);
    if (!w) return FALSE;
    return postTo(w->task, hwnd, msg, wParam, lParam);
}

LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (!gDesk) return 0;
    if (hwnd == HWND_BROADCAST) {
        // A copy, because the procedures called may create, destroy or reorder top-level windows
        // and so change topZ during the walk; each handle is checked again before its turn.
        std::vector<HWND> all = gDesk->topZ;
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
    if (!t) {
        *msg = MSG{};
        msg->message = WM_QUIT;
        return FALSE;
    }
    if (t->driver) {
        // The driver cannot wait: it runs the desktop, then answers what there is.
        runDesktopUntilIdle();
        // The message is tested after retrieveOnce, thus after the hooks, so a hook that rewrites
        // it also decides this result.
        if (retrieveOnce(t, msg, hwnd, filterMin, filterMax, true)) return msg->message != WM_QUIT;
        quitMessage(msg);
        return FALSE;
    }
    for (;;) {
        // Checked on every round, so a task killed while it waited gets its WM_QUIT upon waking
        // instead of waiting again.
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
    // One attempt, used before and after the yield. A killed task gets WM_QUIT here even if the
    // caller did not ask for removal. Finding something resets polls, the count of empty looks.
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
    if (!msg || !gDesk) return FALSE;
    if (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN) return FALSE;
    bool sys = msg->message == WM_SYSKEYDOWN;
    BYTE vk = static_cast<BYTE>(msg->wParam & 0xFF);
    int c = charForKey(vk, sys);
    // A key taken by the input method counts as translated, though no WM_CHAR is posted here.
    if (!sys && imeTakesKey(vk, c)) return TRUE;
    if (c < 0) return FALSE;
    Window* w = win(msg->hwnd);
    Task* dest = w ? w->task : currentTask();
    // Posted messages are retrieved ahead of input, so the character reaches the program before
    // the next key does.
    return postTo(dest, msg->hwnd, sys ? WM_SYSCHAR : WM_CHAR, static_cast<WPARAM>(c),
                  msg->lParam);
}

LRESULT DispatchMessage(const MSG* msg) {
    if (!msg || !gDesk) return 0;
    // A timer with a procedure bypasses the window, which lets windowless timers work. One with
    // neither procedure nor window is dropped below.
    if (msg->message == WM_TIMER && msg->lParam) {
        auto proc = reinterpret_cast<TIMERFUNC>(msg->lParam);
        proc(msg->hwnd, WM_TIMER, msg->wParam, tickNow());
        return 0;
    }
    if (!win(msg->hwnd)) return 0;
    return SendMessage(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

// Only sets the flag; a second call before WM_QUIT is retrieved replaces the exit code and still
// yields one message.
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
    // Unlike GetMessage, this has no message to hand back, so a killed task unwinds at once
    // without a WM_QUIT first.
    if (t->killed) {
        if (mustNotUnwind(t)) return;
        throw TaskEnd{};
    }
    if (hasRetrievable(t, 0, 0, 0)) return;
    waitFor(t, 0, 0, 0, TaskState::Waiting);
}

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

// ---- Hooks --------------------------------------------------------------------
// A hook's handle is its installation number (shifted) and its type, so the
// chain below a hook is found even after that hook was removed inside its call.

HHOOK SetWindowsHookEx(int idHook, HOOKPROC proc, HINSTANCE, HTASK) {
    if (!gDesk || !proc || (idHook != WH_GETMESSAGE && idHook != WH_CBT)) return 0;
    for (Hook& h : gDesk->hooks) {
        if (h.used) continue;
        h.used = true;
        h.type = idHook;
        h.proc = proc;
        // The low four bits hold the type, the rest the installation number: number 7 with WH_CBT
        // (5) gives 0x75. Handles are thus not reused with their slots.
        h.handle = (++gDesk->hookSeq << 4) | static_cast<HHOOK>(idHook);
        h.task = currentTask();
        return h.handle;
    }
    return 0;
}

LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam) {
    if (!gDesk || !hook) return 0;
    // The type is read back from the handle's low four bits, and the search goes strictly below
    // it.
    const Hook* next = hookBelow(static_cast<int>(hook & 0xF), hook);
    if (!next) return 0;
    HOOKPROC p = next->proc;
    return p(code, wParam, lParam);
}

BOOL UnhookWindowsHookEx(HHOOK hook) {
    if (!gDesk || !hook) return FALSE;
    for (Hook& h : gDesk->hooks) {
        if (h.used && h.handle == hook) {
            h.used = false;
            return TRUE;
        }
    }
    return FALSE;
}

// ---- Timers and the clock ---------------------------------------------------------

UINT SetTimer(HWND hwnd, UINT idEvent, UINT elapse, TIMERFUNC proc) {
    if (!gDesk) return 0;
    Task* owner = currentTask();
    // At least 1 ms: with 0, take would set the due time to now and the timer would be due again
    // at the very next look.
    UINT elapseMs = std::max<UINT>(elapse, 1);
    if (hwnd) {
        Window* w = win(hwnd);
        if (!w) return 0;
        // A timer set by the driver on a window belongs to the window's task, whose message loop
        // then receives it.
        if (owner->driver) owner = w->task;
        for (Timer& tm : gDesk->timers) {
            // The same window and id restart the existing timer instead of using a second slot.
            if (tm.used && tm.hwnd == hwnd && tm.id == idEvent) {
                tm.elapse = elapseMs;
                tm.proc = proc;
                tm.task = owner;
                tm.due = tickNow() + elapseMs;
                // Id 0 is reported as 1, since a result of 0 means failure.
                return idEvent ? idEvent : 1;
            }
        }
    } else {
        // A new id, unused by any other windowless timer.
        for (;;) {
            // Ids run from 1 to 0x7FFF and then start again at 1, so 0 is never given out. The
            // caller's idEvent is ignored for a windowless timer.
            gDesk->nextTimerId = static_cast<UINT>(gDesk->nextTimerId >= 0x7FFF ? 1 : gDesk->nextTimerId + 1);
            bool used = false;
            for (const Timer& tm : gDesk->timers)
                if (tm.used && tm.hwnd == 0 && tm.id == gDesk->nextTimerId) used = true;
            if (!used) break;
        }
        idEvent = gDesk->nextTimerId;
    }
    for (Timer& tm : gDesk->timers) {
        if (tm.used) continue;
        tm = Timer{true, hwnd, idEvent, elapseMs, proc, owner, tickNow() + elapseMs, ++gDesk->timerSeq};
        return hwnd && !idEvent ? 1 : idEvent;
    }
    return 0;
}

// No tick stays behind in a queue, because WM_TIMER is only made at retrieval from timers in use.
BOOL KillTimer(HWND hwnd, UINT idEvent) {
    if (!gDesk) return FALSE;
    for (Timer& tm : gDesk->timers) {
        if (tm.used && tm.hwnd == hwnd && tm.id == idEvent) {
            tm.used = false;
            return TRUE;
        }
    }
    return FALSE;
}

DWORD GetTickCount() { return tickNow(); }
DWORD GetCurrentTime() { return tickNow(); }

// ---- Input events from the driver ---------------------------------------------------

namespace emu {

// Updates asyncState at once and queues the event without a window; the target is found when the
// key is retrieved.
void keyEvent(WORD vk, BYTE scanCode, bool extended, bool down, bool repeat) {
    if (!gDesk || vk > 0xFF) return;
    if (gDesk->config.keyStep) advanceClock(gDesk->config.keyStep);
    BYTE& async = gDesk->asyncState[vk];
    // Alt counts as held for its own press and release.
    bool alt = vk == VK_MENU || (gDesk->asyncState[VK_MENU] & 0x80);
    if (down) {
        if (!(async & 0x80)) async ^= 0x01;
        async |= 0x80;
    } else {
        async &= static_cast<BYTE>(~0x80);
    }
    bool sys = alt || vk == VK_F10;
    UINT msg = down ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys ? WM_SYSKEYUP : WM_KEYUP);
    // Bit 0 is a repeat count of 1, bits 16 up the scan code, bit 24 extended, 29 Alt, 30 held
    // before, 31 release. For scan code 0x1E without Alt, a press gives 0x001E0001, a repeat
    // 0x401E0001 and the release 0xC01E0001.
    uint32_t lp = 1u | (static_cast<uint32_t>(scanCode) << 16) | (extended ? 1u << 24 : 0u) |
                  (alt ? 1u << 29 : 0u) | ((down ? repeat : true) ? 1u << 30 : 0u) |
                  (down ? 0u : 1u << 31);
    InputEvent e;
    e.key = true;
    e.message = msg;
    e.wParam = vk;
    e.lParam = static_cast<LPARAM>(lp);
    e.time = tickNow();
    e.pt = gDesk->cursor;
    pushInput(e);
}

namespace {
void layoutKeyEvent(WORD vk, bool down, bool repeat) {
    LayoutKey k{vk, 0, false};
    layoutKey(vk, &k);
    keyEvent(vk, k.scanCode, k.extended, down, repeat);
}

void mouseEvent(POINT screen, UINT msg) {
    if (!gDesk) return;
    if (gDesk->config.keyStep) advanceClock(gDesk->config.keyStep);
    gDesk->cursor = screen;
    // A live capture window gets the mouse wherever it is. The cursor has moved already, even if
    // no window is found and no event is queued.
    HWND target = gDesk->capture && win(gDesk->capture) ? gDesk->capture : WindowFromPoint(screen);
    if (!target) return;
    RECT r;
    GetWindowRect(target, &r);
    WPARAM keys = gDesk->buttons;
    if (gDesk->asyncState[VK_SHIFT] & 0x80) keys |= MK_SHIFT;
    if (gDesk->asyncState[VK_CONTROL] & 0x80) keys |= MK_CONTROL;
    // Cut to 16 bits so a negative offset stays in its own half of lParam: x 10 against a left
    // edge of 13 gives 0xFFFD, which reads as -3 when taken as signed.
    auto cx = static_cast<uint16_t>(screen.x - r.left);
    auto cy = static_cast<uint16_t>(screen.y - r.top);
    InputEvent e;
    e.key = false;
    e.message = msg;
    e.wParam = keys;
    e.lParam = static_cast<LPARAM>(static_cast<uint32_t>(cx) | (static_cast<uint32_t>(cy) << 16));
    e.time = tickNow();
    e.pt = screen;
    e.hwnd = target;
    pushInput(e);
}
}  // namespace

void keyDown(WORD vk) { layoutKeyEvent(vk, true, false); }
void keyUp(WORD vk) { layoutKeyEvent(vk, false, false); }
void keyRepeat(WORD vk) { layoutKeyEvent(vk, true, true); }

void mouseMove(POINT screen) { mouseEvent(screen, WM_MOUSEMOVE); }

void mouseButton(POINT screen, bool left, bool down) {
    if (!gDesk) return;
    WPARAM bit = left ? MK_LBUTTON : MK_RBUTTON;
    // Changed before the event is made, so a press carries its own button in wParam and a release
    // no longer does.
    if (down) gDesk->buttons = static_cast<BYTE>(gDesk->buttons | bit);
    else gDesk->buttons = static_cast<BYTE>(gDesk->buttons & ~bit);
    UINT msg = left ? (down ? WM_LBUTTONDOWN : WM_LBUTTONUP) : (down ? WM_RBUTTONDOWN : WM_RBUTTONUP);
    mouseEvent(screen, msg);
}

}  // namespace emu
