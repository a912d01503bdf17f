// The message hook: every key message any program takes from its queue passes
// here first. Typed keys are matched against the rules of the window's key
// set; a key that may start a rule is held back, a completed source is
// swallowed and its destination fed to the output queue, a held sequence that
// fits no rule is replayed. The messages the engine posted itself (scan code
// 0) move the program's keyboard state and release the next queued message.
#include <cstdio>
#include <cstring>

#include "hook.h"
#include "lifecycle.h"
#include "monitor.h"
#include "notation.h"
#include "outqueue.h"
#include "outsource.h"
#include "ruleindex.h"
#include "swivellb_txt/texts.h"
#include "typedkeys.h"
#include "wintable.h"
#include "locallib/lfile.h"

keyCd keyBuf[KEYBUF_SIZ];
uint16_t keyCnt = 0;
uint16_t shiftFlg = 0;
uint16_t lastVk = 0;
uint16_t lastShiftFlg = 0;
uint16_t upSrcVk = 0;
uint16_t upDstVk = 0;
HWND lastHwnd = 0;
uint32_t lastTime = 0;
uint16_t lastMsg = 0;
uint16_t repeatCnt = 0;
uint16_t repeatStop = 0;
uint16_t imeOffFlg = 0;
uint16_t heldShiftFlg = 0;
uint8_t VkToOem[256];
HGLOBAL imeHdl = 0;
IMESTRUCT* imePtr = nullptr;

