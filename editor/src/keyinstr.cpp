// The captured text's rules.
#include "keyinstr.h"

#include <cstdio>
#include <cstring>

#include "platform/win.h"

namespace {

size_t room(const char* text) { return KEYIN_SIZ - 1 - std::strlen(text); }

void append(char* text, const char* piece) {
    const size_t n = std::strlen(piece);
    if (n > room(text)) return;   // the limits keep every caller below this
    std::memcpy(text + std::strlen(text), piece, n + 1);
}

}  // namespace

bool keyinFull(const char* text) { return std::strlen(text) >= KEYIN_FULL; }

bool keyinIsCharKey(uint16_t vk) {
    return (vk >= 0x41 && vk <= 0x5A) || (vk >= 0x30 && vk <= 0x39) || (vk >= 0x60 && vk <= 0x6F) || vk >= 0x80;
}

uint16_t keyinMainKey(uint16_t vk) {
    if (vk >= 0x60 && vk <= 0x69) return static_cast<uint16_t>(vk - 0x30);
    char ch = 0;
    switch (vk) {
    case 0x6A: ch = '*'; break;
    case 0x6B: ch = '+'; break;
    case 0x6D: ch = '-'; break;
    case 0x6E: ch = '.'; break;
    case 0x6F: ch = '/'; break;
    default: return vk;   // 6C, the separator, has no character of its own
    }
    return static_cast<uint16_t>(VkKeyScan(static_cast<UINT>(ch)) & 0xFF);
}

void keyinAppendStroke(char* text, const keyinMods& mods, const char* keyName) {
    if (mods.shift) append(text, "Shift+");
    if (mods.alt) append(text, "Alt+");
    if (mods.ctrl) append(text, "Ctrl+");
    append(text, keyName);
    append(text, " ");
}

bool keyinIsTakenChar(unsigned ch) { return ch >= 0x21 && ch <= 0x7E; }

void keyinAppendChar(char* text, unsigned ch) {
    const char piece[3] = {static_cast<char>(ch), ' ', '\0'};
    append(text, piece);
}

bool keyinAppendIme(char* text, const char* result) {
    if (keyinFull(text) || std::strlen(result) + 1 > room(text)) return false;
    append(text, result);
    append(text, " ");
    return true;
}

bool keyinSleepRoom(const char* text) { return std::strlen(text) + KEYIN_SLEEP_ROOM < KEYIN_FULL; }

uint16_t keyinSleepTenths(const char* editText) {
    // The text as tenths: the first point removed, or a 0 appended.
    char t[KEYIN_SLEEP_EDIT + 2];
    std::snprintf(t, KEYIN_SLEEP_EDIT + 1, "%s", editText);
    if (char* point = std::strchr(t, '.')) std::memmove(point, point + 1, std::strlen(point + 1) + 1);
    else std::strcat(t, "0");
    // Its leading number: blanks, a sign, digits. A negative number or one
    // past the longest pause is refused however long it is, so no value
    // wraps round into the accepted range.
    const char* p = t;
    while (*p == ' ' || *p == '\t') ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    unsigned n = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        n = n * 10 + static_cast<unsigned>(*p - '0');
        if (n > KEYIN_SLEEP_MAX) return 0;
    }
    if (negative || n == 0) return 0;
    return static_cast<uint16_t>(n);
}

void keyinAppendSleep(char* text, uint16_t tenths) {
    char piece[24];
    if (tenths % 10) std::snprintf(piece, sizeof piece, "<sleep%d.%d> ", tenths / 10, tenths % 10);
    else std::snprintf(piece, sizeof piece, "<sleep%d> ", tenths / 10);
    append(text, piece);
}
