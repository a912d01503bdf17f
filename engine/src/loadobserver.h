// What the loader makes of a definition file, told line by line to a program
// that checks files before they are used. The engine's own loads pass none:
// without an observer the loader does exactly what it always did.
#pragma once
#include <cstddef>

#include "swivellb.h"

// Why a rule line stores no rule.
enum class ruleDrop {
    noArrow,            // no "-->": no destination
    emptySource,
    emptyDestination,
    badToken,           // a token the notation cannot read (its message was shown)
    longLine,           // the line lost its end in the buffer (its message was shown)
    noRecord,           // the rule array could not grow
};

class loadObserver {
public:
    virtual ~loadObserver() = default;
    virtual void fileStart(const char* path) = 0;
    virtual void fileNotOpened(const char* path) = 0;
    // Each line as read, before it is cut into tokens; at is where it starts
    // in the file, cut tells that it lost its end.
    virtual void lineRead(long at, const char* line, bool cut) = 0;
    // Each message box the loader shows, as the user reads it.
    virtual void message(const char* text) = 0;
    // Each token of a rule as written, and the code the notation made of it
    // (0: none).
    virtual void token(const char* written, keyCd cd) = 0;
    // A literal token ending in a lead byte without its second byte: only the
    // first kept bytes are stored.
    virtual void literalCut(const char* written, size_t kept) = 0;
    virtual void blockStart() = 0;
    virtual void headerEnd(const _convertKeyTableDirectry& blk) = 0;   // at "list:"
    virtual void blockUnfinished() = 0;   // the file ended before "list:": not stored
    virtual void blockEnd(const _convertKeyTableDirectry& blk, bool stored) = 0;
    virtual void ruleKept(const _convertKeyTableElement& rule) = 0;
    virtual void ruleDropped(ruleDrop why) = 0;
};
