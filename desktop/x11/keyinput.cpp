/*
 * Each event is checked against one set of keys down, which tells first presses from repeats and
 * drops unmatched releases.
 */
#include "keyinput.h"

#include "keymap.h"

namespace x11 {

bool KeyInput::send(unsigned keycode, bool down, bool repeat) {
    emu::LayoutKey key{};
    if (keycode >= 256 || !layoutKeyOfKeycode(layout_, keycode, &key)) return false;
    sink_(key, down, repeat);
    return true;
}

void KeyInput::press(unsigned keycode) {
    if (keycode >= 256) return;
    bool held = down_[keycode];
    // A key the layout lacks is never marked down, so its release is dropped too.
    if (send(keycode, true, held)) down_[keycode] = true;
}

void KeyInput::release(unsigned keycode) {
    if (keycode >= 256 || !down_[keycode]) return;
    down_[keycode] = false;
    send(keycode, false, false);
}

void KeyInput::repeat(unsigned keycode) {
    if (keycode >= 256) return;
    // If the key is not down yet, this goes out as a first press.
    if (send(keycode, true, down_[keycode])) down_[keycode] = true;
}

void KeyInput::focusIn(const char keymap[32]) {
    for (unsigned k = 8; k < 256; ++k) {
        // Key code 37 is bit 5 of byte 4.
        bool hostDown = (static_cast<unsigned char>(keymap[k / 8]) >> (k % 8)) & 1;
        if (down_[k] && !hostDown) release(k);
        else if (!down_[k] && hostDown && isModifierKeycode(k)) press(k);
    }
}

}  // namespace x11
