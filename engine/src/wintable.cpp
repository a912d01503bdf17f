// Which key set a window uses: each window is resolved once, through its
// program's module file name, and kept in a small hash table keyed by window
// handle. The table forgets windows as they are destroyed (CBT hook) and is
// emptied whenever the tables or the active flags change.
#include <cstring>

#include "lifecycle.h"
#include "swivellb_txt/texts.h"
#include "tables.h"
#include "wintable.h"
#include "locallib/kanji.h"
#include "locallib/lfile.h"

_winHashEntry winHashTable[WINHASH_SIZ];
uint16_t msWordType = 0;

namespace {

constexpr int MODULE_NAME_SIZ = 300;
constexpr int CLASS_NAME_SIZ = 200;
constexpr int MAX_PARENT_CLIMB = 256;   // windows never nest this deep

// Answer for a window when no directory exists at all (engine not started).
_convertKeyTableDirectry noTables = {nullptr, nullptr, nullptr, nullptr, -1, nullptr, 0, 0};

inline int homeSlot(HWND h) { return ((h >> 8) + (h & 0xFF)) & 0x1FF; }
inline int nextSlot(int s) { return s < WINHASH_SIZ - 1 ? s + 1 : 0; }

inline char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

_convertKeyTableDirectry* dirRecord(int16_t dirNo)
{
    if (cnvKeyTblDirArea == nullptr || cnvKeyTblDirArea->recCnt == 0)
        return &noTables;
    if (dirNo < 0 || static_cast<uint32_t>(dirNo) >= cnvKeyTblDirArea->recCnt)
        dirNo = 0;
    return cnvKeyTblDirArea->getAdr(dirNo);
}

// Index of the first active key set meant for the program, 0 when none.
int16_t findActiveDir(const char* exeFil)
{
    if (cnvKeyTblDirArea == nullptr)
        return 0;
    const uint32_t cnt = cnvKeyTblDirArea->recCnt;
    for (uint32_t i = 0; i < cnt && i <= INT16_MAX; ++i) {
        const _convertKeyTableDirectry* d = cnvKeyTblDirArea->getAdr(static_cast<long>(i));
        if (d == nullptr || d->status == 0 || d->exeNam == nullptr)
            continue;
        if (strCmpISJis(d->exeNam, exeFil) == 0)
            return static_cast<int16_t>(i);
    }
    return 0;
}

void fillEntry(_winHashEntry& e, HWND hwnd)
{
    char module[MODULE_NAME_SIZ];
    module[0] = '\0';
    GetModuleFileName(GetWindowWord(hwnd, GWW_HINSTANCE), module, sizeof module);
    module[sizeof module - 1] = '\0';
    CsmallMemory256 fil;
    getBtmOfFil(fil, module);
    const char* name = fil.strPtr != nullptr ? fil.strPtr : "";

    e.hWnd = hwnd;
    e.wordType = strCmpISJis(name, swivellb_txt::TXT_WINWORD) == 0 ? getMsWordType(hwnd) : 0;
    e.dirNo = findActiveDir(name);
}

}  // namespace

int16_t strCmpISJis(const char* a, const char* b)
{
    // Letters are folded, but the second byte of a double-byte character is
    // compared as it is: it may fall in the range of the ASCII letters.
    for (;;) {
        const auto ca = static_cast<unsigned char>(*a);
        const auto cb = static_cast<unsigned char>(*b);
        if (ca != 0 && isKanjiSJis(ca) && a[1] != '\0') {
            const auto ta = static_cast<unsigned char>(a[1]);
            const auto tb = static_cast<unsigned char>(b[1]);
            if (ca != cb)
                return ca < cb ? -1 : 1;
            if (ta != tb)
                return ta < tb ? -1 : 1;
            a += 2;
            b += 2;
            continue;
        }
        const char la = lowerAscii(*a);
        const char lb = lowerAscii(*b);
        if (la != lb)
            return static_cast<unsigned char>(la) < static_cast<unsigned char>(lb) ? -1 : 1;
        if (la == '\0')
            return 0;
        ++a;
        ++b;
    }
}

extern "C" int16_t initWinHashTable()
{
    for (auto& e : winHashTable) {
        e.hWnd = 0;
        e.dirNo = WINHASH_EMPTY;
        e.wordType = 0;
    }
    return 0;
}

