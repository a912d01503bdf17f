// Text functions: trimming, the line feed of a read line, emptiness.
#include "locallib/etc.h"

#include <cstring>

#include "locallib/kanji.h"

namespace {

inline unsigned char byteAt(const char* s, uint32_t i) { return static_cast<unsigned char>(s[i]); }

inline bool isBlankByte(unsigned char c) { return c == ' ' || c == '\t'; }

// True when byte j is the trail byte of a double-byte character. The structure
// is only known by walking from the start, since a trail byte can take the
// value of a lead byte.
bool isTrailByte(const char* s, uint32_t j)
{
    uint32_t k = 0;
    while (k < j)
        k += isKanjiSJis(byteAt(s, k)) ? 2 : 1;
    return k == j + 1;
}

char* cutLeading(char* s, uint16_t* len)
{
    uint32_t i = 0;
    const uint32_t n = *len;
    // Only single blanks and whole pairs are dropped, so i stays on a
    // character boundary and an 81 seen here is always a lead byte.
    while (i < n) {
        const unsigned char c = byteAt(s, i);
        if (isBlankByte(c)) {
            ++i;
        } else if (c == 0x81 && n - i >= 2 && byteAt(s, i + 1) == 0x40) {
            i += 2;
        } else {
            break;
        }
    }
    *len = static_cast<uint16_t>(n - i);
    return s + i;
}

char* cutTrailing(char* s, uint16_t* len)
{
    uint32_t n = *len;
    while (n > 0) {
        const unsigned char c = byteAt(s, n - 1);
        if (isBlankByte(c)) {
            --n;
        } else if (c == 0x40 && n >= 2 && byteAt(s, n - 2) == 0x81 && isTrailByte(s, n - 1)) {
            n -= 2;
        } else {
            break;
        }
    }
    *len = static_cast<uint16_t>(n);
    return s;
}

}  // namespace

char* cutSpace(char* s, uint16_t* len, int16_t mode)
{
    if (s == nullptr || len == nullptr || *len == 0)
        return s;
    switch (mode) {
    case 0:
        return cutLeading(s, len);
    case 1:
        return cutTrailing(s, len);
    case 2:
        return cutTrailing(cutLeading(s, len), len);
    default:
        return s;
    }
}

void cutBtmLf(char* s)
{
    if (s == nullptr)
        return;
    char* lf = std::strrchr(s, '\n');
    if (lf != nullptr)
        *lf = '\0';
}

int16_t isEmptyStr(const char* s)
{
    if (s == nullptr)
        return 1;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(s);
    while (*p != '\0') {
        if (*p <= 0x20) {
            ++p;
        } else if (p[0] == 0x81 && p[1] == 0x40) {
            p += 2;
        } else {
            return 0;
        }
    }
    return 1;
}
