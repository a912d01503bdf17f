// Shift-JIS functions.
#pragma once
#include <cstdint>

extern const char kanjiSpace[3];   // the ideographic space 81 40
int16_t isKanjiSJis(uint16_t c);
