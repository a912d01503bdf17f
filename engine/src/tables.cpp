// Conversion tables: the directory of key sets, the rule records, the code
// pool the rules point into and the string pool the directory points into.
#include <cstring>

#include "outsource.h"
#include "ruleindex.h"
#include "swivellb_txt/texts.h"
#include "tables.h"

cnvKeyTblDirAreaRandomAccess* cnvKeyTblDirArea = nullptr;
convertKeyTableAreaRandomAccess* convertKeyTableArea = nullptr;
keyCd* cnvKeyElArea = nullptr;
HGLOBAL cnvKeyElHdl = 0;
uint16_t cnvKeyElMax = 1000;
uint16_t cnvKeyElCnt = 0;
CfreeMemoryAbsoluteAddress* cnvKeyStrArea = nullptr;

namespace {

// The pool is one allocation of cnvKeyElMax codes plus 4 spare. Its count is
// 16 bits: that, not a 64 KB segment, is what bounds its growth.
constexpr uint32_t kMaxCodes = 0xFFFF;

uint32_t poolSiz(uint32_t max) { return max * 2u + 8u; }

// Allocates a locked shareable block for max codes; 0 when it cannot be had.
HGLOBAL allocPool(uint32_t max, keyCd** area)
{
    *area = nullptr;
    if (max > kMaxCodes)
        return 0;
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, poolSiz(max));
    if (h == 0)
        return 0;
    auto* p = static_cast<keyCd*>(GlobalLock(h));
    if (p == nullptr) {
        GlobalFree(h);
        return 0;
    }
    *area = p;
    return h;
}

}  // namespace

int16_t allocCnvKeyElArea()
{
    freeCnvKeyElArea();
    keyCd* area = nullptr;
    HGLOBAL h = allocPool(cnvKeyElMax, &area);
    if (h == 0)
        return -1;
    cnvKeyElHdl = h;
    cnvKeyElArea = area;
    return 0;
}

namespace {

// The doubled pool, had before the old one goes: a failed growth leaves the
// pool the loaded rules point into, so the tables stay usable. The doubled
// capacity must fit the 16-bit count and one allocation; a growth that cannot
// be held is a failed growth, not a wrapped count. On success the output
// still being delivered has left the old pool.
HGLOBAL doubledPool(uint32_t* newMax, keyCd** area)
{
    *newMax = cnvKeyElMax != 0 ? cnvKeyElMax * 2u : 1000u;
    HGLOBAL h = allocPool(*newMax, area);
    if (h != 0)
        keepPendingOutput();
    return h;
}

}  // namespace

int16_t extendCnvKeyElArea()
{
    uint32_t newMax = 0;
    keyCd* area = nullptr;
    HGLOBAL h = doubledPool(&newMax, &area);
    if (h == 0)
        return -1;
    freeCnvKeyElArea();
    cnvKeyElHdl = h;
    cnvKeyElArea = area;
    cnvKeyElMax = static_cast<uint16_t>(newMax);
    cnvKeyElCnt = 0;
    return 0;
}

namespace {

inline void rebase(keyCd** p, const keyCd* from, uint32_t cap, keyCd* to)
{
    if (*p != nullptr && *p >= from && *p < from + cap)
        *p = to + (*p - from);
}

}  // namespace

int16_t growCnvKeyElArea()
{
    uint32_t newMax = 0;
    keyCd* area = nullptr;
    HGLOBAL h = doubledPool(&newMax, &area);
    if (h == 0)
        return -1;
    keyCd* old = cnvKeyElArea;
    if (old != nullptr) {
        // The codes move as they are; the rules follow them.
        const uint32_t cap = cnvKeyElMax + 4u;
        std::memcpy(area, old, static_cast<size_t>(cnvKeyElCnt < cap ? cnvKeyElCnt : cap) * sizeof(keyCd));
        if (convertKeyTableArea != nullptr) {
            for (uint32_t i = 0; i < convertKeyTableArea->recCnt; ++i) {
                _convertKeyTableElement* r = convertKeyTableArea->getAdr(static_cast<long>(i));
                rebase(&r->src, old, cap, area);
                rebase(&r->dst, old, cap, area);
            }
        }
        GlobalUnlock(cnvKeyElHdl);
        GlobalFree(cnvKeyElHdl);
    } else {
        cnvKeyElCnt = 0;
    }
    cnvKeyElHdl = h;
    cnvKeyElArea = area;
    cnvKeyElMax = static_cast<uint16_t>(newMax);
    return 0;
}

void freeCnvKeyElArea()
{
    keepPendingOutput();
    freeCnvKeyIdx();
    if (cnvKeyElHdl != 0) {
        GlobalUnlock(cnvKeyElHdl);
        GlobalFree(cnvKeyElHdl);
    }
    cnvKeyElHdl = 0;
    cnvKeyElArea = nullptr;
}

void clearCnvKeyTbl()
{
    // A destination still being delivered keeps its codes.
    keepPendingOutput();
    cnvKeyElCnt = 0;
    clearCnvKeyIdx();
    if (cnvKeyStrArea == nullptr || cnvKeyTblDirArea == nullptr || convertKeyTableArea == nullptr)
        return;
    cnvKeyStrArea->clear();
    cnvKeyTblDirArea->clear();
    convertKeyTableArea->clear();

    _convertKeyTableDirectry* rec = cnvKeyTblDirArea->app();
    if (rec == nullptr)
        return;   // no directory area at all: the library has reported it
    // Never a null name: a string the pool cannot hold reads as the constant.
    char* empty = cnvKeyStrArea->appStr("");
    char* none = cnvKeyStrArea->appStr(swivellb_txt::TXT_NO_CONVERSION);
    rec->filNam = empty != nullptr ? empty : const_cast<char*>("");
    if (none == nullptr)
        none = const_cast<char*>(swivellb_txt::TXT_NO_CONVERSION);
    rec->exeNam = none;
    rec->proNam = none;
    rec->keysetNam = none;
    rec->elNo = -1;
    rec->elPtr = nullptr;
    rec->elCnt = 0;
    rec->status = 0;
}

void setAdrOnCnvKeyTblDirArea()
{
    if (cnvKeyTblDirArea == nullptr || convertKeyTableArea == nullptr)
        return;
    const uint32_t n = cnvKeyTblDirArea->recCnt;
    for (uint32_t i = 0; i < n; ++i) {
        _convertKeyTableDirectry* rec = cnvKeyTblDirArea->getAdr(static_cast<long>(i));
        rec->elPtr = rec->elNo < 0 ? nullptr : convertKeyTableArea->getAdr(rec->elNo);
    }
    refreshCnvKeyIdx();
}

extern "C" int16_t getCnvKeyTblInf(_convertKeyTableDirectry** dir, uint16_t* cnt)
{
    _convertKeyTableDirectry* first = nullptr;
    uint16_t n = 0;
    if (cnvKeyTblDirArea != nullptr && cnvKeyTblDirArea->recCnt != 0) {
        first = cnvKeyTblDirArea->getAdr(0);
        n = static_cast<uint16_t>(cnvKeyTblDirArea->recCnt & 0xFFFF);
    }
    if (dir != nullptr)
        *dir = first;
    if (cnt != nullptr)
        *cnt = n;
    return static_cast<int16_t>(n);
}
