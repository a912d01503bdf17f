// The keyboard layout in force: its keys, scan codes and characters.
#pragma once
#include <array>
#include <cstdint>

#include "platform/driver.h"

namespace emu::user {

struct KeyDef {
    BYTE vk;
    BYTE scan;
    bool ext;
    BYTE normal;    // character typed unshifted, 0 none
    BYTE shifted;   // character typed with Shift, 0 none
};

struct LayoutState {
    const KeyDef* keys = nullptr;
    int keyCount = 0;
    std::array<int16_t, 256> keyOfVk{};   // index into keys, -1 none
    // VkKeyScan's answer for each character (the first key typing it), made
    // with the layout so that a lookup is one read.
    std::array<WORD, 256> scanOfChar{};

    void reset() { *this = LayoutState{}; }
};

LayoutState& layout();

void setLayout(Layout layout);
const KeyDef* keyOfVk(BYTE vk);
bool keyOfScan(Layout layout, BYTE scan, bool ext, LayoutKey* key);

}  // namespace emu::user
