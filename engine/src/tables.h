// The conversion tables: the key sets' directory, their rules, the code
// pool and the string pool.
#pragma once
#include <cstdint>
#include <cstring>

#include "locallib/freemem.h"
#include "platform/win.h"
#include "swivellb.h"

class cnvKeyTblDirAreaRandomAccess : public CfreeMemoryRandomAccess {
public:
    cnvKeyTblDirAreaRandomAccess()
        : CfreeMemoryRandomAccess(300 * sizeof(_convertKeyTableDirectry),
                                  sizeof(_convertKeyTableDirectry)) {}
    _convertKeyTableDirectry* app() {
        return static_cast<_convertKeyTableDirectry*>(CfreeMemoryRandomAccess::app(1));
    }
    _convertKeyTableDirectry* getAdr(long i) {
        return static_cast<_convertKeyTableDirectry*>(
            CfreeMemoryRandomAccess::getAdr(static_cast<int32_t>(i)));
    }
};

class convertKeyTableAreaRandomAccess : public CfreeMemoryRandomAccess {
public:
    convertKeyTableAreaRandomAccess()
        : CfreeMemoryRandomAccess(200 * sizeof(_convertKeyTableElement),
                                  sizeof(_convertKeyTableElement)) {}
    // A rule a line: room for it and the spare record behind it is the
    // common case, taken here as the library's app would.
    _convertKeyTableElement* app() {
        if (area != nullptr && recSiz == sizeof(_convertKeyTableElement) &&
            (static_cast<uint64_t>(recCnt) + 2) * sizeof(_convertKeyTableElement) < areaSiz) {
            auto* rec = static_cast<_convertKeyTableElement*>(area) + recCnt;
            ++recCnt;
            // Cleared by a copy of fixed size: a few wide stores, not a
            // string instruction's start-up on every rule.
            static constexpr _convertKeyTableElement cleared{};
            std::memcpy(static_cast<void*>(rec), &cleared, sizeof *rec);
            return rec;
        }
        return static_cast<_convertKeyTableElement*>(CfreeMemoryRandomAccess::app(1));
    }
    _convertKeyTableElement* getAdr(long i) {
        return static_cast<_convertKeyTableElement*>(
            CfreeMemoryRandomAccess::getAdr(static_cast<int32_t>(i)));
    }
};

extern cnvKeyTblDirAreaRandomAccess* cnvKeyTblDirArea;
extern convertKeyTableAreaRandomAccess* convertKeyTableArea;
extern keyCd* cnvKeyElArea;          // cnvKeyElMax codes + 4 spare; null when missing
extern HGLOBAL cnvKeyElHdl;          // its global memory
extern uint16_t cnvKeyElMax;
extern uint16_t cnvKeyElCnt;
extern CfreeMemoryAbsoluteAddress* cnvKeyStrArea;

void clearCnvKeyTbl();
void setAdrOnCnvKeyTblDirArea();
int16_t allocCnvKeyElArea();         // allocate the code pool for cnvKeyElMax: 0, or -1
int16_t extendCnvKeyElArea();        // release, double, allocate anew: 0, or -1
int16_t growCnvKeyElArea();          // double, keeping the codes and the rules on them: 0, or -1
void freeCnvKeyElArea();             // the index of the rules goes with it
