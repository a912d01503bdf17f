// The output message queue: what a conversion or a replay makes the target
// program receive, one message at a time. The hook lets the first entry take
// the place of the message it is handling; every posted key message, when it
// comes back through the hook, releases the next one; a pause entry stops the
// posting and starts a one-shot timer whose callback resumes it.
#include <cstring>

#include "engine.h"

_messageBuffer postMsgBuf[POSTMSGBUF_SIZ];
uint16_t postMsgBufCnt = 0;
uint16_t postMsgBufPtr = 0;
uint16_t noSleepCnt = 0;
uint16_t cutRepeatFlg = 0;
uint16_t altSleepFlg = 0;
uint16_t globalTimerId = 0;
HWND timerHwnd = 0;
FARPROC timerProcInstance = nullptr;
typedKeyProcType typedKeyProc = nullptr;
HGLOBAL imeStrHdl = 0;
char* imeStrPtr = nullptr;
HGLOBAL imeStr2Hdl = 0;
char* imeStr2Ptr = nullptr;

namespace {

constexpr uint16_t SLEEP_TENTH = KEYCD_SLEEP | 1;   // the automatic 0.1 s pause
constexpr int FLOOD_RUN = 15;                       // equal entries that make a flood
constexpr uint16_t NOSLEEP_MAX = 10;                // entries between automatic pauses

inline LPARAM keyLParam(uint32_t v) { return static_cast<LPARAM>(v); }

void store(_messageBuffer* buf, uint16_t* cnt, HWND hwnd, uint16_t message, uint16_t wParam,
           LPARAM lParam, uint32_t strLen)
{
    _messageBuffer& e = buf[*cnt];
    e.hwnd = hwnd;
    e.message = message;
    e.wParam = wParam;
    e.lParam = lParam;
    e.strLen = strLen;
    ++*cnt;
}

// An input-method string may only be read from the code pool as it is now: a
// reload that replaced the pool leaves the queued address pointing elsewhere.
bool codesInPool(const keyCd* p, uint32_t n)
{
    if (codesKept(p, n))
        return true;
    if (cnvKeyElArea == nullptr || p == nullptr)
        return false;
    const keyCd* end = cnvKeyElArea + cnvKeyElMax + 4;
    return p >= cnvKeyElArea && p <= end && n <= static_cast<uint32_t>(end - p);
}

uint16_t imeStrTurn = 0;   // which string block the next string goes to

}  // namespace

bool floodCut(_messageBuffer* buf, uint16_t* cnt, HWND hwnd, uint16_t message, uint16_t wParam,
              LPARAM lParam)
{
    if (*cnt <= FLOOD_RUN)
        return false;
    int same = 0;
    for (int i = *cnt - 1; i >= 0; --i) {
        const _messageBuffer& e = buf[i];
        if (e.wParam & KEYCD_SLEEP)
            continue;
        if (e.hwnd != hwnd || e.message != message)
            break;
        if (e.wParam == wParam || e.lParam == lParam) {
            if (++same == FLOOD_RUN) {
                *cnt = static_cast<uint16_t>(*cnt - FLOOD_RUN);
                return true;
            }
        }
    }
    return false;
}

bool isEngineString(LPARAM lParam)
{
    const auto h = static_cast<HGLOBAL>(static_cast<uint32_t>(lParam) & 0xFFFF);
    return h != 0 && (h == imeStrHdl || h == imeStr2Hdl);
}

void startPauseTimer(const _messageBuffer* pause)
{
    const uint16_t len = pause->wParam & 0xFF;
    if (timerProcInstance != nullptr && len != 0 && globalTimerId == 0) {
        globalTimerId = SetTimer(0, 0, static_cast<UINT>(len * 100),
                                 reinterpret_cast<TIMERFUNC>(timerProcInstance));
        // The timer lives in this program; its window tells the hook whether
        // the program, and so the timer, still exists.
        timerHwnd = pause->hwnd;
    }
}

