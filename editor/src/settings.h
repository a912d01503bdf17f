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
// The writes answer false when the file was not written.
bool writeInt(const char* key, int value);
bool writeString(const char* key, const char* value);
bool deleteKey(const char* key);
// What was written goes to the disk now; false when it did not.
bool flush();
// "status%d" and "KeysetSeparateLine%d" by number.
int readNumbered(const char* format, int n, char* buf, int size);
bool writeNumbered(const char* format, int n, const char* value);
// Whether the key is in the file (an empty value counts).
bool hasNumbered(const char* format, int n);

// The frame's placement and how it reopens (0 minimised, 1 normal, 2 maximised).
struct Placement {
    int x = 0, y = 0, w = 400, h = 400;
    int reopen = 1;
};
Placement readPlacement();
// p made to fit a screen of screenW x screenH: a size below minW x minH the
// default one, none larger than the screen, and at least minW x minH of the
// frame on the screen with its top edge, so that no setting can put the
// editor where it cannot be seen or reached.
Placement fitPlacement(Placement p, int screenW, int screenH, int minW, int minH);
bool writePlacement(const Placement& p);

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
// of earlier writes behind them: up to 99 all, and from 100 on every key that
// still exists, so that nothing of an earlier, longer list is read back. A
// key is written only where its value changes, and cleared only after the
// new ones are written, so that a write that fails midway never takes a
// choice out of the file. False when some write failed.
template <class ValueOf>
bool writeStatusLines(int count, ValueOf value);
bool writeStatusLine(int n, const char* value);
bool clearStatusFrom(int first, int always);

}  // namespace settings

template <class ValueOf>
bool settings::writeStatusLines(int count, ValueOf value) {
    bool ok = true;
    int written = 0;
    for (int i = 0; i < count; ++i) {
        const char* v = value(i);
        if (v) ok = writeStatusLine(written++, v) && ok;
    }
    return clearStatusFrom(written, 100) && ok;
}
