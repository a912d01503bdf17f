// Record array, string pool, string buffers and string table.
#include "locallib/freemem.h"

#include <cstdlib>
#include <cstring>

#include "locallib/llalloc.h"

namespace {

// Records hold native pointers here and are larger than on the 16-bit
// original, so a 64 KB segment would hold far fewer rules than it did there:
// the segment limit is lifted up to the largest block the platform gives. A
// larger block is a failed allocation. Sizes are computed in 64 bits so that
// nothing wraps before this comparison.
constexpr uint64_t kMaxBlock = LL_MAX_BLOCK;

void* allocBlock(uint64_t bytes)
{
    if (bytes > kMaxBlock)
        return nullptr;
    return llAlloc(static_cast<size_t>(bytes));
}

char lastStopText[128] = "";

constexpr uint32_t kLinkHeadSiz = sizeof(_freeMemoryLinkHead);

inline char* dataOf(_freeMemoryLinkHead* block) { return reinterpret_cast<char*>(block); }

}  // namespace

// ---------------------------------------------------------------- stopKey

int stopKey(const char* msg)
{
    // Nothing is shown and nothing stops; the caller goes on as it reports.
    const char* text = (msg != nullptr) ? msg : "";
    std::strncpy(lastStopText, text, sizeof lastStopText - 1);
    lastStopText[sizeof lastStopText - 1] = '\0';
    return 0;
}

const char* lastStopKeyText() { return lastStopText; }

void resetStopKeyText() { lastStopText[0] = '\0'; }

// ------------------------------------------------- CfreeMemoryRandomAccess

CfreeMemoryRandomAccess::CfreeMemoryRandomAccess(uint32_t baseSiz_, uint32_t recSiz_)
    : area(nullptr), areaSiz(0), recCnt(0), recSiz(recSiz_), baseSiz(baseSiz_)
{
    // A step smaller than one record would grow by less than an append needs.
    if (recSiz >= baseSiz) {
        const uint64_t twice = 2ull * recSiz;
        baseSiz = twice > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(twice);
    }
}

CfreeMemoryRandomAccess::~CfreeMemoryRandomAccess() { llFree(area); }

void* CfreeMemoryRandomAccess::app(int16_t n)
{
    if (baseSiz == 0) {
        stopKey("CfreeMemoryRandomAccess baseSize error");
        std::exit(1);   // a zero step can never make room; a constructor argument is wrong
    }
    if (n < 0)
        return nullptr;   // a negative count would shrink recCnt and clear backwards

    // Always keep one spare record behind the last one in use.
    const uint64_t need = (static_cast<uint64_t>(n) + recCnt + 1) * recSiz;
    if (areaSiz <= need) {
        // The step the user chose for its table, while the table is small; a
        // table of more than eight steps grows by an eighth of itself, so
        // that filling it takes time linear in its size, not its square.
        const uint64_t step = areaSiz / 8 > baseSiz ? areaSiz / 8 : baseSiz;
        uint64_t newSiz = static_cast<uint64_t>(areaSiz) + step;
        if (need > newSiz)
            newSiz = need;
        void* block = allocBlock(newSiz);
        if (block == nullptr) {
            stopKey("memory over in CfreeMemoryRandomAccess");
            return nullptr;
        }
        if (area != nullptr)
            std::memcpy(block, area, areaSiz);
        llFree(area);
        area = block;
        areaSiz = static_cast<uint32_t>(newSiz);
    }

    char* rec = static_cast<char*>(area) + static_cast<size_t>(recCnt) * recSiz;
    recCnt += static_cast<uint32_t>(n);
    std::memset(rec, 0, static_cast<size_t>(n) * recSiz);
    return rec;
}

void* CfreeMemoryRandomAccess::getAdr(int32_t i)
{
    // No check against recCnt: this is on the hook's per-key path.
    if (area == nullptr || i < 0)
        return nullptr;
    return static_cast<char*>(area) + static_cast<size_t>(i) * recSiz;
}

void CfreeMemoryRandomAccess::clear() { recCnt = 0; }

// ---------------------------------------------- CfreeMemoryAbsoluteAddress

CfreeMemoryAbsoluteAddress::CfreeMemoryAbsoluteAddress(uint32_t baseSiz)
    : head(nullptr), blockSiz(0)
{
    // Saturate rather than wrap: an oversized standard block simply fails.
    const uint64_t siz = static_cast<uint64_t>(baseSiz) + kLinkHeadSiz;
    blockSiz = siz > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(siz);
}

CfreeMemoryAbsoluteAddress::~CfreeMemoryAbsoluteAddress() { deleteMemory(head); }

void CfreeMemoryAbsoluteAddress::memoryAlloc()
{
    auto* block = static_cast<_freeMemoryLinkHead*>(allocBlock(blockSiz));
    if (block == nullptr) {
        head = nullptr;
        return;
    }
    block->siz = blockSiz;
    block->lftSiz = blockSiz - kLinkHeadSiz;
    block->next = nullptr;
    head = block;
    resetHints();
}

