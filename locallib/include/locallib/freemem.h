// Record array, string pool, string buffers and string table of the
// foundation library. Plain classes without virtual operations; failures are
// reported through stopKey and by null results, never thrown.
#pragma once
#include <cstdint>

// The library's single error report: shows nothing, stops nothing, answers 0.
int stopKey(const char* msg);
// The last text handed to stopKey ("" when none since the last reset), kept so
// that a failure can be read back where nothing is shown.
const char* lastStopKeyText();
void resetStopKeyText();

// Growable array of fixed-size records addressed by index. Records move when
// the area grows.
class CfreeMemoryRandomAccess {
public:
    void* area;
    uint32_t areaSiz;
    uint32_t recCnt;
    uint32_t recSiz;
    uint32_t baseSiz;

    CfreeMemoryRandomAccess(uint32_t baseSiz, uint32_t recSiz);
    ~CfreeMemoryRandomAccess();
    CfreeMemoryRandomAccess(const CfreeMemoryRandomAccess&) = delete;
    CfreeMemoryRandomAccess& operator=(const CfreeMemoryRandomAccess&) = delete;

    void* app(int16_t n = 1);
    void* getAdr(int32_t i);
    void clear();
};

struct _freeMemoryLinkHead {
    uint32_t siz;
    uint32_t lftSiz;
    _freeMemoryLinkHead* next;
};

// Pool of pieces that never move until the whole pool is emptied.
class CfreeMemoryAbsoluteAddress {
public:
    _freeMemoryLinkHead* head;
    uint32_t blockSiz;

    explicit CfreeMemoryAbsoluteAddress(uint32_t baseSiz);
    ~CfreeMemoryAbsoluteAddress();
    CfreeMemoryAbsoluteAddress(const CfreeMemoryAbsoluteAddress&) = delete;
    CfreeMemoryAbsoluteAddress& operator=(const CfreeMemoryAbsoluteAddress&) = delete;

    void* create(uint32_t n);
    char* appStr(const char* s);
    void clear();

private:
    void memoryAlloc();
    void memoryOver();
    void deleteMemory(_freeMemoryLinkHead* from);

    // Where the first fit for a piece of n bytes (n below kFitHints) is
    // looked for: every block before fitFrom[n] has less than n bytes left.
    // Room only shrinks and blocks are only added at the end, so a hint
    // never passes the first fit, and a pool of many blocks still finds it
    // in constant time on the whole.
    static constexpr uint32_t kFitHints = 64;
    _freeMemoryLinkHead* fitFrom[kFitHints] = {};
    _freeMemoryLinkHead* tail = nullptr;
    void resetHints();
};

// String buffer with a built-in area supplied by the derived class.
class CsmallMemoryBase {
public:
    char* strPtr;
    char* allocPtr;
    char* fixPtr;
    int32_t strSiz;
    int32_t fixSiz;
    int32_t bufSiz;

    CsmallMemoryBase();
    ~CsmallMemoryBase();
    CsmallMemoryBase(const CsmallMemoryBase&) = delete;
    CsmallMemoryBase& operator=(const CsmallMemoryBase&) = delete;

    char* strCp(const char* s);
    char* strCp(const char* s, int32_t n);
    char* memMove(const char* src, int32_t n);
    void clear();
};

class CsmallMemory256 : public CsmallMemoryBase {
public:
    CsmallMemory256();
    char fixArea[256];
};

struct _stringTableEntry {
    char* str;
    uint32_t slotSiz;
};

// Append-only table of strings packed back to back into one character area.
class CstringTable {
public:
    int32_t cnt;
    char* dat;
    char* datPtr;
    int32_t datSiz;
    int32_t lftSiz;
    int32_t tblSiz;
    _stringTableEntry* tbl;

    CstringTable();
    ~CstringTable();
    CstringTable(const CstringTable&) = delete;
    CstringTable& operator=(const CstringTable&) = delete;

    void clear();
    void app(const char* s);
    char* getStr(int16_t i);
    void extendTblSiz(int32_t n);
    void extendDatSiz(int32_t n);
    void memoryOver();
};
