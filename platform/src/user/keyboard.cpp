// Keyboard layouts, VkKeyScan, the keyboard state and the characters keys make.
#include <cstring>

#include "desktop.h"

namespace emu::user {
namespace {

// Keys in each layout's own order: the main block row by row, then the
// keypad, then the keys that type nothing. VkKeyScan answers the first key
// typing a character, so the main keys win over the keypad.
constexpr KeyDef kJp106[] = {
    {0x1B, 0x01, false, 0x1B, 0x1B},
    {'1', 0x02, false, '1', '!'}, {'2', 0x03, false, '2', '"'}, {'3', 0x04, false, '3', '#'},
    {'4', 0x05, false, '4', '$'}, {'5', 0x06, false, '5', '%'}, {'6', 0x07, false, '6', '&'},
    {'7', 0x08, false, '7', '\''}, {'8', 0x09, false, '8', '('}, {'9', 0x0A, false, '9', ')'},
    {'0', 0x0B, false, '0', 0},
    {0xBD, 0x0C, false, '-', '='}, {0xDE, 0x0D, false, '^', '~'}, {0xDC, 0x7D, false, '\\', '|'},
    {0x08, 0x0E, false, 0x08, 0x08},
    {0x09, 0x0F, false, 0x09, 0x09},
    {'Q', 0x10, false, 'q', 'Q'}, {'W', 0x11, false, 'w', 'W'}, {'E', 0x12, false, 'e', 'E'},
    {'R', 0x13, false, 'r', 'R'}, {'T', 0x14, false, 't', 'T'}, {'Y', 0x15, false, 'y', 'Y'},
    {'U', 0x16, false, 'u', 'U'}, {'I', 0x17, false, 'i', 'I'}, {'O', 0x18, false, 'o', 'O'},
    {'P', 0x19, false, 'p', 'P'},
    {0xC0, 0x1A, false, '@', '`'}, {0xDB, 0x1B, false, '[', '{'},
    {0x0D, 0x1C, false, 0x0D, 0x0D},
    {0x11, 0x1D, false, 0, 0},
    {'A', 0x1E, false, 'a', 'A'}, {'S', 0x1F, false, 's', 'S'}, {'D', 0x20, false, 'd', 'D'},
    {'F', 0x21, false, 'f', 'F'}, {'G', 0x22, false, 'g', 'G'}, {'H', 0x23, false, 'h', 'H'},
    {'J', 0x24, false, 'j', 'J'}, {'K', 0x25, false, 'k', 'K'}, {'L', 0x26, false, 'l', 'L'},
    {0xBB, 0x27, false, ';', '+'}, {0xBA, 0x28, false, ':', '*'}, {0xDD, 0x2B, false, ']', '}'},
    {0x19, 0x29, false, 0, 0},   // Hankaku/Zenkaku: the Kanji key
    {0x10, 0x2A, false, 0, 0},
    {'Z', 0x2C, false, 'z', 'Z'}, {'X', 0x2D, false, 'x', 'X'}, {'C', 0x2E, false, 'c', 'C'},
    {'V', 0x2F, false, 'v', 'V'}, {'B', 0x30, false, 'b', 'B'}, {'N', 0x31, false, 'n', 'N'},
    {'M', 0x32, false, 'm', 'M'},
    {0xBC, 0x33, false, ',', '<'}, {0xBE, 0x34, false, '.', '>'}, {0xBF, 0x35, false, '/', '?'},
    {0xE2, 0x73, false, '\\', '_'},
    {0x10, 0x36, false, 0, 0},
    {0x12, 0x38, false, 0, 0},
    {0x20, 0x39, false, ' ', ' '},
    {0x14, 0x3A, false, 0, 0},
    {0x70, 0x3B, false, 0, 0}, {0x71, 0x3C, false, 0, 0}, {0x72, 0x3D, false, 0, 0},
    {0x73, 0x3E, false, 0, 0}, {0x74, 0x3F, false, 0, 0}, {0x75, 0x40, false, 0, 0},
    {0x76, 0x41, false, 0, 0}, {0x77, 0x42, false, 0, 0}, {0x78, 0x43, false, 0, 0},
    {0x79, 0x44, false, 0, 0}, {0x7A, 0x57, false, 0, 0}, {0x7B, 0x58, false, 0, 0},
    {0x90, 0x45, true, 0, 0}, {0x91, 0x46, false, 0, 0},
    {0x67, 0x47, false, '7', '7'}, {0x68, 0x48, false, '8', '8'}, {0x69, 0x49, false, '9', '9'},
    {0x6D, 0x4A, false, '-', '-'},
    {0x64, 0x4B, false, '4', '4'}, {0x65, 0x4C, false, '5', '5'}, {0x66, 0x4D, false, '6', '6'},
    {0x6B, 0x4E, false, '+', '+'},
    {0x61, 0x4F, false, '1', '1'}, {0x62, 0x50, false, '2', '2'}, {0x63, 0x51, false, '3', '3'},
    {0x60, 0x52, false, '0', '0'}, {0x6E, 0x53, false, '.', '.'},
    {0x6A, 0x37, false, '*', '*'}, {0x6F, 0x35, true, '/', '/'},
    {0x0D, 0x1C, true, 0x0D, 0x0D},   // keypad Enter
    {0x15, 0x70, false, 0, 0},        // Katakana/Hiragana
    {0x1C, 0x79, false, 0, 0},        // Henkan
    {0x1D, 0x7B, false, 0, 0},        // Muhenkan
    {0x11, 0x1D, true, 0, 0}, {0x12, 0x38, true, 0, 0},
    {0x2C, 0x37, true, 0, 0}, {0x13, 0x45, false, 0, 0},
    {0x2D, 0x52, true, 0, 0}, {0x2E, 0x53, true, 0, 0}, {0x24, 0x47, true, 0, 0},
    {0x23, 0x4F, true, 0, 0}, {0x21, 0x49, true, 0, 0}, {0x22, 0x51, true, 0, 0},
    {0x25, 0x4B, true, 0, 0}, {0x26, 0x48, true, 0, 0}, {0x27, 0x4D, true, 0, 0},
    {0x28, 0x50, true, 0, 0},
};

constexpr KeyDef kUs101[] = {
    {0x1B, 0x01, false, 0x1B, 0x1B},
    {'1', 0x02, false, '1', '!'}, {'2', 0x03, false, '2', '@'}, {'3', 0x04, false, '3', '#'},
    {'4', 0x05, false, '4', '$'}, {'5', 0x06, false, '5', '%'}, {'6', 0x07, false, '6', '^'},
    {'7', 0x08, false, '7', '&'}, {'8', 0x09, false, '8', '*'}, {'9', 0x0A, false, '9', '('},
    {'0', 0x0B, false, '0', ')'},
    {0xBD, 0x0C, false, '-', '_'}, {0xBB, 0x0D, false, '=', '+'},
    {0x08, 0x0E, false, 0x08, 0x08},
    {0x09, 0x0F, false, 0x09, 0x09},
    {'Q', 0x10, false, 'q', 'Q'}, {'W', 0x11, false, 'w', 'W'}, {'E', 0x12, false, 'e', 'E'},
    {'R', 0x13, false, 'r', 'R'}, {'T', 0x14, false, 't', 'T'}, {'Y', 0x15, false, 'y', 'Y'},
    {'U', 0x16, false, 'u', 'U'}, {'I', 0x17, false, 'i', 'I'}, {'O', 0x18, false, 'o', 'O'},
    {'P', 0x19, false, 'p', 'P'},
    {0xDB, 0x1A, false, '[', '{'}, {0xDD, 0x1B, false, ']', '}'},
    {0x0D, 0x1C, false, 0x0D, 0x0D},
    {0x11, 0x1D, false, 0, 0},
    {'A', 0x1E, false, 'a', 'A'}, {'S', 0x1F, false, 's', 'S'}, {'D', 0x20, false, 'd', 'D'},
    {'F', 0x21, false, 'f', 'F'}, {'G', 0x22, false, 'g', 'G'}, {'H', 0x23, false, 'h', 'H'},
    {'J', 0x24, false, 'j', 'J'}, {'K', 0x25, false, 'k', 'K'}, {'L', 0x26, false, 'l', 'L'},
    {0xBA, 0x27, false, ';', ':'}, {0xDE, 0x28, false, '\'', '"'}, {0xC0, 0x29, false, '`', '~'},
    {0x10, 0x2A, false, 0, 0},
    {0xDC, 0x2B, false, '\\', '|'},
    {'Z', 0x2C, false, 'z', 'Z'}, {'X', 0x2D, false, 'x', 'X'}, {'C', 0x2E, false, 'c', 'C'},
    {'V', 0x2F, false, 'v', 'V'}, {'B', 0x30, false, 'b', 'B'}, {'N', 0x31, false, 'n', 'N'},
    {'M', 0x32, false, 'm', 'M'},
    {0xBC, 0x33, false, ',', '<'}, {0xBE, 0x34, false, '.', '>'}, {0xBF, 0x35, false, '/', '?'},
    {0x10, 0x36, false, 0, 0},
    {0x12, 0x38, false, 0, 0},
    {0x20, 0x39, false, ' ', ' '},
    {0x14, 0x3A, false, 0, 0},
    {0x70, 0x3B, false, 0, 0}, {0x71, 0x3C, false, 0, 0}, {0x72, 0x3D, false, 0, 0},
    {0x73, 0x3E, false, 0, 0}, {0x74, 0x3F, false, 0, 0}, {0x75, 0x40, false, 0, 0},
    {0x76, 0x41, false, 0, 0}, {0x77, 0x42, false, 0, 0}, {0x78, 0x43, false, 0, 0},
    {0x79, 0x44, false, 0, 0}, {0x7A, 0x57, false, 0, 0}, {0x7B, 0x58, false, 0, 0},
    {0x90, 0x45, true, 0, 0}, {0x91, 0x46, false, 0, 0},
    {0x67, 0x47, false, '7', '7'}, {0x68, 0x48, false, '8', '8'}, {0x69, 0x49, false, '9', '9'},
    {0x6D, 0x4A, false, '-', '-'},
    {0x64, 0x4B, false, '4', '4'}, {0x65, 0x4C, false, '5', '5'}, {0x66, 0x4D, false, '6', '6'},
    {0x6B, 0x4E, false, '+', '+'},
    {0x61, 0x4F, false, '1', '1'}, {0x62, 0x50, false, '2', '2'}, {0x63, 0x51, false, '3', '3'},
    {0x60, 0x52, false, '0', '0'}, {0x6E, 0x53, false, '.', '.'},
    {0x6A, 0x37, false, '*', '*'}, {0x6F, 0x35, true, '/', '/'},
    {0x0D, 0x1C, true, 0x0D, 0x0D},
    {0x11, 0x1D, true, 0, 0}, {0x12, 0x38, true, 0, 0},
    {0x2C, 0x37, true, 0, 0}, {0x13, 0x45, false, 0, 0},
    {0x2D, 0x52, true, 0, 0}, {0x2E, 0x53, true, 0, 0}, {0x24, 0x47, true, 0, 0},
    {0x23, 0x4F, true, 0, 0}, {0x21, 0x49, true, 0, 0}, {0x22, 0x51, true, 0, 0},
    {0x25, 0x4B, true, 0, 0}, {0x26, 0x48, true, 0, 0}, {0x27, 0x4D, true, 0, 0},
    {0x28, 0x50, true, 0, 0},
};

bool isLetter(int c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Without a desktop the default layout still answers VkKeyScan.
const KeyDef* layoutKeys(int* count) {
    if (gDesk && gDesk->keys) {
        *count = gDesk->keyCount;
        return gDesk->keys;
    }
    *count = static_cast<int>(std::size(kJp106));
    return kJp106;
}

WORD scanTable(BYTE ch) {
    if (ch == 0) return 0xFFFF;   // 0 in the table means the key types nothing
    int n = 0;
    const KeyDef* keys = layoutKeys(&n);
    for (int i = 0; i < n; ++i) {
        if (keys[i].normal == ch) return keys[i].vk;
        if (keys[i].shifted == ch) return static_cast<WORD>(0x100 | keys[i].vk);
    }
    return 0xFFFF;
}

}  // namespace

void setLayout(Layout layout) {
    if (layout == Layout::us101) {
        gDesk->keys = kUs101;
        gDesk->keyCount = static_cast<int>(std::size(kUs101));
    } else {
        gDesk->keys = kJp106;
        gDesk->keyCount = static_cast<int>(std::size(kJp106));
    }
    gDesk->keyOfVk.fill(-1);
    for (int i = gDesk->keyCount - 1; i >= 0; --i)
        gDesk->keyOfVk[gDesk->keys[i].vk] = static_cast<int16_t>(i);
}

const KeyDef* keyOfVk(BYTE vk) {
    if (!gDesk || !gDesk->keys) return nullptr;
    int i = gDesk->keyOfVk[vk];
    return i < 0 ? nullptr : &gDesk->keys[i];
}

int charForKey(BYTE vk, bool alt) {
    const KeyDef* k = keyOfVk(vk);
    if (!k) return -1;
    const BYTE* st = gDesk->keyState;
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

WORD VkKeyScan(UINT ch) {
    if (ch > 0xFF) return 0xFFFF;
    WORD r = scanTable(static_cast<BYTE>(ch));
    if (r != 0xFFFF) return r;
    if (ch >= 0x01 && ch <= 0x1A) {
        WORD k = scanTable(static_cast<BYTE>(ch | 0x60));
        return k == 0xFFFF ? k : static_cast<WORD>(0x200 | (k & 0xFF));
    }
    if (ch == 0x00 || (ch >= 0x1B && ch <= 0x1F)) {
        WORD k = scanTable(static_cast<BYTE>(ch | 0x40));
        return k == 0xFFFF ? k : static_cast<WORD>(0x200 | k);
    }
    if (ch == 0x7F) return 0x200 | VK_BACK;
    return 0xFFFF;
}

void GetKeyboardState(BYTE* state) {
    if (!state) return;
    if (gDesk) std::memcpy(state, gDesk->keyState, 256);
    else std::memset(state, 0, 256);
}

void SetKeyboardState(const BYTE* state) {
    if (gDesk && state) std::memcpy(gDesk->keyState, state, 256);
}

int16_t GetKeyState(int vk) {
    if (!gDesk || vk < 0 || vk > 255) return 0;
    BYTE b = gDesk->keyState[vk];
    int16_t r = (b & 0x80) ? static_cast<int16_t>(0xFF80) : 0;
    return static_cast<int16_t>(r | (b & 0x01));
}

namespace emu {

bool layoutKey(WORD vk, LayoutKey* key) {
    const KeyDef* k = vk <= 0xFF ? keyOfVk(static_cast<BYTE>(vk)) : nullptr;
    if (!k) return false;
    if (key) *key = LayoutKey{k->vk, k->scan, k->ext};
    return true;
}

bool keyForChar(BYTE ch, LayoutKey* key, BYTE* shiftState) {
    WORD r = VkKeyScan(ch);
    if (r == 0xFFFF) return false;
    if (!layoutKey(r & 0xFF, key)) return false;
    if (shiftState) *shiftState = static_cast<BYTE>(r >> 8);
    return true;
}

}  // namespace emu
