// Shift-JIS functions.
#pragma once
#include <cstdint>

extern const char kanjiSpace[3];   // the ideographic space 81 40
// A lead byte of a double-byte character; inline, as the loader asks it of
// every byte of a literal.
inline int16_t isKanjiSJis(uint16_t c)
{
    const unsigned b = c & 0xFFu;   // only the byte counts; callers pass sign-extended chars
    return ((b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC)) ? 1 : 0;
}
