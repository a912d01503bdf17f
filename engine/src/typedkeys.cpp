// Keys typed while output is still being delivered wait here, in the order
// typed, and take their turn one by one when the output before them is done.
// The list never loses a key the person pressed or released: it starts in the
// engine's data segment and, when a flood outgrows that, grows by blocks of
// shareable global memory, each freed once it is read. Only the auto-repeats
// of a key held down are bounded: behind its first press at most
// TYPED_REPEAT_KEEP of them wait, the rest are not taken.
#include <cstring>

#include "engine.h"

namespace {

constexpr int TYPEDSEG_SIZ = 512;      // keys of one block: 8 KB, far below 64 KB
constexpr uint16_t TYPED_REPEAT_KEEP = 14;
constexpr uint32_t KEY_PREVIOUS_DOWN = 0x40000000u;   // an auto-repeat's previous-state bit

struct typedKeySeg {
    typedKeySeg* next;
    HGLOBAL hdl;                       // 0 for the first block, in the data segment
    uint16_t cnt;
    uint16_t ptr;
    _messageBuffer keys[TYPEDSEG_SIZ];
};

typedKeySeg firstSeg{};
typedKeySeg* headSeg = &firstSeg;      // read from here
typedKeySeg* tailSeg = &firstSeg;      // appended here
uint32_t waitingCnt = 0;

// The last key appended, to tell a run of one key's auto-repeats.
HWND runHwnd = 0;
uint16_t runMsg = 0;
uint16_t runVk = 0;
uint16_t runRepeats = 0;
bool runOpen = false;

// Keys whose press waits in the list and whose release has not come yet.
bool downWaiting[256];
uint16_t downWaitingCnt = 0;

bool isRepeatPress(uint16_t message, LPARAM lParam)
{
    return (message == WM_KEYDOWN || message == WM_SYSKEYDOWN) &&
           (static_cast<uint32_t>(lParam) & KEY_PREVIOUS_DOWN) != 0;
}

void freeSeg(typedKeySeg* s)
{
    if (s->hdl == 0)
        return;
    const HGLOBAL h = s->hdl;
    GlobalUnlock(h);
    GlobalFree(h);
}

typedKeySeg* newSeg()
{
    const HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, sizeof(typedKeySeg));
    if (h == 0)
        return nullptr;
    auto* s = static_cast<typedKeySeg*>(GlobalLock(h));
    if (s == nullptr) {
        GlobalFree(h);
        return nullptr;
    }
    s->next = nullptr;
    s->hdl = h;
    s->cnt = 0;
    s->ptr = 0;
    return s;
}

}  // namespace

bool appTypedKey(HWND hwnd, uint16_t message, uint16_t wParam, LPARAM lParam, uint16_t shift)
{
    const bool press = message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
    const bool repeat = isRepeatPress(message, lParam);
    const uint8_t vk = wParam & 0xFF;
    if (repeat && runOpen && hwnd == runHwnd && message == runMsg && wParam == runVk) {
        // A key held down while the output waits: its first press and a few
        // repeats are enough; more would only replay the wait's length.
        if (runRepeats >= TYPED_REPEAT_KEEP)
            return true;
        ++runRepeats;
    } else {
        runOpen = press;
        runHwnd = hwnd;
        runMsg = message;
        runVk = wParam;
        runRepeats = 0;
    }
    // The release of a key whose press waits must come after it: room for
    // it is kept in the last block, one entry for every such key.
    const bool heldRelease = !press && downWaiting[vk];
    const bool newPress = press && !downWaiting[vk];
    // Entries that must still fit behind this one.
    const int after = downWaitingCnt + (newPress ? 1 : 0) - (heldRelease ? 1 : 0);
    if (TYPEDSEG_SIZ - tailSeg->cnt <= after) {
        typedKeySeg* s = newSeg();
        if (s == nullptr) {
            // No memory left to keep it: the caller lets it go on to the
            // program as typed, for a key out of turn is better than none.
            runOpen = false;
            return false;
        }
        tailSeg->next = s;
        tailSeg = s;
    }
    tailSeg->keys[tailSeg->cnt++] = _messageBuffer{hwnd, message, wParam, lParam, shift};
    ++waitingCnt;
    if (newPress) {
        downWaiting[vk] = true;
        ++downWaitingCnt;
    } else if (heldRelease) {
        downWaiting[vk] = false;
        --downWaitingCnt;
    }
    return true;
}

bool typedKeysWaiting() { return waitingCnt != 0; }

uint32_t typedKeysWaitingCnt() { return waitingCnt; }

bool takeTypedKey(_messageBuffer* e)
{
    while (headSeg->ptr >= headSeg->cnt) {
        if (headSeg == tailSeg) {
            headSeg->cnt = 0;
            headSeg->ptr = 0;
            return false;
        }
        typedKeySeg* done = headSeg;
        headSeg = done->next;
        freeSeg(done);
    }
    *e = headSeg->keys[headSeg->ptr++];
    --waitingCnt;
    if (waitingCnt == 0) {
        // Drained: the run of a held key ends with the wait, and a block
        // that outgrew the data segment's goes back.
        runOpen = false;
        if (headSeg != &firstSeg) {
            freeSeg(headSeg);
            headSeg = &firstSeg;
            tailSeg = &firstSeg;
        }
        firstSeg.next = nullptr;
        firstSeg.cnt = 0;
        firstSeg.ptr = 0;
    }
    return true;
}

void clearTypedKeys()
{
    typedKeySeg* s = headSeg;
    while (s != nullptr) {
        typedKeySeg* next = s == tailSeg ? nullptr : s->next;
        freeSeg(s);
        s = next;
    }
    firstSeg.next = nullptr;
    firstSeg.cnt = 0;
    firstSeg.ptr = 0;
    headSeg = &firstSeg;
    tailSeg = &firstSeg;
    waitingCnt = 0;
    runOpen = false;
    std::memset(downWaiting, 0, sizeof downWaiting);
    downWaitingCnt = 0;
}
