// Keys back to X: a key message a stand-in window received becomes the X key
// code of the key that sends it (the same tables that read real keys, run
// backwards) and the modifier state the messages so far imply for that
// window. Pure: no X connection needed.
#pragma once
#include <cstdint>

#include "platform/driver.h"

namespace xim {

// The X key code of the layout's key for a message: its own scan code when
// that is a key of the layout with this virtual key, else the layout's first
// key for the virtual key; false when no key sends it.
bool xKeycodeOf(emu::Layout layout, WORD vk, BYTE scanCode, bool extended, unsigned* keycode);

// Shift, Ctrl and Alt as a window's key messages leave them, as X state bits.
class Modifiers {
public:
    // The state an X event of this key carries: the modifiers before it.
    uint16_t before() const { return bits_; }
    void apply(WORD vk, bool down);
    // An X event's state with its Shift, Control and Mod1 bits replaced by
    // these; the others (Lock, NumLock, the group) stay as the person's.
    uint16_t over(uint16_t xState) const;

private:
    uint16_t bits_ = 0;
};

}  // namespace xim
