// Text functions: trimming, the line feed of a read line, emptiness.
#pragma once
#include <cstdint>

// mode 0 leading, 1 trailing, 2 both; blanks are space, tab and 81 40.
char* cutSpace(char* s, uint16_t* len, int16_t mode);
void cutBtmLf(char* s);
int16_t isEmptyStr(const char* s);