void CfreeMemoryAbsoluteAddress::resetHints()
{
    for (auto& h : fitFrom)
        h = nullptr;
    tail = head;
}

void CfreeMemoryAbsoluteAddress::memoryOver() { stopKey("memory over CfreeMemoryLink::"); }

void CfreeMemoryAbsoluteAddress::deleteMemory(_freeMemoryLinkHead* from)
{
    while (from != nullptr) {
        _freeMemoryLinkHead* next = from->next;
        llFree(from);
        from = next;
    }
}

void* CfreeMemoryAbsoluteAddress::create(uint32_t n)
{
    if (blockSiz == 0) {
        stopKey("CfreeMemoryLink baseSize error");
        std::exit(1);
    }
    if (head == nullptr) {
        memoryAlloc();
        if (head == nullptr) {
            memoryOver();
            return nullptr;
        }
    }

    // First fit, so the tail of an earlier block serves later small requests.
    const uint32_t hint = n < kFitHints ? n : kFitHints - 1;
    for (_freeMemoryLinkHead* b = fitFrom[hint] != nullptr ? fitFrom[hint] : head; b != nullptr; b = b->next) {
        if (b->lftSiz >= n) {
            if (n < kFitHints)
                fitFrom[n] = b;
            char* piece = dataOf(b) + (b->siz - b->lftSiz);
            b->lftSiz -= n;
            return piece;
        }
    }

    // A request larger than a standard block gets a block of exactly its size.
    uint64_t siz = static_cast<uint64_t>(n) + kLinkHeadSiz;
    if (siz < blockSiz)
        siz = blockSiz;
    auto* block = static_cast<_freeMemoryLinkHead*>(allocBlock(siz));
    if (block == nullptr) {
        memoryOver();
        return nullptr;
    }
    block->siz = static_cast<uint32_t>(siz);
    block->lftSiz = static_cast<uint32_t>(siz - kLinkHeadSiz - n);
    block->next = nullptr;
    tail->next = block;
    tail = block;
    // No block before it has n bytes left.
    if (n < kFitHints)
        fitFrom[n] = block;
    return dataOf(block) + kLinkHeadSiz;
}

char* CfreeMemoryAbsoluteAddress::appStr(const char* s)
{
    // A null string is stored as an empty one in a piece of two bytes.
    const size_t len = (s != nullptr) ? std::strlen(s) : 1;
    if (len >= UINT32_MAX) {
        memoryOver();
        return nullptr;
    }
    char* piece = static_cast<char*>(create(static_cast<uint32_t>(len + 1)));
    if (piece == nullptr)
        return nullptr;
    if (s != nullptr)
        std::memcpy(piece, s, len + 1);
    else
        piece[0] = piece[1] = '\0';
    return piece;
}

void CfreeMemoryAbsoluteAddress::clear()
{
    if (head == nullptr)
        return;
    deleteMemory(head->next);
    head->next = nullptr;
    head->lftSiz = head->siz - kLinkHeadSiz;
    resetHints();
}

// ------------------------------------------------------- CsmallMemoryBase

CsmallMemoryBase::CsmallMemoryBase()
    : strPtr(nullptr), allocPtr(nullptr), fixPtr(nullptr), strSiz(0), fixSiz(0), bufSiz(0)
{
}

CsmallMemoryBase::~CsmallMemoryBase() { llFree(allocPtr); }

char* CsmallMemoryBase::strCp(const char* s)
{
    if (s == nullptr)
        return strCp(nullptr, 0);
    const size_t len = std::strlen(s);
    return strCp(s, len > INT32_MAX ? INT32_MAX : static_cast<int32_t>(len));
}

char* CsmallMemoryBase::strCp(const char* s, int32_t n)
{
    if (s == nullptr || n <= 0) {
        strSiz = 0;
        strPtr[0] = '\0';
        return strPtr;
    }
    memMove(s, n);
    if (strSiz == n)   // else no room could be made and the text is empty
        strPtr[n] = '\0';
    return strPtr;
}

char* CsmallMemoryBase::memMove(const char* src, int32_t n)
{
    if (src == nullptr || n <= 0) {
        strSiz = 0;
        return strPtr;
    }
    strSiz = n;
    // One byte beyond the text and its terminator is demanded.
    if (static_cast<int64_t>(n) + 1 < bufSiz) {
        std::memmove(strPtr, src, static_cast<size_t>(n));   // src may lie in our own text
        return strPtr;
    }

    char* block = static_cast<char*>(llAlloc(static_cast<size_t>(n) + 2));
    if (block == nullptr) {
        // No failure report for a buffer: it is left holding the empty text
        // rather than a stale one or a copy that overruns its area.
        strSiz = 0;
        strPtr[0] = '\0';
        return strPtr;
    }
    std::memcpy(block, src, static_cast<size_t>(n));   // read before the old block goes
    llFree(allocPtr);
    allocPtr = block;
    strPtr = block;
    bufSiz = n;
    return strPtr;
}

