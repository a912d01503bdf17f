// Shift-JIS functions.
#include "locallib/kanji.h"

extern const char kanjiSpace[3] = {'\x81', '\x40', '\0'};
