// The clipboard's calls. Text is handed over in global blocks, as programs
// of the time did; the clipboard frees what it owns when emptied, when a
// format is set again and when the desktop ends.
#include "clipboard.h"

#include "desktop.h"

namespace emu::user {

ClipboardState& clipboard() {
    static auto* c = new ClipboardState;   // never destroyed: in use until the very end
    return *c;
}

void ClipboardState::reset() {
    for (Entry& e : data)
        if (e.block) GlobalFree(e.block);
    *this = ClipboardState{};
}

namespace {

ClipboardState::Entry* entryOf(UINT format) {
    for (ClipboardState::Entry& e : clipboard().data)
        if (e.block && e.format == format) return &e;
    return nullptr;
}

// A window that opened the clipboard and was destroyed before closing it
// does not keep it from everyone else.
bool heldOpen() {
    ClipboardState& c = clipboard();
    if (c.open && c.opener && !IsWindow(c.opener)) c.open = false;
    return c.open;
}

}  // namespace

}  // namespace emu::user

using namespace emu::user;

BOOL OpenClipboard(HWND hwnd) {
    if (!deskUp() || heldOpen()) return FALSE;
    if (hwnd && !IsWindow(hwnd)) return FALSE;
    clipboard().open = true;
    clipboard().opener = hwnd;
    return TRUE;
}

BOOL CloseClipboard() {
    if (!deskUp() || !heldOpen()) return FALSE;
    clipboard().open = false;
    clipboard().opener = 0;
    return TRUE;
}

BOOL EmptyClipboard() {
    if (!deskUp() || !heldOpen()) return FALSE;
    ClipboardState& c = clipboard();
    HWND previous = c.owner;
    if (previous && previous != c.opener && IsWindow(previous))
        SendMessage(previous, WM_DESTROYCLIPBOARD, 0, 0);
    for (ClipboardState::Entry& e : c.data) {
        if (e.block) GlobalFree(e.block);
        e = ClipboardState::Entry{};
    }
    c.owner = c.opener;
    return TRUE;
}

HANDLE SetClipboardData(UINT format, HANDLE hMem) {
    if (!deskUp() || !heldOpen() || format == 0 || !hMem || GlobalSize(hMem) == 0) return 0;
    ClipboardState& c = clipboard();
    ClipboardState::Entry* e = entryOf(format);
    if (e) {
        if (e->block != hMem) GlobalFree(e->block);
        e->block = hMem;
        return hMem;
    }
    for (ClipboardState::Entry& free : c.data)
        if (!free.block) {
            free = ClipboardState::Entry{format, hMem};
            return hMem;
        }
    return 0;
}

HANDLE GetClipboardData(UINT format) {
    if (!deskUp() || !heldOpen()) return 0;
    ClipboardState::Entry* e = entryOf(format);
    return e ? e->block : 0;
}

BOOL IsClipboardFormatAvailable(UINT format) { return deskUp() && entryOf(format) ? TRUE : FALSE; }

int CountClipboardFormats() {
    if (!deskUp()) return 0;
    int n = 0;
    for (const ClipboardState::Entry& e : clipboard().data)
        if (e.block) ++n;
    return n;
}

HWND GetClipboardOwner() {
    if (!deskUp()) return 0;
    HWND o = clipboard().owner;
    return IsWindow(o) ? o : 0;
}

HWND GetOpenClipboardWindow() { return deskUp() && heldOpen() ? clipboard().opener : 0; }
