// Where the output queue's entries come from. A destination or a replay may
// need far more entries than the queue holds, so it is not queued at once:
// it is handed to the queue step by step as the queue drains, each step
// through the same appending (automatic pauses, flood guard) as short output.
// Keys typed while output is still being delivered wait in a list of their
// own (typedkeys.cpp).
#include <cstring>

#include "engine.h"
#include "locallib/kanji.h"

_outputSource outSrc;
keyCd replayBuf[KEYBUF_SIZ];
HWND awaitHwnd = 0;

namespace {

#define QUEUE postMsgBuf, &postMsgBufCnt, POSTMSGBUF_SIZ, &noSleepCnt

// Entries one step may append at most: a modifier change (6), a press with
// its two pauses (3), a release (1), an automatic pause (1), and room.
constexpr int STEP_MAX = 16;

HGLOBAL keptHdl = 0;    // remaining codes of a destination whose pool was rewritten
keyCd* keptPtr = nullptr;
uint32_t keptCnt = 0;

inline bool isSleepCd(keyCd c) { return (c & KEYCD_SLEEP) != 0; }
inline bool isImeOnCd(keyCd c) { return !isSleepCd(c) && (c & KEYCD_IMEON) != 0; }
inline bool isChrCd(keyCd c) { return !isSleepCd(c) && !isImeOnCd(c) && (c & KEYCD_CHR) != 0; }

void freeKept()
{
    if (keptHdl != 0) {
        GlobalUnlock(keptHdl);
        GlobalFree(keptHdl);
    }
    keptHdl = 0;
    keptPtr = nullptr;
    keptCnt = 0;
}

// One literal run's next string: as many whole characters as the string
// block holds.
void literalStep(_outputSource& s)
{
    uint16_t n = 0;
    while (s.next + n < s.cnt && isChrCd(s.codes[s.next + n]))
        ++n;
    const uint32_t len = sjisFit(s.codes + s.next, n, IMESTR_SIZ - 1);
    if (len == 0) {
        s.next = static_cast<uint16_t>(s.next + n);   // a lone first byte: no text
        return;
    }
    appMsgBuf(QUEUE, s.hwnd, WM_IME_REPORT, IR_STRING,
              reinterpret_cast<LPARAM>(&s.codes[s.next]), len);
    s.next = static_cast<uint16_t>(s.next + len);
}

void destinationStep(_outputSource& s)
{
    if (s.stage == 0) {
        // The key that completed the source is released first, then every
        // modifier the person holds.
        normalKeyup(QUEUE, s.hwnd, s.last & 0xFF);
        moveShiftkey(QUEUE, s.hwnd, s.last >> 8, 0);
        s.stage = 1;
        return;
    }
    if (s.next < s.cnt) {
        const keyCd d = s.codes[s.next];
        if (isSleepCd(d)) {
            appMsgBuf(QUEUE, s.hwnd, WM_KEYDOWN, d, 0, 0);
        } else if (isImeOnCd(d)) {
            // a marker of the queue, never a rule's code
        } else if (isChrCd(d)) {
            literalStep(s);
            return;
        } else {
            moveShiftkey(QUEUE, s.hwnd, s.prev >> 8, d >> 8);
            normalKeydown(QUEUE, s.hwnd, d & 0xFF, d >> 8);
            normalKeyup(QUEUE, s.hwnd, d & 0xFF);
            s.prev = d;
        }
        ++s.next;
        return;
    }
    // The modifiers the person still holds are pressed again.
    moveShiftkey(QUEUE, s.hwnd, s.prev >> 8, s.endShift);
    if (s.imeOn)
        postImeOn(QUEUE, s.hwnd);
    s.kind = OUTSRC_NONE;
}

void replayStep(_outputSource& s)
{
    const keyCd c = s.codes[s.next];
    moveShiftkey(QUEUE, s.hwnd, s.prev >> 8, c >> 8);
    normalKeydown(QUEUE, s.hwnd, c & 0xFF, c >> 8);
    // The last key's release is the physical one still to come.
    if (s.next + 1 != s.cnt)
        normalKeyup(QUEUE, s.hwnd, c & 0xFF);
    s.prev = c;
    if (++s.next >= s.cnt)
        s.kind = OUTSRC_NONE;
}

}  // namespace

uint32_t sjisFit(const keyCd* codes, uint32_t n, uint32_t max)
{
    uint32_t i = 0;
    while (i < n) {
        // A first byte without its second is no character: never delivered.
        const uint32_t step = isKanjiSJis(codes[i] & 0xFF) ? 2 : 1;
        if (i + step > max || i + step > n)
            break;
        i += step;
    }
    return i;
}

