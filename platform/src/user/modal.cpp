// The modal loop: a task's own message loop while something of its own
// (a box, a dialog, a menu) is up, with the other programs going on.
#include "modal.h"

#include "desktop.h"
#include "queue.h"
#include "tasks.h"
#include "windows.h"

namespace emu::user {
namespace {

struct Quit {
    bool met = false;
    int code = 0;
};

// One message of the task's own, translated and dispatched; false when none.
bool pumpOne(Task* t, Quit* quit, ModalFilter filter, void* arg) {
    MSG m;
    if (!retrieveOnce(t, &m, 0, 0, 0, true)) return false;
    if (m.message == WM_QUIT) {
        quit->met = true;
        quit->code = static_cast<int>(m.wParam);
        return true;
    }
    if (filter && filter(&m, arg)) return true;
    TranslateMessage(&m);
    DispatchMessage(&m);
    return true;
}

// Cleared also when a task ended inside the loop unwinds.
struct Waiting {
    Task* t;
    ~Waiting() {
        t->modalDone = nullptr;
        t->modalArg = nullptr;
    }
};

}  // namespace

bool runModalLoop(HWND owner, bool (*done)(void*), void* arg, ModalFilter filter) {
    Task* t = currentTask();
    if (!t || !done) return false;
    bool disabled = win(owner) && IsWindowEnabled(owner);
    if (disabled) EnableWindow(owner, FALSE);
    Quit quit;
    bool held = false;
    if (t->driver) {
        // The driver cannot wait: it lets the desktop run until idle between looks.
        for (;;) {
            if ((held = done(arg))) break;
            if (pumpOne(t, &quit, filter, arg)) continue;
            runDesktopUntilIdle();
            if ((held = done(arg)) || !hasRetrievable(t, 0, 0, 0)) break;
        }
    } else {
        for (;;) {
            if ((held = done(arg))) break;
            if (t->killed) {
                if (mustNotUnwind(t)) break;
                endKilled();
            }
            if (pumpOne(t, &quit, filter, arg)) continue;
            Waiting waiting{t};
            t->modalDone = done;
            t->modalArg = arg;
            yieldTask(t, TaskState::Waiting);
        }
    }
    if (disabled && win(owner)) EnableWindow(owner, TRUE);
    if (quit.met) PostQuitMessage(quit.code);
    return held;
}

}  // namespace emu::user
