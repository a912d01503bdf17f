// Definition files read into the tables.
#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/win.h"

// One line of a text file, however long: what does not fit the buffer is
// read past as part of it; *cut tells that it lost its end.
char* readWholeLine(char* line, int size, DOSFILE* f, bool* cut, size_t* len = nullptr);
class loadObserver;
int16_t setDefineFileSub(const char* path, loadObserver* observer = nullptr);
// setDefineFile, each file's reading told to the observer (loadobserver.h).
int16_t loadDefineFiles(loadObserver* observer);
int16_t memOver(int16_t result);
