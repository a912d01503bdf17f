// Desktop-wide hooks. A hook's handle is its installation number (shifted)
// and its type, so the chain below a hook is found even after that hook was
// removed inside its call.
#include "desktop.h"
#include "hooks.h"
#include "tasks.h"

namespace emu::user {

HookTable& hookTable() {
    static auto* h = new HookTable;   // never destroyed: in use until the very end
    return *h;
}

namespace {

// The live hook of a type with the greatest handle below `below`.
const Hook* hookBelow(int type, HHOOK below) {
    const Hook* best = nullptr;
    for (const Hook& h : hookTable().hooks) {
        if (!h.used || h.type != type || h.handle >= below) continue;
        if (!best || h.handle > best->handle) best = &h;
    }
    return best;
}

}  // namespace

LRESULT callHooks(int type, int code, WPARAM wParam, LPARAM lParam) {
    const Hook* h = hookBelow(type, 0xFFFFFFFF);
    if (!h) return 0;
    HOOKPROC p = h->proc;
    return p(code, wParam, lParam);
}

void removeTaskHooks(Task* t) {
    for (Hook& h : hookTable().hooks)
        if (h.used && h.task == t) h.used = false;
}

}  // namespace emu::user

using namespace emu::user;

HHOOK SetWindowsHookEx(int idHook, HOOKPROC proc, HINSTANCE, HTASK) {
    if (!deskUp() || !proc || (idHook != WH_GETMESSAGE && idHook != WH_CBT)) return 0;
    for (Hook& h : hookTable().hooks) {
        if (h.used) continue;
        h.used = true;
        h.type = idHook;
        h.proc = proc;
        h.handle = (++hookTable().hookSeq << 4) | static_cast<HHOOK>(idHook);
        h.task = currentTask();
        return h.handle;
    }
    return 0;
}

LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam) {
    if (!deskUp() || !hook) return 0;
    const Hook* next = hookBelow(static_cast<int>(hook & 0xF), hook);
    if (!next) return 0;
    HOOKPROC p = next->proc;
    return p(code, wParam, lParam);
}

BOOL UnhookWindowsHookEx(HHOOK hook) {
    if (!deskUp() || !hook) return FALSE;
    for (Hook& h : hookTable().hooks) {
        if (h.used && h.handle == hook) {
            h.used = false;
            return TRUE;
        }
    }
    return FALSE;
}
