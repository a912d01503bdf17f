// Key notation: key codes to and from their written form, and the two tables
// behind it (key names, and the character each virtual key types).
#include <cstdio>
#include <cstring>

#include "notation.h"
#include "tokenmemo.h"
#include "locallib/kanji.h"

// Name comparisons are case-insensitive and the first match wins. "Shift"
// and "Alt" are always read as prefixes; their entries serve the writers.
const _keySym* const keySym = GetKeyNames();

char vkCodeToChr[256];

namespace {

char lowerOf(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool samePrefix(const char* s, const char* prefix, size_t n)
{
    for (size_t i = 0; i < n; ++i) {
        if (s[i] == '\0' || lowerOf(s[i]) != lowerOf(prefix[i]))
            return false;
    }
    return true;
}

// The key names found by hashing: the table is the platform's and never
// changes, so its lookup is made once. Names are told apart case-blind, and
// of names equal so the first in the table is the one kept.
constexpr uint32_t kNameSlots = 1024;   // a power of two, well above the names
int16_t nameSlot[kNameSlots];           // index in keySym + 1; 0 free
uint8_t nameLen[kNameSlots];
int16_t vkName[256];                    // first name of each virtual key + 1; 0 none
bool namesMade = false;
bool wideVkNames = false;               // a name of a key above 255

uint32_t nameHash(const char* s, size_t n)
{
    uint32_t h = 2166136261u;
    for (size_t i = 0; i < n; ++i)
        h = (h ^ static_cast<unsigned char>(lowerOf(s[i]))) * 16777619u;
    return h;
}

// ASCII-only, so that Shift-JIS bytes are never folded.
bool sameNameN(const char* a, size_t n, const char* b)
{
    for (size_t i = 0; i < n; ++i) {
        if (b[i] == '\0' || lowerOf(a[i]) != lowerOf(b[i]))
            return false;
    }
    return b[n] == '\0';
}

void mkNameIdx()
{
    std::memset(nameSlot, 0, sizeof nameSlot);
    std::memset(vkName, 0, sizeof vkName);
    for (int16_t k = 0; keySym[k].name != nullptr && k < 0x7FFE; ++k) {
        const char* name = keySym[k].name;
        const size_t n = std::strlen(name);
        if (keySym[k].vk > 0xFF)
            wideVkNames = true;
        else if (vkName[keySym[k].vk] == 0)
            vkName[keySym[k].vk] = static_cast<int16_t>(k + 1);
        if (n > 0xFF)
            continue;
        for (uint32_t i = nameHash(name, n) & (kNameSlots - 1);; i = (i + 1) & (kNameSlots - 1)) {
            if (nameSlot[i] == 0) {
                nameSlot[i] = static_cast<int16_t>(k + 1);
                nameLen[i] = static_cast<uint8_t>(n);
                break;
            }
            if (nameLen[i] == n && sameNameN(name, n, keySym[nameSlot[i] - 1].name))
                break;   // the first of equal names stays
        }
    }
    namesMade = true;
}

const _keySym* schKeySymByName(const char* name, size_t n)
{
    if (!namesMade)
        mkNameIdx();
    if (n > 0xFF)
        return nullptr;
    for (uint32_t i = nameHash(name, n) & (kNameSlots - 1); nameSlot[i] != 0;
         i = (i + 1) & (kNameSlots - 1)) {
        if (nameLen[i] == n && sameNameN(name, n, keySym[nameSlot[i] - 1].name))
            return &keySym[nameSlot[i] - 1];
    }
    return nullptr;
}

const _keySym* schKeySymByVk(uint16_t vk)
{
    if (!namesMade)
        mkNameIdx();
    if (vk <= 0xFF && !wideVkNames)
        return vkName[vk] != 0 ? &keySym[vkName[vk] - 1] : nullptr;
    for (const _keySym* k = keySym; k->name != nullptr; ++k) {
        if (k->vk == vk)
            return k;
    }
    return nullptr;
}

// The layout's key of each character, with the modifier byte the notation
// gives it; made for the layout in use when the engine starts and loads.
keyCd charKey[256];
bool charKeyMade = false;

keyCd scanOfSwivel(unsigned char c)
{
    const WORD r = VkKeyScan(c);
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

inline bool isPartSep(char c) { return c == '\0' || c == ' ' || c == '\t' || c == '\n'; }

// The next part of a chord, cut where the foundation library's tokenizer
// would cut it with "+" as the delimiter (blanks end a part too), in one pass.
// The token is cut where it stands, as the tokenizer would leave it. False
// when the parts are used up.
bool nextPart(char** cur, const char** part, size_t* len)
{
    char* s = *cur;
    if (s == nullptr)
        return false;
    while (*s == ' ' || *s == '\t')
        ++s;
    char* e = s;
    if (*e == '\n')
        ++e;
    while (!isPartSep(*e) && *e != '+')
        ++e;
    if (e == s) {
        *cur = nullptr;
        return false;
    }
    *cur = (*e == '\0') ? nullptr : e + 1;
    *e = '\0';
    *part = s;
    *len = static_cast<size_t>(e - s);
    return true;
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

void mkCharKeyTbl()
{
    for (int c = 0; c < 256; ++c)
        charKey[c] = scanOfSwivel(static_cast<unsigned char>(c));
    charKeyMade = true;
    std::memset(tokenMemos, 0, sizeof tokenMemos);   // codes of the layout before
}

keyCd vkKeyScanOfSwivel(char c)
{
    if (!charKeyMade)
        mkCharKeyTbl();
    return charKey[static_cast<unsigned char>(c)];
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
    if (token[0] == '+' && token[1] == '\0')
        return vkKeyScanOfSwivel('+');
    if (isKanjiSJis(static_cast<unsigned char>(*token)))
        return KEYCD_CHR;

    // Modifier bits are or-ed: a repeated prefix, or a prefix the layout also
    // needs for the character, must never carry into the literal bit.
    uint16_t m = 0;
    char* cur = token;
    const char* part = nullptr;
    size_t n = 0;
    while (nextPart(&cur, &part, &n)) {
        // The prefixes told apart by length and first letter before any
        // comparison.
        const char first = lowerOf(part[0]);
        if (n == 4 && first == 'c' && sameNameN(part, n, "Ctrl")) {
            m |= 4;
            continue;
        }
        if (n == 5 && first == 's' && sameNameN(part, n, "Shift")) {
            m |= 2;
            continue;
        }
        if (n == 3 && first == 'a' && sameNameN(part, n, "Alt")) {
            m |= 1;
            continue;
        }
        uint16_t key;
        if (const _keySym* k = schKeySymByName(part, n)) {
            key = k->vk;
        } else {
            if (n != 1)
                return 0;
            char c = part[0];
            if (m & 5)
                c = lowerOf(c);
            const keyCd cd = vkKeyScanOfSwivel(c);
            key = cd & 0xFF;
            m |= cd >> 8;
        }
        const char* rest = nullptr;
        size_t restLen = 0;
        if (nextPart(&cur, &rest, &restLen))
            return 0;   // nothing may follow the key
        return static_cast<keyCd>(m << 8 | key);
    }
    return 0;   // the prefixes ended without a key
}

tokenMemo tokenMemos[kMemoSlots];

keyCd tokenKeyCd(char* token, size_t len)
{
    if (len > kMemoText)
        return symToVkCd(token);
    if (len == 0)
        return 0;
    // The words before a chord is cut in place, byte by byte: a copy of a
    // varying length read back whole would wait for its bytes to land.
    uint64_t lo = 0, hi = 0;
    const size_t inLo = len < 8 ? len : 8;
    for (size_t i = 0; i < inLo; ++i)
        lo |= static_cast<uint64_t>(static_cast<unsigned char>(token[i])) << (8 * i);
    for (size_t i = 8; i < len; ++i)
        hi |= static_cast<uint64_t>(static_cast<unsigned char>(token[i])) << (8 * (i - 8));
    tokenMemo& m = memoSlot(len, lo, hi);
    if (memoHolds(m, len, lo, hi))
        return m.cd;
    const keyCd cd = symToVkCd(token);
    if (cd != 0) {
        // Stored after the call, which may make the layout's table afresh.
        m = tokenMemo{lo, hi, static_cast<uint8_t>(len), cd};
    }
    return cd;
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
    mkCharKeyTbl();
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