namespace {

// The key of lastHwnd/lastTime/lastMsg. A message is the same one seen again
// only when its key is the same too: two keys can share a millisecond (a
// fast host keyboard, a replay), and the second is a key of its own.
uint16_t lastWParam = 0;

bool seenAgain(const MSG* m)
{
    return m->time == lastTime && m->hwnd == lastHwnd && m->message == lastMsg &&
           static_cast<uint16_t>(m->wParam) == lastWParam;
}

void noteSeen(const MSG* m)
{
    lastHwnd = m->hwnd;
    lastTime = m->time;
    lastMsg = m->message;
    lastWParam = static_cast<uint16_t>(m->wParam);
}


constexpr uint8_t SCAN_ESC = 1;
constexpr int16_t MATCH_PREFIX = -1;   // some source begins with the sequence
constexpr int16_t MATCH_NONE = -2;     // no source agrees with it
constexpr uint16_t REPEAT_MAX = 10;    // re-sightings swallowed after the first
constexpr int MODULE_NAME_SIZ = 150;
constexpr int NOTATION_SIZ = 32;

#define QUEUE postMsgBuf, &postMsgBufCnt, POSTMSGBUF_SIZ, &noSleepCnt

inline uint32_t lp32(LPARAM l) { return static_cast<uint32_t>(l); }
inline uint8_t scanOf(LPARAM l) { return static_cast<uint8_t>((lp32(l) >> 16) & 0xFF); }
inline LPARAM withScan(LPARAM l, uint8_t scan)
{
    return static_cast<LPARAM>((lp32(l) & 0xFF00FFFFu) | (static_cast<uint32_t>(scan) << 16));
}
inline bool isKeyDown(UINT m) { return m == WM_KEYDOWN || m == WM_SYSKEYDOWN; }
inline bool isKeyUp(UINT m) { return m == WM_KEYUP || m == WM_SYSKEYUP; }
inline bool isModifierVk(WPARAM vk) { return vk == VK_SHIFT || vk == VK_CONTROL || vk == VK_MENU; }

// Kinds of a key code, tested in this order.
inline bool isSleepCd(keyCd c) { return (c & KEYCD_SLEEP) != 0; }
inline bool isImeOnCd(keyCd c) { return !isSleepCd(c) && (c & KEYCD_IMEON) != 0; }
inline bool isChrCd(keyCd c) { return !isSleepCd(c) && !isImeOnCd(c) && (c & KEYCD_CHR) != 0; }

void moniterCodes(const keyCd* codes, int n)
{
    char sym[NOTATION_SIZ];
    for (int i = 0; i < n; ++i) {
        sym[0] = '\0';
        keySymStr(sym, codes[i]);
        sym[NOTATION_SIZ - 1] = '\0';
        moniterStr(sym);
    }
}

void moniterProgram(HWND hwnd)
{
    char module[MODULE_NAME_SIZ];
    module[0] = '\0';
    GetModuleFileName(GetWindowWord(hwnd, GWW_HINSTANCE), module, sizeof module);
    module[sizeof module - 1] = '\0';
    CsmallMemory256 fil;
    CsmallMemory256 dir;
    getBtmOfFil(fil, module);
    cutBtmOfFil(dir, module);
    char line[2 * MODULE_NAME_SIZ + 32];
    std::snprintf(line, sizeof line, swivellb_txt::TXT_MON_PROGRAM,
                  fil.strPtr != nullptr ? fil.strPtr : "", dir.strPtr != nullptr ? dir.strPtr : "");
    moniterLine(line);
}

uint16_t modifiersNow()
{
    BYTE state[256];
    GetKeyboardState(state);
    return static_cast<uint16_t>(((state[VK_SHIFT] & 0x80) ? 2 : 0) |
                                 ((state[VK_CONTROL] & 0x80) ? 4 : 0) |
                                 ((state[VK_MENU] & 0x80) ? 1 : 0));
}

// The real modifier keys as they arrive, whatever becomes of them: which
// of Shift, Ctrl and Alt the person holds.
void trackHeldModifier(const MSG* m)
{
    uint16_t bit = 0;
    if (m->wParam == VK_SHIFT)
        bit = 2;
    else if (m->wParam == VK_CONTROL)
        bit = 4;
    else if (m->wParam == VK_MENU)
        bit = 1;
    if (bit == 0)
        return;
    if (isKeyDown(m->message))
        heldShiftFlg = static_cast<uint16_t>(heldShiftFlg | bit);
    else if (isKeyUp(m->message))
        heldShiftFlg = static_cast<uint16_t>(heldShiftFlg & ~bit);
}

// Moves the program's keyboard state as the message would have, had it come
// from the keyboard.
void moveKeyState(UINT message, WPARAM wParam, bool toggle)
{
    BYTE state[256];
    GetKeyboardState(state);
    const uint8_t vk = wParam & 0xFF;
    if (isKeyDown(message)) {
        state[vk] |= 0x80;
        if (toggle)
            state[vk] ^= 0x01;
    } else if (isKeyUp(message)) {
        state[vk] &= static_cast<BYTE>(~0x80);
    }
    SetKeyboardState(state);
}

// B: a message the engine posted has come back.
void postedKey(MSG* m)
{
    awaitHwnd = 0;
    if ((m->wParam >> 8) == (KEYCD_IMEON >> 8)) {
        setImeOn(m->hwnd);
        killKeyMsg(m);
    } else {
        m->lParam = withScan(m->lParam, VkToOem[m->wParam & 0xFF]);
        moveKeyState(m->message, m->wParam, true);
    }
    if (globalTimerId == 0)
        setPostMsg();
    const HWND focus = GetFocus();
    if (focus != 0)
        m->hwnd = focus;
    if (!IsWindowVisible(m->hwnd)) {
        m->hwnd = 0;
        killKeyMsg(m);
    }
}

// C: a real key while output is still to come (a pause runs, or keys typed
// before it still wait): it waits behind the output and takes its turn
// through the conversion when the output before it is done.
void keyDuringPause(MSG* m)
{
    // The same message seen again (a program that looks before it takes)
    // must not wait twice; any other key is kept (seenAgain: a key's release
    // may share its press's time stamp, and losing it would leave the key
    // down in the program).
    if (!seenAgain(m)) {
        // The modifiers the person holds as it is typed. Not the keyboard
        // state: by its turn the output will have moved it, and while the
        // output holds a modifier down (Alt+F in a destination) the state
        // shows one the person never pressed, which the key's conversion
        // would then press again after its output, for good.
        if (!appTypedKey(m->hwnd, static_cast<uint16_t>(m->message),
                         static_cast<uint16_t>(m->wParam), m->lParam, heldShiftFlg))
            return;   // not kept: it goes on now rather than never
        noteSeen(m);
    }
    killKeyMsg(m);
}

// The pause timer runs in the program whose hook met the pause and ends
// with it. When that program's window is gone the pause can never end: it is
// given up and the rest of the output goes on, so that keys are not held
// behind it for ever.
bool pauseRunning()
{
    if (globalTimerId == 0)
        return false;
    if (timerHwnd == 0 || IsWindow(timerHwnd))
        return true;
    KillTimer(0, globalTimerId);
    globalTimerId = 0;
    setPostMsg();
    return globalTimerId != 0;
}

// H: the first queued entry takes the place of the hooked message; the rest
// are posted one by one.
void deliver(MSG* m, bool typed)
{
    if (moniterFlg)
        moniterLine(" ");
    if (typed) {
        // A key that waited stands in for no message: the queue posts it all.
        killKeyMsg(m);
        return;
    }
    if (postMsgBufCnt > 0) {
        _messageBuffer* e = &postMsgBuf[0];
        if (e->wParam & KEYCD_SLEEP) {
            startPauseTimer(e);
            m->hwnd = e->hwnd;
            killKeyMsg(m);
        } else if (e->message == WM_KEYUP && e->wParam == KEYCD_IMEON) {
            // The marker cannot stand in for the message: it never comes back.
            setImeOn(e->hwnd);
            m->hwnd = e->hwnd;
            killKeyMsg(m);
        } else {
            LPARAM lParam = 0;
            if (postMsg(1, e, &lParam) != 0) {
                m->hwnd = e->hwnd;
                killKeyMsg(m);
            } else {
                m->hwnd = e->hwnd;
                m->message = e->message;
                m->wParam = e->wParam;
                m->lParam = lParam;
                if (e->message != WM_IME_REPORT) {
                    m->lParam = withScan(m->lParam, VkToOem[e->wParam & 0xFF]);
                    moveKeyState(e->message, e->wParam, false);
                }
            }
        }
        if (postMsgBufCnt == 1) {
            postMsgBufCnt = 0;
            postMsgBufPtr = 0;
        } else {
            postMsgBufPtr = 1;
        }
    }
    if (postMsgBufCnt > 0 && globalTimerId == 0)
        setPostMsg();
}

// E: the sequence may still become a source.
bool holdBack(MSG* m)
{
    if (setImeOff(m->hwnd) == 1)
        imeOffFlg = 1;
    // An Alt key that begins a sequence reaches the program at once as well.
    if (m->message == WM_SYSKEYDOWN && keyCnt <= 1)
        return true;
    killKeyMsg(m);
    return false;
}

// F: no source agrees with the sequence.
bool noRule(MSG* m, bool typed)
{
    repeatStop = 1;
    if (keyCnt <= 1) {
        keyCnt = 0;
        if (moniterFlg)
            moniterLine(" ");
        return true;
    }
    dropPostedMsgBuf();
    if (imeOffFlg) {
        setImeOn(m->hwnd);
        imeOffFlg = 0;
    }
    upSrcVk = lastVk;
    upDstVk = keyBuf[keyCnt - 1] & 0xFF;
    startReplayOutput(m->hwnd, keyBuf, keyCnt);
    keyCnt = 0;
    deliver(m, typed);
    return false;
}

// G: the sequence equals the source of rule r.
void convert(MSG* m, const _convertKeyTableElement& r, bool typed)
{
    dropPostedMsgBuf();
    if (setImeOff(m->hwnd) == 1)
        imeOffFlg = 1;
    const int dstCnt = (r.dst != nullptr && r.dstCnt > 0) ? r.dstCnt : 0;
    if (moniterFlg) {
        moniterStr(swivellb_txt::TXT_MON_ARROW);
        moniterCodes(r.dst, dstCnt);
    }
    // The release of the typed key becomes the release of the destination's
    // last key (0 when it has none).
    keyCd p = 0;
    for (int j = 0; j < dstCnt; ++j) {
        if (!isSleepCd(r.dst[j]) && !isImeOnCd(r.dst[j]) && !isChrCd(r.dst[j]))
            p = r.dst[j];
    }
    upSrcVk = lastVk;
    upDstVk = p & 0xFF;
    const keyCd last = keyBuf[keyCnt - 1];
    keyCnt = 0;
    const uint16_t imeOn = imeOffFlg;
    imeOffFlg = 0;
    startDstOutput(m->hwnd, r, last, lastShiftFlg, imeOn);
    deliver(m, typed);
}

// D: a real key, no output to come: or, typed set, a key that waited for
// its turn, with the modifiers it was typed with. Answers whether the
// message goes on to the program as it now is.
bool realKey(MSG* m, bool typed, uint16_t typedShift)
{
    VkToOem[m->wParam & 0xFF] = scanOf(m->lParam);

    if (isKeyUp(m->message)) {
        // A press after this release is a new press, whatever its time: the
        // same key typed twice in one millisecond (a replay) is two keys.
        noteSeen(m);
        // After a conversion the release of the typed key becomes the release
        // of the destination's last key.
        if (!isModifierVk(m->wParam) && m->wParam == upSrcVk && upSrcVk != 0) {
            m->wParam = upDstVk;
            upSrcVk = 0;
        }
        return true;
    }
    if (isModifierVk(m->wParam))
        return true;

    shiftFlg = typed ? typedShift : modifiersNow();

    const _convertKeyTableDirectry* tbl = schCnvKeyTbl(m->hwnd);
    if (moniterFlg)
        moniterProgram(m->hwnd);
    if (tbl->status == 0)
        return true;

    if (!typed && seenAgain(m)) {
        // Seen again: a program looked at this message before taking it.
        if (repeatStop)
            return true;
        if (++repeatCnt > REPEAT_MAX)
            repeatStop = 1;
        killKeyMsg(m);
        if (postMsgBufCnt > 0)
            keyCnt = 0;
        return false;
    }

    repeatStop = 0;
    repeatCnt = 0;
    noteSeen(m);
    if (keyCnt == 0)
        imeOffFlg = 0;
    upSrcVk = 0;

    const uint32_t k = keypadToNormal(m->wParam);
    keyCd code;
    if (k == 0)
        code = static_cast<keyCd>((shiftFlg << 8) | (m->wParam & 0xFF));
    else if ((k >> 16) != 0)
        code = static_cast<keyCd>(((shiftFlg | 2) << 8) | (k & 0xFF));
    else
        code = static_cast<keyCd>(((shiftFlg & ~2) << 8) | (k & 0xFF));
    if (keyCnt >= KEYBUF_SIZ)
        keyCnt = 0;   // never reached: a full sequence is replayed at once
    keyBuf[keyCnt] = code;
    lastVk = m->wParam;
    lastShiftFlg = shiftFlg;
    ++keyCnt;

    const int16_t result = schRule(tbl, keyBuf, keyCnt);
    if (result != MATCH_PREFIX && moniterFlg) {
        moniterStr(swivellb_txt::TXT_MON_SOURCE);
        moniterCodes(keyBuf, keyCnt);
    }
    if (result == MATCH_PREFIX)
        return holdBack(m);
    if (result == MATCH_NONE)
        return noRule(m, typed);
    convert(m, tbl->elPtr[result], typed);
    return false;
}

// Output is still to come when a real key arrives: the key waits its turn.
// When nothing that was posted is coming back any more (its window is gone),
// the output goes on from here.
void keyBehindOutput(MSG* m)
{
    keyDuringPause(m);
    if (awaitHwnd == 0 || !IsWindow(awaitHwnd)) {
        awaitHwnd = 0;
        setPostMsg();
    }
}

}  // namespace

