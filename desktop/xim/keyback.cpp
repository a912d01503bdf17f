/*
 * Turns a key message back into an X key code by searching the forward tables, and tracks
 * modifiers as X state bits. The key lookup keeps no state; Modifiers changes only through apply.
 */
#include "keyback.h"

#include <xcb/xproto.h>

#include "keymap.h"

namespace xim {
namespace {

constexpr uint16_t kOurs = XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1;

uint16_t maskOf(WORD vk) {
    switch (vk) {
    case VK_SHIFT: return XCB_MOD_MASK_SHIFT;
    case VK_CONTROL: return XCB_MOD_MASK_CONTROL;
    case VK_MENU: return XCB_MOD_MASK_1;
    }
    return 0;
}

bool keycodeOfScan(BYTE scanCode, bool extended, unsigned* keycode) {
    // X key codes run from 8 to 255; the lowest match wins, and keycode stays untouched when there
    // is none.
    for (unsigned k = 8; k < 256; ++k) {
        x11::ScanCode s;
        if (x11::scanOfKeycode(k, &s) && s.code == scanCode && s.extended == extended) {
            *keycode = k;
            return true;
        }
    }
    return false;
}

}  // namespace

bool xKeycodeOf(emu::Layout layout, WORD vk, BYTE scanCode, bool extended, unsigned* keycode) {
    emu::LayoutKey own{};
    if (scanCode && emu::layoutKeyOfScan(layout, scanCode, extended, &own) && own.vk == vk &&
        keycodeOfScan(scanCode, extended, keycode))
        return true;
    // The layout's first key for the virtual key, plain keys before extended ones.
    for (int extendedBit = 0; extendedBit < 2; ++extendedBit)
        for (unsigned sc = 1; sc < 0x80; ++sc) {
            emu::LayoutKey key{};
            if (emu::layoutKeyOfScan(layout, static_cast<BYTE>(sc), extendedBit != 0, &key) &&
                key.vk == vk && keycodeOfScan(key.scanCode, key.extended, keycode))
                return true;
        }
    return false;
}

void Modifiers::apply(WORD vk, bool down) {
    // Other keys have mask 0 and leave the bits as they are.
    const uint16_t m = maskOf(vk);
    bits_ = down ? (bits_ | m) : (bits_ & ~m);
}

// With Control held here, 0x04, an event state of 0x11 loses its Shift bit, keeps 0x10 and becomes
// 0x14.
uint16_t Modifiers::over(uint16_t xState) const {
    return static_cast<uint16_t>((xState & ~kOurs) | bits_);
}

}  // namespace xim
