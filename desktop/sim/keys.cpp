/*
 * Translates between key names in scripts and virtual keys, in both directions. parseChord splits
 * a word at its plus signs and gives each part to parseKey, which tries the "#NN" form, single
 * characters, the layout's names, the names listed here and the keypad digits, in that order.
 * keyName goes from a virtual key back to a name. The parsers return false with a reason in *why.
 */
#include "keys.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/win.h"

namespace sim {
namespace {

struct NamedKey {
    const char* name;
    uint16_t vk;
};

// Beside the names of key notation (the layout's, GetKeyNames): the short
// modifier name, the Kanji key and the keypad.
const NamedKey kNamed[] = {
    {"Ctrl", 0x11},   {"Kanji", 0x19},  {"NumMul", 0x6A}, {"NumAdd", 0x6B},
    {"NumSub", 0x6D}, {"NumDot", 0x6E}, {"NumDiv", 0x6F},
};

// The characters whose keys can be named by what they type unshifted.
const char kCharKeys[] = ";:@[],./-^\\";

// Case does not count. The length test keeps a word with a null byte inside from matching by the
// part before it.
bool sameName(const std::string& a, const char* b) {
    return a.size() == std::strlen(b) && lstrcmpi(a.c_str(), b) == 0;
}

// "Num0".."Num9": the number after the prefix, or -1.
int numberAfter(const std::string& word, const char* prefix) {
    size_t n = std::strlen(prefix);
    if (word.size() <= n || word.size() > n + 2) return -1;
    if (!sameName(word.substr(0, n), prefix)) return -1;
    int v = 0;
    for (size_t i = n; i < word.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(word[i]))) return -1;
        v = v * 10 + (word[i] - '0');
    }
    // A second digit is allowed but a leading zero is not: "Num05" gives -1, "Num10" gives 10.
    if (word.size() == n + 2 && word[n] == '0') return -1;
    return v;
}

bool isModifier(const Key& k) { return k.vk == 0x10 || k.vk == 0x11 || k.vk == 0x12; }

}  // namespace

bool parseKey(const std::string& word, Key* key, std::string* why) {
    *key = Key{};
    key->name = word;
    if (word.empty()) {
        *why = "a key name is missing";
        return false;
    }
    // "#NN": a virtual key by its number in hex, as a key without a name is written.
    if (word.size() == 3 && word[0] == '#' && std::isxdigit(static_cast<unsigned char>(word[1])) &&
        std::isxdigit(static_cast<unsigned char>(word[2]))) {
        unsigned long v = std::strtoul(word.c_str() + 1, nullptr, 16);
        // Also refuses 0, which in a Key means that no virtual key is set.
        if (v == 0 || v == 0xFF) {
            *why = "\"" + word + "\" is no virtual key (#01 to #FE)";
            return false;
        }
        key->vk = static_cast<uint16_t>(v);
        return true;
    }
    if (word.size() == 1) {
        unsigned char c = static_cast<unsigned char>(word[0]);
        if (std::isalpha(c)) {
            // Letter and digit keys have the ASCII code of the capital or digit as their virtual
            // key, so "j" and "J" both give 0x4A.
            key->vk = static_cast<uint16_t>(std::toupper(c));
            return true;
        }
        if (std::isdigit(c)) {
            key->vk = c;
            return true;
        }
        // strchr also finds the string's closing null, hence the test for 0. Only ch is set; the
        // virtual key depends on the layout in use.
        if (std::strchr(kCharKeys, c) != nullptr && c != 0) {
            key->ch = static_cast<char>(c);
            return true;
        }
        *why = "\"" + word + "\" is not a key name";
        return false;
    }
    for (const KEYNAME* k = GetKeyNames(); k->name; ++k) {
        if (k->name[0] && sameName(word, k->name)) {
            key->vk = k->vk;
            return true;
        }
    }
    for (const NamedKey& k : kNamed) {
        if (sameName(word, k.name)) {
            key->vk = k.vk;
            return true;
        }
    }
    int num = numberAfter(word, "Num");
    // "Num7" gives 0x67; the size test turns away two-digit numbers.
    if (num >= 0 && num <= 9 && word.size() == 4) {
        key->vk = static_cast<uint16_t>(0x60 + num);
        return true;
    }
    *why = "\"" + word + "\" is not a key name";
    return false;
}

std::string keyName(uint16_t vk, char typed) {
    // The modifiers as the notation's chords write them.
    switch (vk) {
    case 0x10: return "Shift";
    case 0x11: return "Ctrl";
    case 0x12: return "Alt";
    }
    if ((vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z')) return std::string(1, static_cast<char>(vk));
    for (const KEYNAME* k = GetKeyNames(); k->name; ++k)
        if (k->name[0] && k->vk == vk) return k->name;
    for (const NamedKey& k : kNamed)
        if (k.vk == vk) return k.name;
    // Keypad digits are named before the typed character is considered: 0x67 typing '7' must
    // become "Num7", since "7" would read back as 0x37.
    if (vk >= 0x60 && vk <= 0x69) return "Num" + std::to_string(vk - 0x60);
    if (typed > ' ' && typed < 0x7F) return std::string(1, typed);
    char hex[8];
    std::snprintf(hex, sizeof hex, "#%02X", vk & 0xFFu);
    return hex;
}

bool parseChord(const std::string& word, Chord* chord, std::string* why) {
    *chord = Chord{};
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        size_t plus = word.find('+', start);
        if (plus == std::string::npos) {
            parts.push_back(word.substr(start));
            break;
        }
        parts.push_back(word.substr(start, plus - start));
        start = plus + 1;
    }
    // "Ctrl+Shift+J" leaves Ctrl and Shift in mods and J in key. The last part may itself be a
    // modifier, as in "Ctrl+Shift". On failure the chord may hold the modifiers read so far.
    for (size_t i = 0; i < parts.size(); ++i) {
        if (parts[i].empty()) {
            *why = "\"" + word + "\": a key is missing around \"+\"";
            return false;
        }
        Key k;
        if (!parseKey(parts[i], &k, why)) {
            if (parts.size() > 1) *why = "\"" + word + "\": " + *why;
            return false;
        }
        if (i + 1 == parts.size()) {
            chord->key = k;
            break;
        }
        if (!isModifier(k)) {
            *why = "\"" + word + "\": only Ctrl, Shift and Alt can be held around a key";
            return false;
        }
        for (const Key& m : chord->mods) {
            // Compared by virtual key, so "Ctrl+#11+J" also counts as holding Ctrl twice.
            if (m.vk == k.vk) {
                *why = "\"" + word + "\": " + parts[i] + " is held twice";
                return false;
            }
        }
        chord->mods.push_back(k);
    }
    return true;
}

}  // namespace sim
