// Key names of the simulator's scripts: what a person presses, by name.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace sim {

// One key: a virtual key known by name, or the key that types a character
// unshifted on the layout in use (looked up when the desktop runs).
struct Key {
    uint16_t vk = 0;   // nonzero for a named key
    char ch = 0;       // nonzero for a character key
    std::string name;  // as written, for messages
    bool operator==(const Key& o) const { return vk == o.vk && ch == o.ch; }
};

// A key with the modifiers held around it, outermost first.
struct Chord {
    std::vector<Key> mods;   // Ctrl, Shift, Alt as written
    Key key;
};

// The key a name stands for; false (with the reason) when it names none.
bool parseKey(const std::string& word, Key* key, std::string* why);
// A key or a chord such as Ctrl+Shift+J.
bool parseChord(const std::string& word, Chord* chord, std::string* why);

// A virtual key's name as the notation writes it: Ctrl, Shift and Alt as in
// its chords, a letter or digit key as its character, a key without a name as
// the character it types unshifted (typed, 0 when none), else "#NN" in hex.
std::string keyName(uint16_t vk, char typed);

}  // namespace sim
