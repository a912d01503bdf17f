// Long output handed to the queue step by step as it drains.
#pragma once
#include <cstdint>

#include "hook.h"
#include "outqueue.h"
#include "swivellb.h"

// A destination or a replay handed to the queue step by step as it drains.
constexpr uint16_t OUTSRC_NONE = 0;
constexpr uint16_t OUTSRC_DESTINATION = 1;
constexpr uint16_t OUTSRC_REPLAY = 2;
struct _outputSource {
    uint16_t kind;
    HWND hwnd;
    const keyCd* codes;   // the destination, or replayBuf
    uint16_t cnt;
    uint16_t next;        // the next code to hand over
    keyCd prev;           // the last key handed over (its modifiers)
    uint16_t stage;       // destination: 0 the typed key's release still to come
    keyCd last;           // destination: the key that completed the source
    uint16_t endShift;    // destination: the modifiers the person holds
    uint16_t imeOn;       // destination: reopen the input method at the end
};
extern _outputSource outSrc;
extern keyCd replayBuf[KEYBUF_SIZ];
extern HWND awaitHwnd;               // window of the posted message still to come back

uint32_t sjisFit(const keyCd* codes, uint32_t n, uint32_t max);   // whole characters only
void startDstOutput(HWND hwnd, const _convertKeyTableElement& r, keyCd last, uint16_t endShift,
                    uint16_t imeOn);
void startReplayOutput(HWND hwnd, const keyCd* codes, uint16_t n);
bool outputPending();
void fillMsgBuf();
bool codesKept(const keyCd* p, uint32_t n);
void keepPendingOutput();            // before the code pool is rewritten or released
void outputDone();
void clearOutput();
