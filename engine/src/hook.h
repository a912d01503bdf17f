// The message hook's state: the pending sequence, the keys last seen, the
// learned scan codes, the input method's block.
#pragma once
#include <cstdint>

#include "platform/win.h"
#include "swivellb.h"

constexpr int KEYBUF_SIZ = 100;
extern keyCd keyBuf[KEYBUF_SIZ];
extern uint16_t keyCnt;
extern uint16_t shiftFlg;
extern uint16_t lastVk;
extern uint16_t lastShiftFlg;
extern uint16_t upSrcVk;
extern uint16_t upDstVk;
extern HWND lastHwnd;
extern uint32_t lastTime;
extern uint16_t lastMsg;   // message of lastHwnd/lastTime: tells a re-sighting during a pause
extern uint16_t repeatCnt;
extern uint16_t repeatStop;
extern uint16_t imeOffFlg;
extern uint16_t heldShiftFlg;   // the modifiers the person holds (Alt 1, Shift 2, Ctrl 4)
extern uint8_t VkToOem[256];
extern HGLOBAL imeHdl;
extern IMESTRUCT* imePtr;

int16_t setImeOff(HWND hwnd);
int16_t setImeOn(HWND hwnd);
void killKeyMsg(MSG* msg);
void resetHeldModifiers();   // from the keyboard state, at the engine's start
