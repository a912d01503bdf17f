// The desktop's one input method (WINNLS): an enabled flag, an open flag and
// a composition. While open and enabled, the characters TranslateMessage
// would make are composed; Enter commits the composition to the focus window
// as WM_IME_REPORT / IR_STRING with a global block of the string.
#include <cstring>

#include "desktop.h"

namespace emu::user {

bool imePostString(const char* s, size_t len) {
    HWND target = GetFocus();
    if (!target) target = GetActiveWindow();
    if (!target) return false;
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, static_cast<DWORD>(len + 1));
    if (!h) return false;
    auto* p = static_cast<char*>(GlobalLock(h));
    if (!p) {
        GlobalFree(h);
        return false;
    }
    std::memcpy(p, s, len);
    p[len] = 0;
    GlobalUnlock(h);
    if (!PostMessage(target, WM_IME_REPORT, IR_STRING, static_cast<LPARAM>(h))) {
        GlobalFree(h);
        return false;
    }
    // The receiver reads the block when it takes the message; the input method
    // keeps the last blocks and frees the oldest as new ones come.
    HGLOBAL& slot = gDesk->commits[static_cast<size_t>(gDesk->commitNext)];
    if (slot) GlobalFree(slot);
    slot = h;
    gDesk->commitNext = (gDesk->commitNext + 1) % kKeptCommits;
    return true;
}

bool imeTakesKey(BYTE vk, int ch) {
    Desktop& d = *gDesk;
    if (!d.imeEnabled || !d.imeOpened) return false;
    if (vk == VK_RETURN) {
        if (d.compositionLen == 0) return false;
        imePostString(d.composition, static_cast<size_t>(d.compositionLen));
        d.compositionLen = 0;
        return true;
    }
    if (vk == VK_BACK) {
        if (d.compositionLen == 0) return false;
        --d.compositionLen;
        return true;
    }
    if (vk == VK_ESCAPE) {
        if (d.compositionLen == 0) return false;
        d.compositionLen = 0;
        return true;
    }
    if (ch < 0x20 || ch == 0x7F) return false;
    if (d.compositionLen < kCompositionSize - 1) d.composition[d.compositionLen++] = static_cast<char>(ch);
    return true;
}

void imeToggle() {
    gDesk->imeOpened = !gDesk->imeOpened;
    if (!gDesk->imeOpened) gDesk->compositionLen = 0;
}

void imeReset() {
    for (HGLOBAL& h : gDesk->commits) {
        if (h) GlobalFree(h);
        h = 0;
    }
}

}  // namespace emu::user

using namespace emu::user;

BOOL WINNLSEnableIME(HWND, BOOL enable) {
    if (!gDesk) return FALSE;
    BOOL old = gDesk->imeEnabled;
    gDesk->imeEnabled = enable != 0;
    return old;
}

LRESULT SendIMEMessageEx(HWND, LPARAM hImeStruct) {
    if (!gDesk) return 0;
    auto h = static_cast<HGLOBAL>(hImeStruct & 0xFFFF);
    auto* ime = static_cast<IMESTRUCT*>(GlobalLock(h));
    if (!ime) return 0;
    LRESULT r = 0;
    switch (ime->fnc) {
    case IME_GETOPEN:
        r = gDesk->imeOpened ? 1 : 0;
        break;
    case IME_SETOPEN:
        r = gDesk->imeOpened ? 1 : 0;
        if ((ime->wParam != 0) != gDesk->imeOpened) imeToggle();
        break;
    default:
        break;
    }
    GlobalUnlock(h);
    return r;
}

namespace emu {

void imeCommit(const std::string& sjis) {
    if (gDesk) imePostString(sjis.data(), sjis.size());
}

bool imeOpen() { return gDesk && gDesk->imeOpened; }

}  // namespace emu
