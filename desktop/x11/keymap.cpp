#include "keymap.h"

namespace x11 {
namespace {

constexpr unsigned kKeycodeOffset = 8;   // X key codes start at 8 for Linux input code 0

// Linux input codes 1..88 are the set-1 scan codes themselves; those above
// are listed (the Japanese keys, the keypad's and the cursor block's keys,
// which send the 0xE0 prefix: the extended bit).
struct Extra {
    uint16_t input;
    ScanCode scan;
};
constexpr Extra kExtras[] = {
    {85, {0x29, false}},    // Zenkaku/Hankaku, where a keyboard reports it apart
    {86, {0x56, false}},    // the key beside left Shift on ISO keyboards
    {89, {0x73, false}},    // Ro: \ _ on jp106
    {90, {0x78, false}},    // Katakana
    {91, {0x77, false}},    // Hiragana
    {92, {0x79, false}},    // Henkan
    {93, {0x70, false}},    // Katakana/Hiragana
    {94, {0x7B, false}},    // Muhenkan
    {95, {0x5C, false}},    // keypad Japanese comma
    {96, {0x1C, true}},     // keypad Enter
    {97, {0x1D, true}},     // right Ctrl
    {98, {0x35, true}},     // keypad /
    {99, {0x37, true}},     // Print Screen
    {100, {0x38, true}},    // right Alt
    {102, {0x47, true}},    // Home
    {103, {0x48, true}},    // Up
    {104, {0x49, true}},    // Page Up
    {105, {0x4B, true}},    // Left
    {106, {0x4D, true}},    // Right
    {107, {0x4F, true}},    // End
    {108, {0x50, true}},    // Down
    {109, {0x51, true}},    // Page Down
    {110, {0x52, true}},    // Insert
    {111, {0x53, true}},    // Delete
    {117, {0x59, false}},   // keypad =
    {119, {0x45, false}},   // Pause
    {121, {0x7E, false}},   // keypad comma
    {124, {0x7D, false}},   // Yen: \ | on jp106
    {125, {0x5B, true}},    // left Windows key
    {126, {0x5C, true}},    // right Windows key
    {127, {0x5D, true}},    // Menu
    {183, {0x64, false}},   // F13
    {184, {0x65, false}},   // F14
    {185, {0x66, false}},   // F15
    {186, {0x67, false}},   // F16
};

constexpr uint16_t kNumLock = 69;
constexpr uint16_t kModifiers[] = {29, 42, 54, 56, 97, 100};   // Ctrl, Shift, Shift, Alt, Ctrl, Alt

}  // namespace

bool scanOfKeycode(unsigned xKeycode, ScanCode* scan) {
    if (xKeycode <= kKeycodeOffset) return false;
    unsigned input = xKeycode - kKeycodeOffset;
    if (input == kNumLock) {
        // The desktop, like the system it emulates, tells Num Lock from Pause
        // by the extended bit.
        *scan = ScanCode{0x45, true};
        return true;
    }
    if (input >= 1 && input <= 88 && input != 84 && input != 85) {
        *scan = ScanCode{static_cast<uint8_t>(input), false};
        return true;
    }
    for (const Extra& e : kExtras) {
        if (e.input == input) {
            *scan = e.scan;
            return true;
        }
    }
    return false;
}

bool layoutKeyOfKeycode(emu::Layout layout, unsigned xKeycode, emu::LayoutKey* key) {
    ScanCode s;
    if (!scanOfKeycode(xKeycode, &s)) return false;
    return emu::layoutKeyOfScan(layout, s.code, s.extended, key);
}

bool isModifierKeycode(unsigned xKeycode) {
    for (uint16_t m : kModifiers)
        if (xKeycode == m + kKeycodeOffset) return true;
    return false;
}

}  // namespace x11
