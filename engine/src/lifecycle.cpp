// Start and end of the engine, the load list of definition files and the
// engine's keys in the settings file.
#include <cstdio>
#include <cstring>

#include "engine.h"
#include "stores.h"
#include "locallib/lfile.h"

int16_t hookStartFlg = 0;
char hostDir[HOSTDIR_SIZ];
HHOOK hookKeyHdl = 0;
HHOOK hookCbtHdl = 0;
FARPROC enumChildProcInstance = nullptr;
CstringTable* ldDefLs = nullptr;

namespace {

constexpr int LOADDEF_STALE_KEYS = 100;   // numbers after the list deleted at the end
constexpr int INI_KEY_SIZ = 40;
constexpr int MODULE_NAME_SIZ = 300;
constexpr DWORD IMESTRUCT_SIZ = 22;

using namespace swivellb_txt;

// A block of shareable global memory, locked for the engine's life.
void allocShared(DWORD bytes, HGLOBAL* hdl, void** ptr)
{
    *hdl = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, bytes);
    *ptr = *hdl != 0 ? GlobalLock(*hdl) : nullptr;
    if (*ptr == nullptr) {
        if (*hdl != 0)
            GlobalFree(*hdl);
        *hdl = 0;
        errMsgBox(TXT_GLOBALALLOC_ERROR);
    }
}

void freeShared(HGLOBAL* hdl)
{
    if (*hdl != 0) {
        GlobalUnlock(*hdl);
        GlobalFree(*hdl);
    }
    *hdl = 0;
}

int32_t ldDefHighest = -1;   // the highest load-list number the settings held

}  // namespace

void readLdDefLs()
{
    char ini[HOSTDIR_SIZ];
    const UINT n = GetWindowsDirectory(ini, sizeof ini - 16);
    std::snprintf(ini + (n < sizeof ini - 16 ? n : 0), 16, "\\%s", TXT_INI_FILE);
    ldDefHighest = readLdDefLsFrom(ini, ldDefLs);
    uniqueLdDefLs(ldDefLs);
}

namespace {

void writeSettings()
{
    char key[INI_KEY_SIZ];
    char value[16];
    const int cnt = ldDefLs != nullptr ? ldDefLs->cnt : 0;
    for (int i = 0; i < cnt; ++i) {
        const char* path = ldDefLs->getStr(static_cast<int16_t>(i));
        std::snprintf(key, sizeof key, TXT_INI_LOADDEF, i);
        WritePrivateProfileString(TXT_INI_SECTION, key, path != nullptr ? path : "", TXT_INI_FILE);
    }
    // Entries of a longer earlier list must not come back at the next start,
    // nor those the list was closed up from.
    const int last = ldDefHighest + 1 > cnt + LOADDEF_STALE_KEYS ? ldDefHighest + 1
                                                                 : cnt + LOADDEF_STALE_KEYS;
    for (int i = cnt; i < last; ++i) {
        std::snprintf(key, sizeof key, TXT_INI_LOADDEF, i);
        WritePrivateProfileString(TXT_INI_SECTION, key, nullptr, TXT_INI_FILE);
    }
    for (int n = 0; n < 256; ++n) {
        std::snprintf(key, sizeof key, TXT_INI_VKTOOEM, n);
        std::snprintf(value, sizeof value, "%d", VkToOem[n]);
        WritePrivateProfileString(TXT_INI_SECTION, key, value, TXT_INI_FILE);
    }
}

}  // namespace

