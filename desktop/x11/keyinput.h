// The real keyboard's state as the desktop sees it: presses, releases and
// auto-repeats of X key codes become the layout's key events; when the window
// gains the focus, keys let go elsewhere are released and modifiers held
// down meanwhile are pressed, so that Ctrl or Alt never stay stuck.
#pragma once
#include <bitset>
#include <functional>

#include "platform/driver.h"

namespace x11 {

class KeyInput {
public:
    using Sink = std::function<void(const emu::LayoutKey& key, bool down, bool repeat)>;
    KeyInput(emu::Layout layout, Sink sink) : layout_(layout), sink_(std::move(sink)) {}

    // A press of a key already down is an auto-repeat.
    void press(unsigned keycode);
    void release(unsigned keycode);
    // X's auto-repeat pair (a release and a press at once): a repeated press.
    void repeat(unsigned keycode);
    // keymap: the host's keys held now, as XQueryKeymap answers (bit k of
    // byte k / 8 for key code k).
    void focusIn(const char keymap[32]);

    bool isDown(unsigned keycode) const { return keycode < 256 && down_[keycode]; }
    size_t downCount() const { return down_.count(); }

private:
    bool send(unsigned keycode, bool down, bool repeat);

    emu::Layout layout_;
    Sink sink_;
    std::bitset<256> down_;
};

}  // namespace x11
