// Key notation: key codes to and from their written form, and the two tables
// behind it (key names, and the character each virtual key types).
#include <cstdio>
#include <cstring>

#include "engine.h"
#include "locallib/kanji.h"
#include "locallib/strtoken.h"

// Name comparisons are case-insensitive and the first match wins. "Shift"
// and "Alt" are always read as prefixes; their entries serve the writers.
const _keySym* const keySym = GetKeyNames();

char vkCodeToChr[256];

namespace {

char lowerOf(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// ASCII-only, so that Shift-JIS bytes are never folded.
bool sameName(const char* a, const char* b)
{
    while (*a != '\0' && lowerOf(*a) == lowerOf(*b)) {
        ++a;
        ++b;
    }
    return lowerOf(*a) == lowerOf(*b);
}

bool samePrefix(const char* s, const char* prefix, size_t n)
{
    for (size_t i = 0; i < n; ++i) {
        if (s[i] == '\0' || lowerOf(s[i]) != lowerOf(prefix[i]))
            return false;
    }
    return true;
}

const _keySym* schKeySymByName(const char* name)
{
    for (const _keySym* k = keySym; k->name != nullptr; ++k) {
        if (sameName(k->name, name))
            return k;
    }
    return nullptr;
}

const _keySym* schKeySymByVk(uint16_t vk)
{
    for (const _keySym* k = keySym; k->name != nullptr; ++k) {
        if (k->vk == vk)
            return k;
    }
    return nullptr;
}

// The decimal number at the start of s (optional sign), held at a bound well
// above any pause so that a long digit run cannot wrap into a short pause.
long leadingNumber(const char* s)
{
    constexpr long kBound = 100000;
    bool negative = false;
    if (*s == '+' || *s == '-') {
        negative = (*s == '-');
        ++s;
    }
    long n = 0;
    while (*s >= '0' && *s <= '9') {
        if (n < kBound)
            n = n * 10 + (*s - '0');
        ++s;
    }
    return negative ? -n : n;
}

// A pause in tenths as written: whole seconds before the ".", and the one
// digit of tenths right after it; further digits are below what a pause can
// hold.
long sleepTenths(const char* rest)
{
    long value = leadingNumber(rest) * 10;
    const char* dot = std::strchr(rest, '.');
    if (dot != nullptr && dot[1] >= '0' && dot[1] <= '9')
        value += (value < 0 ? -1 : 1) * (dot[1] - '0');
    return value;
}

// Taken as unsigned 16 bits, a negative length is beyond 255 too.
bool beyondPause(long value) { return value < 0 || value > 255; }

keyCd sleepCd(const char* rest)
{
    long value = sleepTenths(rest);
    if (beyondPause(value))
        value = 255;
    return static_cast<keyCd>(KEYCD_SLEEP | value);
}

}  // namespace

keyCd vkKeyScanOfSwivel(char c)
{
    const WORD r = VkKeyScan(static_cast<unsigned char>(c));
    uint16_t m = 0;
    switch (r >> 8) {
    case 1:
    case 3:
    case 4:
    case 5:
        m = 2;
        break;
    case 2:
        m = 4;
        break;
    case 6:
        m = 5;
        break;
    case 7:
        m = 7;
        break;
    default:
        m = 0;
        break;
    }
    return static_cast<keyCd>(m << 8 | (r & 0xFF));
}

bool sleepCapped(const char* token)
{
    return token != nullptr && samePrefix(token, "<sleep", 6) && beyondPause(sleepTenths(token + 6));
}

keyCd symToVkCd(char* token)
{
    if (token == nullptr || *token == '\0')
        return 0;
    if (samePrefix(token, "<sleep", 6))
        return sleepCd(token + 6);
    if (std::strcmp(token, "+") == 0)
        return vkKeyScanOfSwivel('+');
    if (isKanjiSJis(static_cast<unsigned char>(*token)))
        return KEYCD_CHR;

    // Modifier bits are or-ed: a repeated prefix, or a prefix the layout also
    // needs for the character, must never carry into the literal bit.
    uint16_t m = 0;
    for (char* part = strToken(token, "+"); part != nullptr; part = strToken(nullptr, "+")) {
        if (sameName(part, "Ctrl")) {
            m |= 4;
            continue;
        }
        if (sameName(part, "Shift")) {
            m |= 2;
            continue;
        }
        if (sameName(part, "Alt")) {
            m |= 1;
            continue;
        }
        uint16_t key;
        if (const _keySym* k = schKeySymByName(part)) {
            key = k->vk;
        } else {
            if (part[0] == '\0' || part[1] != '\0')
                return 0;
            char c = part[0];
            if (m & 5)
                c = lowerOf(c);
            const keyCd cd = vkKeyScanOfSwivel(c);
            key = cd & 0xFF;
            m |= cd >> 8;
        }
        if (strToken(nullptr, "+") != nullptr)
            return 0;   // nothing may follow the key
        return static_cast<keyCd>(m << 8 | key);
    }
    return 0;   // the prefixes ended without a key
}

uint32_t keypadToNormal(uint16_t vk)
{
    char c;
    switch (vk) {
    case 0x6A:
        c = '*';
        break;
    case 0x6B:
        c = '+';
        break;
    case 0x6C:
        c = '?';
        break;
    case 0x6D:
        c = '-';
        break;
    case 0x6E:
        c = '.';
        break;
    case 0x6F:
        c = '/';
        break;
    default:
        if (vk >= 0x60 && vk <= 0x69)
            return static_cast<uint32_t>(vk - 0x30);
        return 0;
    }
    const WORD r = VkKeyScan(static_cast<unsigned char>(c));
    return static_cast<uint32_t>(r >> 8) << 16 | (r & 0xFF);
}

void mkVkCodeToChr()
{
    std::memset(vkCodeToChr, '?', sizeof vkCodeToChr);
    for (int c = 0; c < 256; ++c) {
        const WORD r = VkKeyScan(static_cast<UINT>(c));
        if ((r >> 8) == 0)
            vkCodeToChr[r & 0xFF] = static_cast<char>(c);
    }
    for (int c = 'A'; c <= 'Z'; ++c)
        vkCodeToChr[c] = static_cast<char>(c);
}

extern "C" void vkCodeToSym(char* buf, uint16_t value)
{
    if (buf == nullptr)
        return;
    if (const _keySym* k = schKeySymByVk(value)) {
        std::strcpy(buf, k->name);
        return;
    }
    buf[0] = vkCodeToChr[value & 0xFF];
    buf[1] = '\0';
}

void keySymStr(char* buf, keyCd cd)
{
    buf[0] = '\0';
    const unsigned low = cd & 0xFF;
    if (cd & KEYCD_SLEEP) {
        if (low % 10 != 0)
            std::snprintf(buf, 32, "<sleep%u.%u> ", low / 10, low % 10);
        else
            std::snprintf(buf, 32, "<sleep%u> ", low / 10);
        return;
    }
    if (cd & KEYCD_IMEON) {
        std::strcpy(buf, "<IME ON> ");
        return;
    }
    if (cd & KEYCD_CHR) {
        buf[0] = static_cast<char>(low);
        buf[1] = '\0';
        return;
    }
    if (cd & KEYCD_CTRL)
        std::strcat(buf, "Ctrl+");
    if (cd & KEYCD_SHIFT)
        std::strcat(buf, "Shift+");
    if (cd & KEYCD_ALT)
        std::strcat(buf, "Alt+");
    if (const _keySym* k = schKeySymByVk(static_cast<uint16_t>(low))) {
        std::strcat(buf, k->name);
        std::strcat(buf, " ");
    } else {
        const size_t n = std::strlen(buf);
        buf[n] = static_cast<char>(low);
        buf[n + 1] = ' ';
        buf[n + 2] = '\0';
    }
}