void appMsgBuf(_messageBuffer* buf, uint16_t* cnt, int16_t max, uint16_t* noSleep, HWND hwnd,
               uint16_t message, uint16_t wParam, LPARAM lParam, uint32_t strLen)
{
    if (*cnt == 0)
        cutRepeatFlg = 0;

    // Flood guard: a key held down while the output waits piles up equal
    // entries at the end; 15 of them and the new one are cut at once.
    if (floodCut(buf, cnt, hwnd, message, wParam, lParam)) {
        cutRepeatFlg = 1;
        return;
    }

    if (max <= 0 || *cnt >= max)
        return;
    if (*cnt == 0)
        *noSleep = 0;

    // Automatic pause after every run of 11 entries. With only the last slot
    // free the entry itself is kept: the pause only paces the output, the
    // entry is part of it.
    if (*noSleep > NOSLEEP_MAX && cutRepeatFlg == 0 && *cnt + 1 < max) {
        store(buf, cnt, hwnd, message, SLEEP_TENTH, lParam, strLen);
        *noSleep = 0;
    }

    store(buf, cnt, hwnd, message, wParam, lParam, strLen);
    if ((wParam >> 8) == (KEYCD_SLEEP >> 8))
        *noSleep = 0;
    ++*noSleep;
}

void normalKeydown(_messageBuffer* buf, uint16_t* cnt, int16_t max, uint16_t* noSleep, HWND hwnd,
                   uint16_t vk, uint16_t shift)
{
    const bool alt = (shift & 1) != 0;
    uint16_t message = WM_KEYDOWN;
    uint32_t lParam = 1;
    if (alt) {
        message = WM_SYSKEYDOWN;
        lParam = (vk == VK_MENU) ? 1 : 0x20000001;
    }
    appMsgBuf(buf, cnt, max, noSleep, hwnd, message, vk, keyLParam(lParam), 0);
    // A program needs a moment after an Alt chord (its menu opens), and so
    // does the press after it.
    if (message == WM_SYSKEYDOWN && vk != VK_MENU)
        appMsgBuf(buf, cnt, max, noSleep, hwnd, WM_SYSKEYDOWN, SLEEP_TENTH, 0, 0);
    if (altSleepFlg) {
        appMsgBuf(buf, cnt, max, noSleep, hwnd, message, SLEEP_TENTH, 0, 0);
        altSleepFlg = 0;
    }
    altSleepFlg = alt ? 1 : 0;
}

void normalKeyup(_messageBuffer* buf, uint16_t* cnt, int16_t max, uint16_t* noSleep, HWND hwnd,
                 uint16_t vk)
{
    appMsgBuf(buf, cnt, max, noSleep, hwnd, WM_KEYUP, vk, keyLParam(0x80000001u), 0);
}

void shiftKeydown(_messageBuffer* buf, uint16_t* cnt, int16_t max, uint16_t* noSleep, HWND hwnd,
                  uint16_t shift)
{
    // Each modifier press twice, as the keyboard driver reports a held key.
    for (int i = 0; i < 2 && (shift & 2); ++i)
        appMsgBuf(buf, cnt, max, noSleep, hwnd, WM_KEYDOWN, VK_SHIFT, 1, 0);
    for (int i = 0; i < 2 && (shift & 4); ++i)
        appMsgBuf(buf, cnt, max, noSleep, hwnd, WM_KEYDOWN, VK_CONTROL, 1, 0);
    for (int i = 0; i < 2 && (shift & 1); ++i)
        appMsgBuf(buf, cnt, max, noSleep, hwnd, WM_SYSKEYDOWN, VK_MENU, 1, 0);
}

void shiftKeyup(_messageBuffer* buf, uint16_t* cnt, int16_t max, uint16_t* noSleep, HWND hwnd,
                uint16_t shift)
{
    const LPARAM up = keyLParam(0x80000001u);
    for (int i = 0; i < 2 && (shift & 2); ++i)
        appMsgBuf(buf, cnt, max, noSleep, hwnd, WM_KEYUP, VK_SHIFT, up, 0);
    for (int i = 0; i < 2 && (shift & 4); ++i)
        appMsgBuf(buf, cnt, max, noSleep, hwnd, WM_KEYUP, VK_CONTROL, up, 0);
    for (int i = 0; i < 2 && (shift & 1); ++i)
        appMsgBuf(buf, cnt, max, noSleep, hwnd, WM_KEYUP, VK_MENU, up, 0);
}

void moveShiftkey(_messageBuffer* buf, uint16_t* cnt, int16_t max, uint16_t* noSleep, HWND hwnd,
                  uint16_t from, uint16_t to)
{
    const uint16_t release = from & ~to & 7;
    const uint16_t press = ~from & to & 7;
    shiftKeyup(buf, cnt, max, noSleep, hwnd, release);
    shiftKeydown(buf, cnt, max, noSleep, hwnd, press);
}

void postImeOn(_messageBuffer* buf, uint16_t* cnt, int16_t max, uint16_t* noSleep, HWND hwnd)
{
    appMsgBuf(buf, cnt, max, noSleep, hwnd, WM_KEYUP, KEYCD_IMEON, 0, 0);
}