void CsmallMemoryBase::clear()
{
    llFree(allocPtr);
    allocPtr = nullptr;
    bufSiz = fixSiz;
    strPtr = fixPtr;
    strSiz = 0;
    if (strPtr != nullptr)
        strPtr[0] = '\0';
}

CsmallMemory256::CsmallMemory256()
{
    fixPtr = fixArea;
    fixSiz = static_cast<int32_t>(sizeof fixArea);
    bufSiz = fixSiz;
    strPtr = fixArea;
    fixArea[0] = '\0';
}

// ------------------------------------------------------------ CstringTable

namespace {
constexpr int32_t kFirstDatSiz = 1024;
constexpr int32_t kFirstTblSiz = 20;
constexpr int64_t kSpareBytes = 32;   // room kept free behind the last slot
}  // namespace

CstringTable::CstringTable()
    : cnt(0), dat(nullptr), datPtr(nullptr), datSiz(0), lftSiz(0), tblSiz(0), tbl(nullptr)
{
    // A failed first area leaves a size of 0; the first app then grows it.
    dat = static_cast<char*>(allocBlock(kFirstDatSiz));
    if (dat != nullptr)
        datSiz = kFirstDatSiz;
    tbl = static_cast<_stringTableEntry*>(allocBlock(uint64_t{kFirstTblSiz} * sizeof(_stringTableEntry)));
    if (tbl != nullptr)
        tblSiz = kFirstTblSiz;
    if (dat == nullptr || tbl == nullptr)
        memoryOver();
    clear();
}

CstringTable::~CstringTable()
{
    llFree(dat);
    llFree(tbl);
}

void CstringTable::clear()
{
    datPtr = dat;
    lftSiz = datSiz;
    cnt = 0;
    if (tbl != nullptr)
        std::memset(tbl, 0, static_cast<size_t>(tblSiz) * sizeof(_stringTableEntry));
}

void CstringTable::app(const char* s)
{
    if (s == nullptr)
        s = "";
    const uint64_t len = std::strlen(s);
    // Room for the string, its terminator and up to 3 further bytes.
    const uint64_t slot = (len + 4) / 4 * 4;
    if (slot + kSpareBytes > kMaxBlock) {   // could never fit one area
        memoryOver();
        return;
    }

    if (cnt >= tblSiz) {
        extendTblSiz(1);
        if (cnt >= tblSiz)
            return;
    }
    if (static_cast<int64_t>(slot) + kSpareBytes >= lftSiz) {
        extendDatSiz(static_cast<int32_t>(slot + kSpareBytes));
        if (static_cast<int64_t>(slot) + kSpareBytes >= lftSiz)
            return;
    }

    _stringTableEntry& e = tbl[cnt];
    e.str = datPtr;
    e.slotSiz = static_cast<uint32_t>(slot);
    std::memcpy(datPtr, s, static_cast<size_t>(len) + 1);
    std::memset(datPtr + len + 1, 0, static_cast<size_t>(slot - len - 1));   // padding has no meaning; keep it defined
    datPtr += slot;
    lftSiz -= static_cast<int32_t>(slot);
    ++cnt;
}

char* CstringTable::getStr(int16_t i)
{
    if (i < 0 || i >= cnt)
        return nullptr;
    return tbl[i].str;
}

void CstringTable::extendTblSiz(int32_t n)
{
    const int64_t step = (n <= 10) ? 10 : n;
    const int64_t newCnt = static_cast<int64_t>(tblSiz) + step;
    auto* newTbl = static_cast<_stringTableEntry*>(
        allocBlock(static_cast<uint64_t>(newCnt) * sizeof(_stringTableEntry)));
    if (newTbl == nullptr) {
        memoryOver();
        return;
    }
    std::memset(newTbl, 0, static_cast<size_t>(newCnt) * sizeof(_stringTableEntry));
    if (tbl != nullptr)
        std::memcpy(newTbl, tbl, static_cast<size_t>(tblSiz) * sizeof(_stringTableEntry));
    llFree(tbl);
    tbl = newTbl;
    tblSiz = static_cast<int32_t>(newCnt);
}

void CstringTable::extendDatSiz(int32_t n)
{
    const int64_t step = (n <= 256) ? 256 : n;
    const int64_t newSiz = static_cast<int64_t>(datSiz) + step;
    char* newDat = static_cast<char*>(allocBlock(static_cast<uint64_t>(newSiz)));
    if (newDat == nullptr) {
        memoryOver();
        return;
    }
    // Copy and compact in one pass; every entry learns its new place.
    char* p = newDat;
    for (int32_t i = 0; i < cnt; ++i) {
        std::memcpy(p, tbl[i].str, tbl[i].slotSiz);
        tbl[i].str = p;
        p += tbl[i].slotSiz;
    }
    datPtr = p;
    lftSiz = static_cast<int32_t>(newSiz - (p - newDat));
    llFree(dat);
    dat = newDat;
    datSiz = static_cast<int32_t>(newSiz);
}

void CstringTable::memoryOver() { stopKey("memory over CfreeMemoryLink::"); }
