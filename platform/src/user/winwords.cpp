// Window words and longs, window procedures and their tokens, and the slot
// for a class's own data.
#include <algorithm>
#include <cstring>
#include <vector>

#include "windows.h"

namespace emu::user {
namespace {

// Reads and changes a window's stored values by index: named indexes reach fixed fields, other
// indexes reach raw bytes in the window's extra storage. The indexed setters fetch the old value
// through the matching getter before they write, so both follow one set of rules. Through the LONG
// calls a window procedure travels as a token from a shared list, while GetWindowProc and
// SetWindowProc carry the pointer itself.
constexpr LONG kProcTokenBase = 0x70000000;

// GWL_WNDPROC answers a 32-bit token per procedure: a LONG cannot hold a pointer.
std::vector<WNDPROC>& procTokens() {
    static auto* v = new std::vector<WNDPROC>;   // never destroyed: in use until the very end
    return *v;
}

// The token is the base plus the procedure's place plus one: the first gets 0x70000001, and asking
// again gives the same. The list only grows, so a token keeps its meaning until resetProcTokens
// empties it.
LONG procToken(WNDPROC p) {
    if (!p) return 0;
    auto& v = procTokens();
    auto it = std::find(v.begin(), v.end(), p);
    if (it == v.end()) {
        v.push_back(p);
        it = v.end() - 1;
    }
    return kProcTokenBase + static_cast<LONG>(it - v.begin()) + 1;
}

WNDPROC procFromToken(LONG t) {
    auto& v = procTokens();
    LONG i = t - kProcTokenBase - 1;
    if (i < 0 || i >= static_cast<LONG>(v.size())) return nullptr;
    return v[static_cast<size_t>(i)];
}

// The size bytes of the window's extra bytes at index, null when they are not
// all inside them.
BYTE* extraAt(Window* w, int index, size_t size) {
    // With 4 extra bytes a WORD at index 2 fits (2 + 2 = 4), a 4-byte LONG there does not (6 > 4).
    // The negative test comes first because the cast would make such an index huge.
    if (index < 0 || static_cast<size_t>(index) + size > w->extra.size()) return nullptr;
    return &w->extra[static_cast<size_t>(index)];
}

template <typename T>
T readExtra(Window* w, int index) {
    T v{};
    if (const BYTE* p = extraAt(w, index, sizeof v)) std::memcpy(&v, p, sizeof v);
    return v;
}

// False when the bytes are not all inside the extra bytes.
template <typename T>
bool writeExtra(Window* w, int index, T value) {
    BYTE* p = extraAt(w, index, sizeof value);
    if (p) std::memcpy(p, &value, sizeof value);
    return p != nullptr;
}

}  // namespace

void resetProcTokens() { procTokens().clear(); }

}  // namespace emu::user

using namespace emu::user;

WORD GetWindowWord(HWND hwnd, int index) {
    Window* w = win(hwnd);
    if (!w) return 0;
    switch (index) {
    case GWW_HINSTANCE: return w->hInstance;
    case GWW_ID: return w->id;
    case GWW_HWNDPARENT: return GetParent(hwnd);
    default: return readExtra<WORD>(w, index);
    }
}

WORD SetWindowWord(HWND hwnd, int index, WORD value) {
    Window* w = win(hwnd);
    if (!w) return 0;
    WORD old = GetWindowWord(hwnd, index);
    switch (index) {
    case GWW_HINSTANCE: w->hInstance = value; return old;
    case GWW_ID: w->id = value; return old;
    case GWW_HWNDPARENT:
        // Only a top-level window takes a new owner, and a value that is no window clears it; a
        // child is left as it was.
        if (!w->parent) w->owner = win(value) ? value : 0;
        return old;
    default: return writeExtra(w, index, value) ? old : 0;
    }
}

LONG GetWindowLong(HWND hwnd, int index) {
    Window* w = win(hwnd);
    if (!w) return 0;
    if (index == GWL_STYLE) return static_cast<LONG>(w->style);
    if (index == GWL_WNDPROC) return procToken(w->proc);
    return readExtra<LONG>(w, index);
}

LONG SetWindowLong(HWND hwnd, int index, LONG value) {
    Window* w = win(hwnd);
    if (!w) return 0;
    LONG old = GetWindowLong(hwnd, index);
    if (index == GWL_STYLE) {
        w->style = static_cast<DWORD>(value);
        return old;
    }
    if (index == GWL_WNDPROC) {
        // An unknown token keeps the present procedure and returns 0. On success old is itself a
        // token, so the caller can put the previous procedure back with it.
        if (WNDPROC p = procFromToken(value)) w->proc = p;
        else return 0;
        return old;
    }
    return writeExtra(w, index, value) ? old : 0;
}

WNDPROC GetWindowProc(HWND hwnd) {
    Window* w = win(hwnd);
    return w ? w->proc : nullptr;
}

WNDPROC SetWindowProc(HWND hwnd, WNDPROC proc) {
    Window* w = win(hwnd);
    if (!w || !proc) return nullptr;
    WNDPROC old = w->proc;
    w->proc = proc;
    return old;
}

LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return proc ? proc(hwnd, msg, wParam, lParam) : 0;
}

BOOL SetWindowData(HWND hwnd, void* data, WNDDATARELEASE release) {
    Window* w = win(hwnd);
    if (!w) return FALSE;
    void* oldData = w->data;
    WNDDATARELEASE oldRelease = w->release;
    w->data = data;
    w->release = release;
    // The new pointer is already stored when the old data is released, so a callback that asks for
    // the window's data gets the new one. Storing the same pointer again releases nothing.
    if (oldData && oldData != data && oldRelease) oldRelease(hwnd, oldData);
    return TRUE;
}

void* GetWindowData(HWND hwnd) {
    Window* w = win(hwnd);
    return w ? w->data : nullptr;
}