void typedKeyTurn(const _messageBuffer& e)
{
    MSG m{};
    m.hwnd = e.hwnd;
    m.message = e.message;
    m.wParam = e.wParam;
    m.lParam = e.lParam;
    if (realKey(&m, true, static_cast<uint16_t>(e.strLen)) && m.wParam != 0)
        appMsgBuf(QUEUE, m.hwnd, static_cast<uint16_t>(m.message), static_cast<uint16_t>(m.wParam),
                  withScan(m.lParam, 0), 0);
}

void resetHeldModifiers() { heldShiftFlg = modifiersNow(); }

int16_t setImeOff(HWND hwnd)
{
    if (imeHdl == 0 || imePtr == nullptr)
        return 0;
    imePtr->fnc = IME_GETOPEN;
    if (SendIMEMessageEx(hwnd, static_cast<LPARAM>(imeHdl)) == 0)
        return 0;
    imePtr->fnc = IME_SETOPEN;
    imePtr->wParam = 0;
    SendIMEMessageEx(hwnd, static_cast<LPARAM>(imeHdl));
    return 1;
}

int16_t setImeOn(HWND hwnd)
{
    if (imeHdl == 0 || imePtr == nullptr)
        return 0;
    imePtr->fnc = IME_GETOPEN;
    if (SendIMEMessageEx(hwnd, static_cast<LPARAM>(imeHdl)) != 0)
        return 0;
    imePtr->fnc = IME_SETOPEN;
    imePtr->wParam = 1;
    SendIMEMessageEx(hwnd, static_cast<LPARAM>(imeHdl));
    return 1;
}

