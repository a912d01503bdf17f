// The settings file through the profile calls.
#include "settings.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "locallib/etc.h"
#include "locallib/strtoken.h"
#include "platform/win.h"
#include "swivel_txt/texts.h"

namespace settings {

namespace {
const char* file() { return swivel_txt::TXT_INI_FILE; }
const char* section() { return swivel_txt::TXT_INI_SECTION; }
}  // namespace

int readInt(const char* key, int def) {
    // Negative numbers are kept: the profile call answers them as unsigned.
    return static_cast<int16_t>(GetPrivateProfileInt(section(), key, def, file()));
}

int readString(const char* key, const char* def, char* buf, int size) {
    return GetPrivateProfileString(section(), key, def, buf, size, file());
}

bool writeString(const char* key, const char* value) {
    return WritePrivateProfileString(section(), key, value, file()) != FALSE;
}

bool flush() { return WritePrivateProfileString(nullptr, nullptr, nullptr, file()) != FALSE; }

bool writeInt(const char* key, int value) {
    char v[16];
    std::snprintf(v, sizeof v, "%d", value);
    return writeString(key, v);
}

bool deleteKey(const char* key) { return WritePrivateProfileString(section(), key, nullptr, file()) != FALSE; }

int readNumbered(const char* format, int n, char* buf, int size) {
    char key[40];
    std::snprintf(key, sizeof key, format, n);
    return readString(key, "", buf, size);
}

bool writeNumbered(const char* format, int n, const char* value) {
    char key[40];
    std::snprintf(key, sizeof key, format, n);
    return writeString(key, value);
}

bool hasNumbered(const char* format, int n) {
    char key[40];
    std::snprintf(key, sizeof key, format, n);
    char probe[2];
    return !(GetPrivateProfileString(section(), key, "\x01", probe, sizeof probe, file()) == 1 && probe[0] == '\x01');
}

Placement readPlacement() {
    Placement p;
    p.x = readInt(swivel_txt::TXT_INI_X, 0);
    p.y = readInt(swivel_txt::TXT_INI_Y, 0);
    p.w = readInt(swivel_txt::TXT_INI_W, 400);
    p.h = readInt(swivel_txt::TXT_INI_H, 400);
    p.reopen = readInt(swivel_txt::TXT_INI_REOPEN, 1);
    return p;
}

Placement fitPlacement(Placement p, int screenW, int screenH, int minW, int minH) {
    const auto clamp = [](int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; };
    minW = clamp(minW, 1, screenW);
    minH = clamp(minH, 1, screenH);
    // A size below the smallest is no size the person gave: the default.
    const Placement def;
    p.w = clamp(p.w < minW ? def.w : p.w, minW, screenW);
    p.h = clamp(p.h < minH ? def.h : p.h, minH, screenH);
    // At least the smallest frame's part of it on the screen, the caption
    // among it.
    p.x = clamp(p.x, minW - p.w, screenW - minW);
    p.y = clamp(p.y, 0, screenH - minH);
    return p;
}

bool writePlacement(const Placement& p) {
    bool ok = writeInt(swivel_txt::TXT_INI_X, p.x);
    ok = writeInt(swivel_txt::TXT_INI_Y, p.y) && ok;
    ok = writeInt(swivel_txt::TXT_INI_W, p.w) && ok;
    ok = writeInt(swivel_txt::TXT_INI_H, p.h) && ok;
    return writeInt(swivel_txt::TXT_INI_REOPEN, p.reopen) && ok;
}

bool parseStatusLine(char* line, StatusLine* out) {
    const size_t length = std::strlen(line);
    char* const end = line + length;
    char* flag = strToken(line, nullptr);
    char* exe = flag ? strToken(nullptr, nullptr) : nullptr;
    if (!exe || isEmptyStr(exe)) return false;
    // The key set name is everything after the program file name's end.
    char* rest = exe + std::strlen(exe);
    if (rest < end) ++rest;
    cutBtmLf(rest);
    uint16_t n = static_cast<uint16_t>(std::strlen(rest));
    rest = cutSpace(rest, &n, 2);
    rest[n] = '\0';
    out->runFlg = static_cast<int16_t>(std::atoi(flag));
    out->exe = exe;
    out->keyset = rest;
    return true;
}

bool formatStatusLine(int16_t runFlg, const char* exe, const char* keyset, char* buf, int size) {
    int n = std::snprintf(buf, static_cast<size_t>(size), "%d %s %s", runFlg, exe, keyset);
    return n >= 0 && n < size;
}

bool writeStatusLine(int n, const char* value) {
    char now[kStatusValueSize];
    if (hasNumbered("status%d", n) && readNumbered("status%d", n, now, sizeof now) >= 0 &&
        std::strcmp(now, value) == 0)
        return true;
    return writeNumbered("status%d", n, value);
}

bool clearStatusFrom(int first, int always) {
    bool ok = true;
    for (int n = first; n <= kStatusReadLast; ++n) {
        if (!hasNumbered("status%d", n)) {
            // Behind the keys every write clears, the first missing one ends
            // what any earlier write left.
            if (n >= always) break;
            continue;
        }
        ok = writeNumbered("status%d", n, nullptr) && ok;
    }
    return ok;
}

}  // namespace settings
