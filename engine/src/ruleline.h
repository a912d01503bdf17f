// The loader's rule lines, kept apart from the reading of files: what the
// two share of the load in progress.
#pragma once
#include <cstddef>
#include <cstdint>

#include "linereader.h"
#include "swivellb.h"

class loadObserver;

namespace ruleline {

// The observer of the load in progress: for the engine's own loads one that
// does nothing; never null.
extern loadObserver* obs;

// A loader's box, told to the observer (loader.cpp); index: the key sets
// loaded so far are indexed first.
void loaderMsgBox(const char* text, bool index = true);
void showMsg(const char* format, const char* arg);

inline bool isLf(const char* tok) { return tok[0] == '\n'; }
inline bool isComment(const char* tok) { return tok[0] == '/' && tok[1] == '/'; }

// One rule line into the pool and blk's rules; -2 when the pool filled up,
// else 0. cut: the line lost its end in the buffer.
int16_t readRule(lineReader& rd, _convertKeyTableDirectry* blk, bool cut);

}  // namespace ruleline
