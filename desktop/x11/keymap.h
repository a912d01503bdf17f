// Real keys to the emulated keyboard: an X key code less 8 is the Linux input
// code of the key; that gives the set-1 scan code and extended bit the key
// sends on a PC keyboard, and the desktop's layout gives the virtual key.
// Pure tables: no X connection needed.
#pragma once
#include <cstdint>

#include "platform/driver.h"

namespace x11 {

struct ScanCode {
    uint8_t code = 0;   // set 1
    bool extended = false;
};

// False for a key code with no PC scan code (media keys and the like).
bool scanOfKeycode(unsigned xKeycode, ScanCode* scan);
// The desktop's key for an X key code; false when the layout has none.
bool layoutKeyOfKeycode(emu::Layout layout, unsigned xKeycode, emu::LayoutKey* key);

// Modifier keys whose state follows the host's when the window gains focus.
bool isModifierKeycode(unsigned xKeycode);

}  // namespace x11