void killKeyMsg(MSG* msg)
{
    // The word processor's type 7 windows react to the kind of message, so
    // only the key goes.
    if (getWinWordType(msg->hwnd) == 7) {
        msg->wParam = 0;
        return;
    }
    msg->message = WM_KEYUP;
    msg->wParam = 0;
    msg->lParam = static_cast<LPARAM>(0x80000001u);
}

namespace {

// Everything the hook does beyond passing the message on.
[[gnu::noinline]] LRESULT keyPath(int code, WPARAM wParam, LPARAM lParam)
{
    auto* m = reinterpret_cast<MSG*>(lParam);
    if (m->message != WM_IME_REPORT) {
        const uint8_t scan = scanOf(m->lParam);
        if (scan == SCAN_ESC) {
            // Esc is never converted, learned or held.
        } else if (scan == 0) {
            postedKey(m);
        } else {
            trackHeldModifier(m);
            if (pauseRunning())
                keyDuringPause(m);
            else if (typedKeysWaiting() || outputPending())
                keyBehindOutput(m);
            else
                realKey(m, false, 0);
        }
    } else if (m->wParam == IR_STRING && isEngineString(m->lParam)) {
        // A string the engine posted has come back: the next entry may go.
        awaitHwnd = 0;
        if (globalTimerId == 0)
            setPostMsg();
    }
    return CallNextHookEx(hookKeyHdl, code, wParam, lParam);
}

// The four key messages and the input method's result: the only messages
// the hook looks at.
inline bool concernsHook(UINT message)
{
    const UINT k = message - WM_KEYDOWN;
    return (k <= 5 && ((0x33u >> k) & 1u) != 0) || message == WM_IME_REPORT;
}

}  // namespace

// Every message of every program passes here: all but the few the engine
// looks at go straight on to the next hook.
extern "C" LRESULT HOOKKEYPROC(int code, WPARAM wParam, LPARAM lParam)
{
    const auto* m = reinterpret_cast<const MSG*>(lParam);
    if (code < 0 || m == nullptr || !concernsHook(m->message))
        return CallNextHookEx(hookKeyHdl, code, wParam, lParam);
    return keyPath(code, wParam, lParam);
}