_convertKeyTableDirectry* schCnvKeyTbl(HWND hwnd)
{
    // No window: nothing to resolve, the keys pass.
    if (hwnd == 0)
        return dirRecord(0);

    const int home = homeSlot(hwnd);
    int s = home;
    for (int n = 0; n < WINHASH_SIZ; ++n, s = nextSlot(s)) {
        const _winHashEntry& e = winHashTable[s];
        if (e.dirNo == WINHASH_EMPTY)
            break;
        if (e.hWnd == hwnd && e.dirNo >= 0)
            return dirRecord(e.dirNo);
    }

    // Not known yet: store it in the first free entry of its chain; a full
    // table is emptied and refilled.
    for (int round = 0; round < 2; ++round) {
        s = home;
        for (int n = 0; n < WINHASH_SIZ; ++n, s = nextSlot(s)) {
            _winHashEntry& e = winHashTable[s];
            if (e.dirNo == WINHASH_EMPTY || e.dirNo == WINHASH_DELETED) {
                fillEntry(e, hwnd);
                return dirRecord(e.dirNo);
            }
        }
        initWinHashTable();
    }
    return dirRecord(0);
}

void delCnvKeyTbl(HWND hwnd)
{
    if (hwnd == 0)
        return;
    int s = homeSlot(hwnd);
    for (int n = 0; n < WINHASH_SIZ; ++n, s = nextSlot(s)) {
        _winHashEntry& e = winHashTable[s];
        if (e.dirNo == WINHASH_EMPTY)
            return;
        if (e.hWnd == hwnd) {
            e.hWnd = 0;
            e.dirNo = WINHASH_DELETED;
            e.wordType = 0;
            return;
        }
    }
}

uint16_t getWinWordType(HWND hwnd)
{
    if (hwnd == 0)
        return 0;
    int s = homeSlot(hwnd);
    for (int n = 0; n < WINHASH_SIZ; ++n, s = nextSlot(s)) {
        const _winHashEntry& e = winHashTable[s];
        if (e.dirNo == WINHASH_EMPTY)
            return 0;
        if (e.hWnd == hwnd && e.dirNo >= 0)
            return e.wordType;
    }
    return 0;
}

uint16_t getMsWordType(HWND hwnd)
{
    HWND top = hwnd;
    for (int i = 0; i < MAX_PARENT_CLIMB; ++i) {
        const HWND parent = GetParent(top);
        if (parent == 0)
            break;
        top = parent;
    }

    char cls[CLASS_NAME_SIZ];
    cls[0] = '\0';
    GetClassName(top, cls, sizeof cls);
    cls[sizeof cls - 1] = '\0';
    if (std::strstr(cls, swivellb_txt::TXT_WORD5) != nullptr)
        return 5;

    msWordType = 7;
    FARPROC proc = MakeProcInstance(reinterpret_cast<FARPROC>(GETMSWORDTYPENUMWINDOWSPROC),
                                    GetWindowWord(top, GWW_HINSTANCE));
    if (proc != nullptr) {
        EnumChildWindows(top, reinterpret_cast<WNDENUMPROC>(proc), 0);
        FreeProcInstance(proc);
    }
    return msWordType;
}

BOOL GETMSWORDTYPENUMWINDOWSPROC(HWND hwnd, LPARAM)
{
    char cls[CLASS_NAME_SIZ];
    cls[0] = '\0';
    GetClassName(hwnd, cls, sizeof cls);
    cls[sizeof cls - 1] = '\0';
    if (std::strstr(cls, swivellb_txt::TXT_WORD5) != nullptr) {
        msWordType = 5;
        return 0;
    }
    return 1;
}

extern "C" LRESULT HOOKCBTPROC(int code, WPARAM wParam, LPARAM lParam)
{
    // The platform destroys the children with their parent without telling
    // the hook, so they are forgotten here as well.
    if (code == HCBT_DESTROYWND) {
        delCnvKeyTbl(wParam);
        if (enumChildProcInstance != nullptr)
            EnumChildWindows(wParam, reinterpret_cast<WNDENUMPROC>(enumChildProcInstance), 0);
    }
    return CallNextHookEx(hookCbtHdl, code, wParam, lParam);
}

extern "C" BOOL ENUMCHILDPROC(HWND hwnd, LPARAM)
{
    delCnvKeyTbl(hwnd);
    return 1;
}
