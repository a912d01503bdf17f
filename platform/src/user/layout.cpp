// Keyboard layouts, VkKeyScan, and the names key notation gives the keys.
#include <iterator>

#include "desktop.h"
#include "layout.h"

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

// The order matters here as in the table above, because both lookups let the earlier entry win:
// '*' is answered by Shift+8 and not by the keypad key further down. Characters sit on other keys
// than in kJp106: '@' is Shift+2 here but an unshifted key of its own there, so code that turns
// characters into keys has to go through the lookup.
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

// The keys that type no character by the names key notation writes, the
// preferred name of a key first.
constexpr KEYNAME kKeyNames[] = {
    {"Control", 0x11},  {"Shift", 0x10},    {"Alt", 0x12},    {"Cancel", 0x03},
    {"BackSpace", 0x08}, {"Tab", 0x09},     {"Enter", 0x0D},  {"Pause", 0x13},
    {"Esc", 0x1B},      {"Space", 0x20},    {"PageUp", 0x21}, {"PageDown", 0x22},
    {"End", 0x23},      {"Home", 0x24},     {"Left", 0x25},   {"Up", 0x26},
    {"Right", 0x27},    {"Down", 0x28},     {"Copy", 0x2C},   {"Insert", 0x2D},
    {"Delete", 0x2E},   {"Help", 0x2F},     {"F1", 0x70},     {"F2", 0x71},
    {"F3", 0x72},       {"F4", 0x73},       {"F5", 0x74},     {"F6", 0x75},
    {"F7", 0x76},       {"F8", 0x77},       {"F9", 0x78},     {"F10", 0x79},
    {"F11", 0x7A},      {"F12", 0x7B},      {"F13", 0x7C},    {"F14", 0x7D},
    {"F15", 0x7E},      {"F16", 0x7F},      {"", 0x00},       {nullptr, 0},
};

// Without a desktop the default layout still answers VkKeyScan.
const KeyDef* layoutKeys(int* count) {
    const LayoutState& l = layout();
    // Both tests are needed: l.keys is null until setLayout has run, and a layout that was set
    // counts only while the desktop is up.
    if (deskUp() && l.keys) {
        *count = l.keyCount;
        return l.keys;
    }
    *count = static_cast<int>(std::size(kJp106));
    return kJp106;
}

// The answer holds the virtual key in the low byte and 1 in the high byte when Shift is needed, or
// 0xFFFF when no key types the character. With kJp106 '1' gives 0x31 and '!' gives 0x131.
WORD scanTable(BYTE ch) {
    if (ch == 0) return 0xFFFF;   // 0 in the table means the key types nothing
    const LayoutState& l = layout();
    // With a desktop the answer comes from the table setLayout filled. The search below serves
    // only the default layout and must keep to the same order of preference, or answers would
    // change when the desktop comes up.
    if (deskUp() && l.keys) return l.scanOfChar[ch];
    int n = 0;
    const KeyDef* keys = layoutKeys(&n);
    // Key order counts before the Shift state: '+' in kJp106 is found first as the shifted
    // character of key 0xBB and gives 0x1BB, although the keypad key 0x6B types it without Shift.
    for (int i = 0; i < n; ++i) {
        // Testing the unshifted character first matters for keys that type the same with and
        // without Shift: Space gives 0x20, not 0x120.
        if (keys[i].normal == ch) return keys[i].vk;
        if (keys[i].shifted == ch) return static_cast<WORD>(0x100 | keys[i].vk);
    }
    return 0xFFFF;
}

}  // namespace

// The one state that setLayout fills and the lookups read. Its keys pointer starts as null, which
// the readers take to mean that no layout has been set.
LayoutState& layout() {
    static auto* l = new LayoutState;   // never destroyed: in use until the very end
    return *l;
}

// Points the state at one of the two constant tables and rebuilds both indexes from it. The
// pointer and the count must be set first, as the loops below read them. Any value other than
// us101 selects kJp106.
void setLayout(Layout which) {
    LayoutState& l = layout();
    if (which == Layout::us101) {
        l.keys = kUs101;
        l.keyCount = static_cast<int>(std::size(kUs101));
    } else {
        l.keys = kJp106;
        l.keyCount = static_cast<int>(std::size(kJp106));
    }
    // Index 0 is a real key, Esc, so an unused virtual key has to be marked with -1 instead of
    // being left at zero.
    l.keyOfVk.fill(-1);
    // Going backwards lets the first entry of a virtual key overwrite the later ones. Enter (0x0D)
    // stands in the table twice, and keyOfVk ends up with the main key, not the extended keypad
    // one; likewise Shift (0x10) ends up with scan code 0x2A and not 0x36.
    for (int i = l.keyCount - 1; i >= 0; --i) l.keyOfVk[l.keys[i].vk] = static_cast<int16_t>(i);
    // The first key typing a character answers for it, its unshifted
    // character before its shifted one.
    l.scanOfChar.fill(0xFFFF);
    // This loop goes forwards and fills only places still at 0xFFFF, so here too the first key
    // wins. In kJp106 the backslash belongs to key 0xDC, and the later key 0xE2 is left with only
    // its '_'.
    for (int i = 0; i < l.keyCount; ++i) {
        const KeyDef& k = l.keys[i];
        // A 0 in the table is no character. Skipping it keeps scanOfChar[0] at 0xFFFF, as
        // scanTable answers for 0.
        if (k.normal && l.scanOfChar[k.normal] == 0xFFFF) l.scanOfChar[k.normal] = k.vk;
        if (k.shifted && l.scanOfChar[k.shifted] == 0xFFFF)
            l.scanOfChar[k.shifted] = static_cast<WORD>(0x100 | k.vk);
    }
}