extern "C" void startSwivelKeyHook(HWND hostWnd, HINSTANCE hostInst)
{
    if (hookStartFlg == 1)
        return;
    useEngineAllocator();
    moniterWnd = hostWnd;

    WINNLSEnableIME(0, FALSE);

    enumChildProcInstance = MakeProcInstance(reinterpret_cast<FARPROC>(ENUMCHILDPROC), hostInst);
    if (enumChildProcInstance == nullptr)
        errMsgBox(TXT_ENUMCHILD_ERROR);
    timerProcInstance = MakeProcInstance(reinterpret_cast<FARPROC>(TIMERPROC), hostInst);
    // The queue hands keys that waited for their turn back to the hook.
    typedKeyProc = typedKeyTurn;

    char module[MODULE_NAME_SIZ];
    module[0] = '\0';
    GetModuleFileName(hostInst, module, sizeof module);
    module[sizeof module - 1] = '\0';
    {
        CsmallMemory256 dir;
        cutBtmOfFil(dir, module);
        std::snprintf(hostDir, sizeof hostDir, "%s", dir.strPtr != nullptr ? dir.strPtr : "");
    }

    moniterBuf[0] = '\0';

    void* p = nullptr;
    allocShared(IMESTRUCT_SIZ, &imeHdl, &p);
    imePtr = static_cast<IMESTRUCT*>(p);
    allocShared(IMESTR_SIZ, &imeStrHdl, &p);
    imeStrPtr = static_cast<char*>(p);
    allocShared(IMESTR_SIZ, &imeStr2Hdl, &p);
    imeStr2Ptr = static_cast<char*>(p);

    makeEngineStores();
    readLdDefLs();
    if (ldDefLs->cnt == 0) {
        char path[HOSTDIR_SIZ + 16];
        std::snprintf(path, sizeof path, "%s%s", hostDir, TXT_DEFAULT_DEF);
        ldDefLs->app(path);
    }

    setDefineFile();

    clearOutput();
    noSleepCnt = 0;
    cutRepeatFlg = 0;
    altSleepFlg = 0;
    lastVk = 0;
    lastShiftFlg = 0;
    shiftFlg = 0;
    keyCnt = 0;
    upSrcVk = 0;
    upDstVk = 0;
    lastHwnd = 0;
    lastTime = 0;
    lastMsg = 0;
    repeatCnt = 0;
    repeatStop = 0;
    imeOffFlg = 0;
    resetHeldModifiers();

    char key[INI_KEY_SIZ];
    std::memset(VkToOem, 0, sizeof VkToOem);
    for (int n = 0; n < 256; ++n) {
        std::snprintf(key, sizeof key, TXT_INI_VKTOOEM, n);
        VkToOem[n] = static_cast<uint8_t>(GetPrivateProfileInt(TXT_INI_SECTION, key, 0, TXT_INI_FILE) & 0xFF);
    }

    initWinHashTable();

    hookStartFlg = 1;
    globalTimerId = 0;

    hookKeyHdl = SetWindowsHookEx(WH_GETMESSAGE, HOOKKEYPROC, hostInst, 0);
    hookCbtHdl = SetWindowsHookEx(WH_CBT, HOOKCBTPROC, hostInst, 0);

    WINNLSEnableIME(0, TRUE);
}

extern "C" void endSwivelKeyHook()
{
    if (hookStartFlg == 0)
        return;
    hookStartFlg = 0;

    // A pause still running would resume posting from freed state.
    if (globalTimerId != 0) {
        KillTimer(0, globalTimerId);
        globalTimerId = 0;
    }
    clearOutput();
    keyCnt = 0;

    writeSettings();

    imePtr = nullptr;
    freeShared(&imeHdl);
    imeStrPtr = nullptr;
    freeShared(&imeStrHdl);
    imeStr2Ptr = nullptr;
    freeShared(&imeStr2Hdl);

    if (hookKeyHdl != 0)
        UnhookWindowsHookEx(hookKeyHdl);
    if (hookCbtHdl != 0)
        UnhookWindowsHookEx(hookCbtHdl);
    hookKeyHdl = 0;
    hookCbtHdl = 0;

    if (enumChildProcInstance != nullptr)
        FreeProcInstance(enumChildProcInstance);
    if (timerProcInstance != nullptr)
        FreeProcInstance(timerProcInstance);
    enumChildProcInstance = nullptr;
    timerProcInstance = nullptr;
    typedKeyProc = nullptr;

    freeEngineStores();
}

extern "C" int16_t appLdDefLsAndOpen(const char* path)
{
    if (ldDefLs == nullptr || path == nullptr)
        return 0;
    for (int i = 0; i < ldDefLs->cnt; ++i) {
        const char* s = ldDefLs->getStr(static_cast<int16_t>(i));
        if (s != nullptr && strCmpISJis(s, path) == 0) {
            setDefineFile();
            return 0;
        }
    }
    ldDefLs->app(path);
    const boxRun boxes;
    mkCharKeyTbl();
    // The pool grows as the file fills it; when it cannot, loading stops
    // (the message is shown once) and what was loaded stays usable in the
    // pool kept.
    if (memOver(setDefineFileSub(path)) != 0)
        setAdrOnCnvKeyTblDirArea();
    else
        mkCnvKeyIdx();
    return 0;
}

extern "C" int16_t clearAppLdDefLs()
{
    if (ldDefLs != nullptr)
        ldDefLs->clear();
    return 0;
}

extern "C" int16_t getLdDefLsStr(char* buf)
{
    if (buf == nullptr)
        return 0;
    // The host's buffer holds LDDEFLS_BUFSIZ bytes: only paths that fit whole,
    // with their zero and the final one, are written, in list order.
    int pos = 0;
    const int cnt = ldDefLs != nullptr ? ldDefLs->cnt : 0;
    for (int i = 0; i < cnt; ++i) {
        const char* s = ldDefLs->getStr(static_cast<int16_t>(i));
        if (s == nullptr)
            continue;
        const size_t len = std::strlen(s);
        if (static_cast<size_t>(pos) + len + 2 > static_cast<size_t>(LDDEFLS_BUFSIZ))
            break;
        std::memcpy(buf + pos, s, len + 1);
        pos += static_cast<int>(len) + 1;
    }
    buf[pos] = '\0';
    return 0;
}
