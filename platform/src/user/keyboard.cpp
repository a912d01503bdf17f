// The keyboard state and the characters keys make.
#include <cstring>

#include "desktop.h"
#include "frame.h"
#include "ime.h"
#include "keyboard.h"
#include "layout.h"

namespace emu::user {
namespace {

bool isLetter(int c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

}  // namespace

KeyboardState& keyboard() {
    static auto* k = new KeyboardState;   // never destroyed: in use until the very end
    return *k;
}

void moveKeyState(const MSG& m) {
    BYTE vk = static_cast<BYTE>(m.wParam & 0xFF);
    BYTE& s = keyboard().keyState[vk];
    if (m.message == WM_KEYDOWN || m.message == WM_SYSKEYDOWN) {
        // A press toggles; an auto-repeated down of a held key does not.
        if (!(s & 0x80)) {
            s ^= 0x01;
            if (vk == VK_KANJI) imeToggle();
        }
        s |= 0x80;
        // Alt enters the menu bar only when released with no key pressed
        // meanwhile, whether or not that key's program passed it on.
        if (vk != VK_MENU) frameKeys().altAlone = false;
    } else {
        s &= static_cast<BYTE>(~0x80);
    }
}

void moveButtonState(const MSG& m) {
    BYTE vk = 0;
    bool down = false;
    switch (m.message) {
    case WM_LBUTTONDOWN: case WM_LBUTTONDBLCLK: case WM_NCLBUTTONDOWN: case WM_NCLBUTTONDBLCLK:
        vk = VK_LBUTTON, down = true;
        break;
    case WM_LBUTTONUP: case WM_NCLBUTTONUP: vk = VK_LBUTTON; break;
    case WM_RBUTTONDOWN: case WM_RBUTTONDBLCLK: case WM_NCRBUTTONDOWN: case WM_NCRBUTTONDBLCLK:
        vk = VK_RBUTTON, down = true;
        break;
    case WM_RBUTTONUP: case WM_NCRBUTTONUP: vk = VK_RBUTTON; break;
    default: return;
    }
    BYTE& s = keyboard().keyState[vk];
    if (down) {
        if (!(s & 0x80)) s ^= 0x01;
        s |= 0x80;
    } else {
        s &= static_cast<BYTE>(~0x80);
    }
}

int charForKey(BYTE vk, bool alt) {
    const KeyDef* k = keyOfVk(vk);
    if (!k) return -1;
    const BYTE* st = keyboard().keyState;
    bool shift = st[VK_SHIFT] & 0x80;
    bool ctrl = st[VK_CONTROL] & 0x80;
    int c = shift ? k->shifted : k->normal;
    if (c == 0) return -1;
    if (isLetter(c) && (st[VK_CAPITAL] & 0x01)) c ^= 0x20;
    if (!ctrl) return c;
    if (alt) return -1;
    if (vk == VK_BACK) return 0x7F;
    if (vk == VK_RETURN) return 0x0A;
    if (isLetter(c)) return c & 0x1F;
    if (c >= 0x40 && c <= 0x5F) return c & 0x1F;
    return -1;
}

}  // namespace emu::user

using namespace emu::user;

void GetKeyboardState(BYTE* state) {
    if (!state) return;
    if (deskUp()) std::memcpy(state, keyboard().keyState, 256);
    else std::memset(state, 0, 256);
}

void SetKeyboardState(const BYTE* state) {
    if (deskUp() && state) std::memcpy(keyboard().keyState, state, 256);
}

int16_t GetKeyState(int vk) {
    if (!deskUp() || vk < 0 || vk > 255) return 0;
    BYTE b = keyboard().keyState[vk];
    int16_t r = (b & 0x80) ? static_cast<int16_t>(0xFF80) : 0;
    return static_cast<int16_t>(r | (b & 0x01));
}