int16_t postMsg(int16_t mode, _messageBuffer* entry, LPARAM* result)
{
    LPARAM lParam = entry->lParam;
    if (entry->message == WM_IME_REPORT && entry->wParam == IR_STRING) {
        // Without the string block (not allocated at start) there is nothing
        // the program could read: the string is not delivered.
        const auto* codes = reinterpret_cast<const keyCd*>(entry->lParam);
        // One byte beyond what the block holds tells whether its last byte
        // begins a character.
        uint32_t n = entry->strLen < IMESTR_SIZ ? entry->strLen : IMESTR_SIZ;
        // Only codes of the pool as it is now are read, and only whole
        // characters of them go into the block.
        if (!codesInPool(codes, n))
            return -1;
        n = sjisFit(codes, n, IMESTR_SIZ - 1);
        // The two blocks take turns, so a string is never rewritten while
        // its program may still be reading it.
        char* block = imeStrPtr;
        HGLOBAL hdl = imeStrHdl;
        if (block != nullptr && imeStrTurn != 0 && imeStr2Ptr != nullptr && imeStr2Hdl != 0) {
            block = imeStr2Ptr;
            hdl = imeStr2Hdl;
        }
        if (block == nullptr || hdl == 0)
            return -1;
        imeStrTurn ^= 1;
        for (uint32_t i = 0; i < n; ++i)
            block[i] = static_cast<char>(codes[i] & 0xFF);
        block[n] = '\0';
        lParam = static_cast<LPARAM>(hdl);
    }
    if (result != nullptr)
        *result = lParam;
    if (mode == 0 && !PostMessage(entry->hwnd, entry->message, entry->wParam, lParam))
        return -1;
    return 0;
}

void setPostMsg()
{
    for (;;) {
        fillMsgBuf();
        if (postMsgBufPtr >= postMsgBufCnt) {
            // Empty again: what a running pause lets be typed is appended
            // from entry 0 on, and posting must start there.
            postMsgBufCnt = 0;
            postMsgBufPtr = 0;
            if (outputPending())
                continue;
            outputDone();
            // The output is done: the next key typed meanwhile takes its turn.
            if (globalTimerId != 0 || typedKeyProc == nullptr)
                return;
            _messageBuffer e;
            if (!takeTypedKey(&e))
                return;
            typedKeyProc(e);
            continue;
        }
        _messageBuffer* e = &postMsgBuf[postMsgBufPtr];
        if (e->wParam & KEYCD_SLEEP) {
            startPauseTimer(e);
            ++postMsgBufPtr;
            if (globalTimerId != 0)
                return;
            continue;
        }
        const bool posted = postMsg(0, e, nullptr) == 0;
        ++postMsgBufPtr;
        if (posted) {
            // It comes back through the hook, a string as well, and releases
            // the next entry then.
            awaitHwnd = e->hwnd;
            return;
        }
        // Nothing comes back for a string that could not be delivered or a
        // message for a window that is gone: the next entry goes on at once.
        if (e->message == WM_IME_REPORT || !IsWindow(e->hwnd))
            continue;
        return;
    }
}

void dropPostedMsgBuf()
{
    // A new delivery starts at entry 0. Entries of an earlier output that
    // were already posted are removed first, so that none is delivered twice;
    // what is still waiting goes out first, then the new output.
    if (postMsgBufCnt == 0) {
        postMsgBufPtr = 0;
        return;
    }
    if (postMsgBufPtr == 0)
        return;
    if (postMsgBufPtr >= postMsgBufCnt) {
        postMsgBufCnt = 0;
        postMsgBufPtr = 0;
        return;
    }
    const uint16_t rest = static_cast<uint16_t>(postMsgBufCnt - postMsgBufPtr);
    std::memmove(postMsgBuf, postMsgBuf + postMsgBufPtr, rest * sizeof(_messageBuffer));
    postMsgBufCnt = rest;
    postMsgBufPtr = 0;
}

extern "C" void TIMERPROC(HWND, UINT, UINT idEvent, DWORD)
{
    if (idEvent != 0 && idEvent == globalTimerId) {
        KillTimer(0, idEvent);
        globalTimerId = 0;
        setPostMsg();
        return;
    }
    // Only the engine's pauses use this callback: a timer that is not the
    // running pause (one left from an engine that has ended) is stopped.
    KillTimer(0, idEvent);
}
