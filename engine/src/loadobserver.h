// What the loader makes of a definition file, told line by line to a program
// that checks files before they are used. Every telling does nothing unless
// the observer makes it do something: the engine's own loads are told to an
// observer that does nothing, and read the files exactly as a check does.
#pragma once
#include <cstddef>
#include <cstdint>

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
    virtual void fileStart(const char* /*path*/) {}
    virtual void fileNotOpened(const char* /*path*/) {}
    // The file is one line, its line ends carriage returns alone: nothing in
    // it is read (its message was shown).
    virtual void crOnlyLines() {}
    // Each line as read, before it is cut into tokens; at is where it starts
    // in the file, cut tells that it lost its end.
    virtual void lineRead(long /*at*/, const char* /*line*/, bool /*cut*/) {}
    // Each message box the loader shows, as the user reads it.
    virtual void message(const char* /*text*/) {}
    // Each token of a rule as written, and the code the notation made of it
    // (0: none).
    virtual void token(const char* /*written*/, keyCd /*cd*/) {}
    // A literal token ending in a lead byte without its second byte: only the
    // first kept bytes are stored.
    virtual void literalCut(const char* /*written*/, size_t /*kept*/) {}
    virtual void blockStart() {}
    virtual void headerEnd(const _convertKeyTableDirectry& /*blk*/) {}   // at "list:"
    virtual void blockUnfinished() {}   // the file ended before "list:": not stored
    virtual void blockEnd(const _convertKeyTableDirectry& /*blk*/, bool /*stored*/) {}
    virtual void ruleKept(const _convertKeyTableElement& /*rule*/) {}
    virtual void ruleDropped(ruleDrop /*why*/) {}
    // The code pool, holding codes, could take no more at the line last read:
    // the key set being read is not stored, and the load ends there.
    virtual void poolFull(uint32_t /*codes*/) {}
};