// Searches the table the caller names, not the layout in force, so it needs neither a desktop nor
// an earlier setLayout. When nothing matches, *key is left as it was.
bool keyOfScan(Layout which, BYTE scan, bool ext, LayoutKey* key) {
    const KeyDef* keys = which == Layout::us101 ? kUs101 : kJp106;
    size_t n = which == Layout::us101 ? std::size(kUs101) : std::size(kJp106);
    for (size_t i = 0; i < n; ++i) {
        // The scan code alone does not name a key: 0x35 is the '/' key of the main block, and with
        // ext set it is the keypad's '/'.
        if (keys[i].scan == scan && keys[i].ext == ext) {
            *key = LayoutKey{keys[i].vk, scan, ext};
            return true;
        }
    }
    return false;
}

// The result points into a constant table and so never dangles, but after another setLayout it
// still describes a key of the former layout. Unlike scanTable, this has no default layout to fall
// back on and answers null without a desktop.
const KeyDef* keyOfVk(BYTE vk) {
    const LayoutState& l = layout();
    if (!deskUp() || !l.keys) return nullptr;
    int i = l.keyOfVk[vk];
    return i < 0 ? nullptr : &l.keys[i];
}

}  // namespace emu::user

using namespace emu::user;

// The high byte of the answer is the shift state: 1 for Shift, 2 for Ctrl, 3 for both. Characters
// that a key types by itself are tried first, and control codes are then put down to Ctrl with
// another key.
WORD VkKeyScan(UINT ch) {
    // The cast below would cut a larger value to its low byte and answer for a different
    // character.
    if (ch > 0xFF) return 0xFFFF;
    WORD r = scanTable(static_cast<BYTE>(ch));
    // This has to come before the Ctrl cases: 0x0D is typed by Enter and gives 0x0D, where the
    // next step would make it Ctrl+M.
    if (r != 0xFFFF) return r;
    // Codes 0x01 to 0x1A are Ctrl with a letter, and setting 0x60 gives the lower-case letter:
    // 0x01 becomes 'a', whose key 0x41 gives 0x241.
    if (ch >= 0x01 && ch <= 0x1A) {
        WORD k = scanTable(static_cast<BYTE>(ch | 0x60));
        return k == 0xFFFF ? k : static_cast<WORD>(0x200 | (k & 0xFF));
    }
    // The other control codes pair with the characters from '@' to '_', reached by setting 0x40.
    // 0x1B is typed by Esc in both tables and was answered above.
    if (ch == 0x00 || (ch >= 0x1B && ch <= 0x1F)) {
        WORD k = scanTable(static_cast<BYTE>(ch | 0x40));
        // The Shift bit is kept here, as some of these characters need it. For 0x00 the character
        // is '@': kJp106 has it unshifted on 0xC0 and gives 0x2C0, while kUs101 has it on Shift+2
        // and gives 0x332.
        return k == 0xFFFF ? k : static_cast<WORD>(0x200 | k);
    }
    // No key in either table types 0x7F by itself; it is answered as Ctrl+BackSpace, 0x208.
    if (ch == 0x7F) return 0x200 | VK_BACK;
    return 0xFFFF;
}

// The caller gets the table itself without a count; the entry with the null name marks its end.
const KEYNAME* GetKeyNames() { return kKeyNames; }

namespace emu {

// Looks in the layout in force, so it fails without a desktop. With a null key it only tells
// whether the layout has such a key.
bool layoutKey(WORD vk, LayoutKey* key) {
    // The range is tested before the cast, as 0x141 would otherwise be taken for the key 0x41.
    const KeyDef* k = vk <= 0xFF ? keyOfVk(static_cast<BYTE>(vk)) : nullptr;
    if (!k) return false;
    if (key) *key = LayoutKey{k->vk, k->scan, k->ext};
    return true;
}

bool layoutKeyOfScan(Layout layout, BYTE scanCode, bool extended, LayoutKey* key) {
    // keyOfScan writes its result without testing the pointer, so it gets a local key and the
    // caller may pass null.
    LayoutKey k{};
    if (!keyOfScan(layout, scanCode, extended, &k)) return false;
    if (key) *key = k;
    return true;
}

// Splits VkKeyScan's answer into a key and a shift state. With kJp106 '!' gives 0x131: virtual key
// 0x31 with scan code 0x02, and shift state 1.
bool keyForChar(BYTE ch, LayoutKey* key, BYTE* shiftState) {
    WORD r = VkKeyScan(ch);
    if (r == 0xFFFF) return false;
    // Without a desktop VkKeyScan still answers from the default layout, but layoutKey finds no
    // key, so the whole call fails. The mask takes off the shift state, which layoutKey would
    // refuse as out of range.
    if (!layoutKey(r & 0xFF, key)) return false;
    if (shiftState) *shiftState = static_cast<BYTE>(r >> 8);
    return true;
}

}  // namespace emu
