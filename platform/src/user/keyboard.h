// The keyboard state: what the programs see (moved as key messages are taken)
// and what the keys really are (moved as key events happen).
#pragma once
#include "platform/win.h"

namespace emu::user {

struct KeyboardState {
    BYTE keyState[256]{};     // moves as input key messages are removed
    BYTE asyncState[256]{};   // moves as input key events happen

    void reset() { *this = KeyboardState{}; }
};

KeyboardState& keyboard();

// A key message taken from the input queue: down sets 0x80 and flips 0x01
// when the key was up (the Kanji key toggles the input method), up clears 0x80.
void moveKeyState(const MSG& m);
// A mouse button message taken from the input queue: its button's key
// (VK_LBUTTON, VK_RBUTTON) down or up in the keyboard state, as for a key.
void moveButtonState(const MSG& m);
// The character a key-down makes with the current keyboard state, -1 none.
int charForKey(BYTE vk, bool alt);

}  // namespace emu::user