void startDstOutput(HWND hwnd, const _convertKeyTableElement& r, keyCd last, uint16_t endShift,
                    uint16_t imeOn)
{
    outSrc = _outputSource{};
    outSrc.kind = OUTSRC_DESTINATION;
    outSrc.hwnd = hwnd;
    outSrc.codes = r.dst;
    outSrc.cnt = (r.dst != nullptr && r.dstCnt > 0) ? static_cast<uint16_t>(r.dstCnt) : 0;
    outSrc.last = last;
    outSrc.endShift = endShift;
    outSrc.imeOn = imeOn;
    fillMsgBuf();
}

void startReplayOutput(HWND hwnd, const keyCd* codes, uint16_t n)
{
    if (n == 0)
        return;
    std::memcpy(replayBuf, codes, n * sizeof(keyCd));
    outSrc = _outputSource{};
    outSrc.kind = OUTSRC_REPLAY;
    outSrc.hwnd = hwnd;
    outSrc.codes = replayBuf;
    outSrc.cnt = n;
    outSrc.prev = codes[n - 1];
    fillMsgBuf();
}

bool outputPending() { return outSrc.kind != OUTSRC_NONE; }

void fillMsgBuf()
{
    if (outSrc.kind == OUTSRC_NONE)
        return;
    // What was posted already is no longer needed; what waits stays first.
    if (postMsgBufPtr > 0 && postMsgBufPtr < postMsgBufCnt) {
        const uint16_t rest = static_cast<uint16_t>(postMsgBufCnt - postMsgBufPtr);
        std::memmove(postMsgBuf, postMsgBuf + postMsgBufPtr, rest * sizeof(_messageBuffer));
        postMsgBufCnt = rest;
        postMsgBufPtr = 0;
    }
    while (outSrc.kind != OUTSRC_NONE && postMsgBufCnt + STEP_MAX <= POSTMSGBUF_SIZ) {
        if (outSrc.kind == OUTSRC_DESTINATION)
            destinationStep(outSrc);
        else
            replayStep(outSrc);
    }
}

bool codesKept(const keyCd* p, uint32_t n)
{
    return keptPtr != nullptr && p >= keptPtr && p <= keptPtr + keptCnt &&
           n <= static_cast<uint32_t>(keptPtr + keptCnt - p);
}

void keepPendingOutput()
{
    // The code pool is about to be rewritten or released while a destination
    // is still being delivered: its remaining codes, and those of the strings
    // already queued, move to a block of their own.
    const bool inPool = outSrc.kind == OUTSRC_DESTINATION && cnvKeyElArea != nullptr &&
                        outSrc.codes >= cnvKeyElArea &&
                        outSrc.codes < cnvKeyElArea + cnvKeyElMax + 4;
    if (!inPool)
        return;
    const keyCd* lo = outSrc.codes + outSrc.next;
    for (int i = postMsgBufPtr; i < postMsgBufCnt; ++i) {
        const _messageBuffer& e = postMsgBuf[i];
        const auto* p = reinterpret_cast<const keyCd*>(e.lParam);
        if (e.message == WM_IME_REPORT && p >= cnvKeyElArea && p < lo)
            lo = p;
    }
    const keyCd* hi = outSrc.codes + outSrc.cnt;
    const uint32_t n = static_cast<uint32_t>(hi - lo);
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, (n + 1) * sizeof(keyCd));
    auto* p = h != 0 ? static_cast<keyCd*>(GlobalLock(h)) : nullptr;
    if (p == nullptr) {
        // Without room the rest cannot be delivered as written: it ends here.
        if (h != 0)
            GlobalFree(h);
        outSrc.kind = OUTSRC_NONE;
        return;
    }
    std::memcpy(p, lo, n * sizeof(keyCd));
    for (int i = postMsgBufPtr; i < postMsgBufCnt; ++i) {
        _messageBuffer& e = postMsgBuf[i];
        const auto* q = reinterpret_cast<const keyCd*>(e.lParam);
        if (e.message == WM_IME_REPORT && q >= lo && q < hi)
            e.lParam = reinterpret_cast<LPARAM>(p + (q - lo));
    }
    freeKept();
    keptHdl = h;
    keptPtr = p;
    keptCnt = n;
    outSrc.next = static_cast<uint16_t>(outSrc.codes + outSrc.next - lo);
    outSrc.codes = p;
    outSrc.cnt = static_cast<uint16_t>(n);
}

void outputDone()
{
    if (outSrc.kind == OUTSRC_NONE && postMsgBufCnt == 0)
        freeKept();
}

void clearOutput()
{
    outSrc = _outputSource{};
    clearTypedKeys();
    awaitHwnd = 0;
    postMsgBufCnt = 0;
    postMsgBufPtr = 0;
    freeKept();
}
