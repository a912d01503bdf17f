// The message hook on arbitrary message streams with arbitrary key sets:
// whatever the rules and the messages, nothing may crash or touch memory
// outside the engine's buffers (run under AddressSanitizer).
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine.h"
#include "fuzzdesk.h"
#include "platform/driver.h"
#include "stores.h"
#include "testsupport/fuzzinput.h"
#include "testsupport/tempdesk.h"

namespace {

std::string root;

using reader = testsupport::fuzzInput;

constexpr HWND hwnds[] = {0x0101, 0x0210, 0x1002, 0x00FF, 0x7F01, 0xFEFF, 0x0000, 0x0302};

void stopEngine()
{
    if (globalTimerId != 0)
        KillTimer(0, globalTimerId);
    globalTimerId = 0;
    postMsgBufCnt = postMsgBufPtr = 0;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    root = fuzzdesk::engineDesktop("swivel-fuzz-hook");

    imeHdl = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, sizeof(IMESTRUCT));
    imePtr = static_cast<IMESTRUCT*>(GlobalLock(imeHdl));
    imeStrHdl = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, IMESTR_SIZ);
    imeStrPtr = static_cast<char*>(GlobalLock(imeStrHdl));
    timerProcInstance = MakeProcInstance(reinterpret_cast<FARPROC>(TIMERPROC), 0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    reader in{data, size};

    // Engine state as a start leaves it.
    stopEngine();
    keyCnt = 0;
    lastVk = lastShiftFlg = shiftFlg = upSrcVk = upDstVk = 0;
    lastHwnd = 0;
    lastTime = 0;
    repeatCnt = repeatStop = imeOffFlg = 0;
    noSleepCnt = cutRepeatFlg = altSleepFlg = 0;
    std::memset(VkToOem, 0, sizeof VkToOem);
    initWinHashTable();

    // The key set: up to 40 rules of up to 120 codes a side (longer than
    // keyBuf), codes of every kind.
    clearCnvKeyTbl();
    _convertKeyTableDirectry* d = cnvKeyTblDirArea->app();
    if (d == nullptr)
        return 0;
    d->filNam = d->exeNam = d->proNam = d->keysetNam = const_cast<char*>("FUZZ");
    d->elNo = 0;
    d->status = 1;
    const int rules = in.byte() % 41;
    const uint8_t flags = in.byte();
    for (int r = 0; r < rules && !in.empty(); ++r) {
        const int srcCnt = in.byte() % 121;
        const int dstCnt = in.byte() % 121;
        if (cnvKeyElCnt + srcCnt + dstCnt >= cnvKeyElMax)
            break;
        _convertKeyTableElement* e = convertKeyTableArea->app();
        if (e == nullptr)
            break;
        e->srcCnt = static_cast<int16_t>(srcCnt);
        e->src = cnvKeyElArea + cnvKeyElCnt;
        for (int i = 0; i < srcCnt; ++i) {
            // Mostly plain keys with modifiers, so that sequences do match.
            const uint8_t b = in.byte();
            cnvKeyElArea[cnvKeyElCnt++] = (b & 0x80) ? in.word() : static_cast<keyCd>(0x41 + b % 4);
        }
        e->dstCnt = static_cast<int16_t>(dstCnt);
        e->dst = cnvKeyElArea + cnvKeyElCnt;
        for (int i = 0; i < dstCnt; ++i)
            cnvKeyElArea[cnvKeyElCnt++] = in.word();
        ++d->elCnt;
    }
    setAdrOnCnvKeyTblDirArea();
    FARPROC savedTimer = timerProcInstance;
    if (flags & 1)
        timerProcInstance = nullptr;
    HGLOBAL savedIme = imeHdl, savedStr = imeStrHdl;
    if (flags & 2)
        imeHdl = 0;
    if (flags & 4)
        imeStrHdl = 0;
    IMESTRUCT* savedImePtr = imePtr;
    char* savedStrPtr = imeStrPtr;
    if (flags & 2)
        imePtr = nullptr;
    if (flags & 4)
        imeStrPtr = nullptr;

    // Windows: most use the key set, some none, with word types 0, 5 and 7.
    for (int i = 0; i < 6; ++i) {
        const HWND h = hwnds[i];
        const int s = ((h >> 8) + (h & 0xFF)) & 0x1FF;
        int slot = s;
        while (winHashTable[slot].dirNo != WINHASH_EMPTY)
            slot = (slot + 1) & 0x1FF;
        winHashTable[slot] = {h, static_cast<int16_t>(i == 5 ? 0 : 1),
                              static_cast<uint16_t>((flags >> 3 & 3) == 1 ? 5 : (flags >> 3 & 3) == 2 ? 7 : 0)};
    }

    static const UINT kinds[] = {WM_KEYDOWN, WM_KEYUP, WM_SYSKEYDOWN, WM_SYSKEYUP,
                                 WM_CHAR,    WM_PAINT, WM_IME_REPORT, WM_KEYDOWN};
    DWORD time = 1000;
    int steps = 0;
    while (!in.empty() && steps++ < 2000) {
        const uint8_t op = in.byte();
        switch (op >> 5) {
        case 0:   // the pause timer fires (or a stale one)
            TIMERPROC(0, WM_TIMER, (op & 1) ? globalTimerId : static_cast<UINT>(in.byte()), time);
            break;
        case 1:   // the editor empties the window table, or a window is destroyed
            if (op & 1)
                initWinHashTable();
            else
                HOOKCBTPROC(HCBT_DESTROYWND, hwnds[in.byte() % 8], 0);
            break;
        case 2: {   // modifier keys held or not
            fuzzdesk::holdModifiers(op);
            break;
        }
        default: {   // a message through the hook
            MSG m{};
            m.hwnd = hwnds[op & 7];
            m.message = kinds[(op >> 3) & 7];
            const uint8_t b = in.byte();
            m.wParam = (b & 0x80) ? in.word() : static_cast<WPARAM>(0x41 + b % 4);
            const uint8_t scanSel = in.byte();
            const uint8_t scan = scanSel < 0x20 ? 0 : scanSel < 0x28 ? 1 : scanSel;
            const bool up = m.message == WM_KEYUP || m.message == WM_SYSKEYUP;
            m.lParam = static_cast<LPARAM>((up ? 0xC0000001u : 1u) | (uint32_t{scan} << 16));
            if ((in.byte() & 3) != 0)
                time += 10;   // else the same message seen again
            m.time = time;
            moniterFlg = static_cast<int16_t>(op & 0x40 ? 0 : (b & 1));
            HOOKKEYPROC(HC_ACTION, 0, reinterpret_cast<LPARAM>(&m));
            break;
        }
        }
        if (keyCnt > KEYBUF_SIZ || postMsgBufCnt > POSTMSGBUF_SIZ)
            std::abort();
    }

    moniterFlg = 0;
    stopEngine();
    timerProcInstance = savedTimer;
    imeHdl = savedIme;
    imeStrHdl = savedStr;
    imePtr = savedImePtr;
    imeStrPtr = savedStrPtr;
    return 0;
}
