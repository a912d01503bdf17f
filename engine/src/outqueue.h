// The output message queue, its pause timer and its string blocks.
#pragma once
#include <cstdint>

#include "platform/win.h"

struct _messageBuffer {
    HWND hwnd;
    uint16_t message;
    uint16_t wParam;
    LPARAM lParam;
    uint32_t strLen;
};
constexpr int POSTMSGBUF_SIZ = 100;
extern _messageBuffer postMsgBuf[POSTMSGBUF_SIZ];
extern uint16_t postMsgBufCnt;
extern uint16_t postMsgBufPtr;
extern uint16_t noSleepCnt;
extern uint16_t cutRepeatFlg;
extern uint16_t altSleepFlg;
extern uint16_t globalTimerId;
extern HWND timerHwnd;               // window of the pause entry the running timer belongs to
extern FARPROC timerProcInstance;
extern HGLOBAL imeStrHdl;
extern char* imeStrPtr;
extern HGLOBAL imeStr2Hdl;           // a second block: a string is written while the one
extern char* imeStr2Ptr;             // before it may still be read by its program
constexpr int IMESTR_SIZ = 80;

void appMsgBuf(_messageBuffer* buf, uint16_t* cnt, int16_t max, uint16_t* noSleep, HWND hwnd,
               uint16_t message, uint16_t wParam, LPARAM lParam, uint32_t strLen);
void normalKeydown(_messageBuffer* buf, uint16_t* cnt, int16_t max, uint16_t* noSleep, HWND hwnd,
                   uint16_t vk, uint16_t shift);
void normalKeyup(_messageBuffer* buf, uint16_t* cnt, int16_t max, uint16_t* noSleep, HWND hwnd,
                 uint16_t vk);
void shiftKeydown(_messageBuffer* buf, uint16_t* cnt, int16_t max, uint16_t* noSleep, HWND hwnd,
                  uint16_t shift);
void shiftKeyup(_messageBuffer* buf, uint16_t* cnt, int16_t max, uint16_t* noSleep, HWND hwnd,
                uint16_t shift);
void moveShiftkey(_messageBuffer* buf, uint16_t* cnt, int16_t max, uint16_t* noSleep, HWND hwnd,
                  uint16_t from, uint16_t to);
void postImeOn(_messageBuffer* buf, uint16_t* cnt, int16_t max, uint16_t* noSleep, HWND hwnd);
int16_t postMsg(int16_t mode, _messageBuffer* entry, LPARAM* result);
void startPauseTimer(const _messageBuffer* pause);   // when none runs and it has a length
void setPostMsg();
void dropPostedMsgBuf();             // before a new delivery: forget entries already posted
// Whether the last entries form a run of a key held down; when so, the run is
// cut from *cnt (the new entry is dropped with it).
bool floodCut(_messageBuffer* buf, uint16_t* cnt, HWND hwnd, uint16_t message, uint16_t wParam,
              LPARAM lParam);
bool isEngineString(LPARAM lParam);  // the handle of one of the string blocks
