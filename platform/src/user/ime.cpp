// The desktop's one input method (WINNLS): an enabled flag, an open flag and
// a composition. While open and enabled, the characters TranslateMessage
// would make are composed; Enter commits the composition to the focus window
// as WM_IME_REPORT / IR_STRING with a global block of the string.
#include <cstring>

#include "desktop.h"
#include "ime.h"
#include "input.h"

namespace emu::user {

ImeState& ime() {
    static auto* i = new ImeState;   // never destroyed: in use until the very end
    return *i;
}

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
    ImeState& m = ime();
    HGLOBAL& slot = m.commits[static_cast<size_t>(m.commitNext)];
    if (slot) GlobalFree(slot);
    slot = h;
    m.commitNext = (m.commitNext + 1) % kKeptCommits;
    return true;
}

bool imeTakesKey(BYTE vk, int ch) {
    ImeState& d = ime();
    if (!d.enabled || !d.opened) return false;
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

bool imeTakesKeyMessage(const MSG& m, int ch) {
    ImeState& d = ime();
    const BYTE vk = static_cast<BYTE>(m.wParam & 0xFF);
    const bool took = vk == VK_KANJI ? d.enabled : imeTakesKey(vk, ch);
    if (!took) return false;
    d.taken = m;
    d.hasTaken = true;
    d.takenDown[vk] = true;
    return true;
}

bool imeKeepsFromWindow(const MSG& m) {
    ImeState& d = ime();
    const BYTE vk = static_cast<BYTE>(m.wParam & 0xFF);
    if (m.message == WM_KEYDOWN) {
        const MSG& t = d.taken;
        if (!d.hasTaken || t.hwnd != m.hwnd || t.wParam != m.wParam || t.lParam != m.lParam || t.time != m.time)
            return false;
        d.hasTaken = false;
        return true;
    }
    if (m.message == WM_KEYUP && d.takenDown[vk]) {
        d.takenDown[vk] = false;
        return true;
    }
    return false;
}

void imeToggle() {
    ImeState& m = ime();
    m.opened = !m.opened;
    if (!m.opened) m.compositionLen = 0;
}

void ImeState::reset() {
    for (HGLOBAL& h : commits)
        if (h) GlobalFree(h);
    *this = ImeState{};
}

}  // namespace emu::user

using namespace emu::user;

BOOL WINNLSEnableIME(HWND, BOOL enable) {
    if (!deskUp()) return FALSE;
    BOOL old = ime().enabled;
    ime().enabled = enable != 0;
    return old;
}

LRESULT SendIMEMessageEx(HWND, LPARAM hImeStruct) {
    if (!deskUp()) return 0;
    auto h = static_cast<HGLOBAL>(hImeStruct & 0xFFFF);
    auto* req = static_cast<IMESTRUCT*>(GlobalLock(h));
    if (!req) return 0;
    LRESULT r = 0;
    switch (req->fnc) {
    case IME_GETOPEN:
        r = ime().opened ? 1 : 0;
        break;
    case IME_SETOPEN:
        r = ime().opened ? 1 : 0;
        if ((req->wParam != 0) != ime().opened) imeToggle();
        break;
    default:
        break;
    }
    GlobalUnlock(h);
    return r;
}

namespace emu {

void imeCommit(const std::string& sjis) {
    if (!deskUp()) return;
    imePostString(sjis.data(), sjis.size());
    user::notifyText(sjis);
}

bool imeOpen() { return deskUp() && ime().opened; }

}  // namespace emu
