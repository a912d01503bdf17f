// The editor's keys of section "SWIVEL" in "SWIVEL.INI", read and written
// through the platform's profile calls; the "status%d" lines as text.
#pragma once
#include <cstdint>

namespace settings {

// The highest "status%d" number read back; reading stops earlier at the first
// missing or empty key.
constexpr int kStatusReadLast = 998;
// A "status%d" value is read into a buffer of this size.
constexpr int kStatusValueSize = 300;

int readInt(const char* key, int def);
// The value (def when missing) into buf, NUL-terminated; its length.
int readString(const char* key, const char* def, char* buf, int size);
void writeInt(const char* key, int value);
void writeString(const char* key, const char* value);
void deleteKey(const char* key);
// "status%d" and "KeysetSeparateLine%d" by number.
int readNumbered(const char* format, int n, char* buf, int size);
void writeNumbered(const char* format, int n, const char* value);

// The frame's placement and how it reopens (0 minimised, 1 normal, 2 maximised).
struct Placement {
    int x = 0, y = 0, w = 400, h = 400;
    int reopen = 1;
};
Placement readPlacement();
void writePlacement(const Placement& p);

// One "status%d" line, "%d %s %s": the run flag, the program file name (one
// token) and the key set name (the rest of the line, trimmed; blanks inside
// are kept). parse answers false for a line to be ignored (no program file
// name); the fields point into the line, which it cuts up.
struct StatusLine {
    int16_t runFlg = 0;
    const char* exe = nullptr;
    const char* keyset = nullptr;
};
bool parseStatusLine(char* line, StatusLine* out);
// The value written for one chosen key set into buf of size bytes (false when
// it does not fit: the key set is then not written rather than cut).
bool formatStatusLine(int16_t runFlg, const char* exe, const char* keyset, char* buf, int size);

// Writes the "status%d" keys 0 to count - 1 from value(i) and clears the keys
// of earlier writes: 0 to 99 first, and afterwards every key from count on
// that still exists, so that nothing of an earlier, longer list is read back.
template <class ValueOf>
void writeStatusLines(int count, ValueOf value);
void clearStatusFrom(int first, int always);

}  // namespace settings

template <class ValueOf>
void settings::writeStatusLines(int count, ValueOf value) {
    for (int n = 0; n < 100; ++n) writeNumbered("status%d", n, nullptr);
    int written = 0;
    for (int i = 0; i < count; ++i) {
        const char* v = value(i);
        if (v) writeNumbered("status%d", written++, v);
    }
    clearStatusFrom(written < 100 ? 100 : written, 100);
}
