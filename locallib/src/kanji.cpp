// Shift-JIS functions.
#include "locallib/kanji.h"

extern const char kanjiSpace[3] = {'\x81', '\x40', '\0'};

int16_t isKanjiSJis(uint16_t c)
{
    const unsigned b = c & 0xFFu;   // only the byte counts; callers pass sign-extended chars
    return ((b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC)) ? 1 : 0;
}
