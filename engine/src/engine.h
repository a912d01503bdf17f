// The engine's inner interface: its globals (one set, shared by every
// program whose hook calls run the engine) and the functions its parts call
// of each other. Only the engine's own files and its tests include this.
#pragma once
#include <cstdint>

#include "locallib/freemem.h"
#include "platform/win.h"
#include "swivellb.h"
#include "swivellb_txt/texts.h"

// ---- Conversion tables ------------------------------------------------------
class cnvKeyTblDirAreaRandomAccess : public CfreeMemoryRandomAccess {
public:
    cnvKeyTblDirAreaRandomAccess()
        : CfreeMemoryRandomAccess(300 * sizeof(_convertKeyTableDirectry),
                                  sizeof(_convertKeyTableDirectry)) {}
    _convertKeyTableDirectry* app() {
        return static_cast<_convertKeyTableDirectry*>(CfreeMemoryRandomAccess::app(1));
    }
    _convertKeyTableDirectry* getAdr(long i) {
        return static_cast<_convertKeyTableDirectry*>(
            CfreeMemoryRandomAccess::getAdr(static_cast<int32_t>(i)));
    }
};

class convertKeyTableAreaRandomAccess : public CfreeMemoryRandomAccess {
public:
    convertKeyTableAreaRandomAccess()
        : CfreeMemoryRandomAccess(200 * sizeof(_convertKeyTableElement),
                                  sizeof(_convertKeyTableElement)) {}
    _convertKeyTableElement* app() {
        return static_cast<_convertKeyTableElement*>(CfreeMemoryRandomAccess::app(1));
    }
    _convertKeyTableElement* getAdr(long i) {
        return static_cast<_convertKeyTableElement*>(
            CfreeMemoryRandomAccess::getAdr(static_cast<int32_t>(i)));
    }
};

extern cnvKeyTblDirAreaRandomAccess* cnvKeyTblDirArea;
extern convertKeyTableAreaRandomAccess* convertKeyTableArea;
extern keyCd* cnvKeyElArea;          // cnvKeyElMax codes + 4 spare; null when missing
extern HGLOBAL cnvKeyElHdl;          // its global memory
extern uint16_t cnvKeyElMax;
extern uint16_t cnvKeyElCnt;
extern CfreeMemoryAbsoluteAddress* cnvKeyStrArea;

void clearCnvKeyTbl();
void setAdrOnCnvKeyTblDirArea();
int16_t allocCnvKeyElArea();         // allocate the code pool for cnvKeyElMax: 0, or -1
int16_t extendCnvKeyElArea();        // release, double, allocate anew: 0, or -1
void freeCnvKeyElArea();

// ---- Key notation -----------------------------------------------------------
// The key-name table is the layout's: the platform's names of the keys.
using _keySym = KEYNAME;
extern const _keySym* const keySym;
extern char vkCodeToChr[256];

keyCd symToVkCd(char* token);
keyCd vkKeyScanOfSwivel(char c);
uint32_t keypadToNormal(uint16_t vk);
void keySymStr(char* buf, keyCd cd);
void mkVkCodeToChr();

// ---- Definition files ---------------------------------------------------------
int16_t setDefineFileSub(const char* path);
int16_t memOver(int16_t result);

// ---- Window table -------------------------------------------------------------
struct _winHashEntry {
    HWND hWnd;
    int16_t dirNo;
    uint16_t wordType;
};
constexpr int WINHASH_SIZ = 512;
constexpr int16_t WINHASH_EMPTY = -3;
constexpr int16_t WINHASH_DELETED = -2;
extern _winHashEntry winHashTable[WINHASH_SIZ];
extern uint16_t msWordType;

_convertKeyTableDirectry* schCnvKeyTbl(HWND hwnd);
void delCnvKeyTbl(HWND hwnd);
uint16_t getWinWordType(HWND hwnd);
uint16_t getMsWordType(HWND hwnd);
BOOL GETMSWORDTYPENUMWINDOWSPROC(HWND hwnd, LPARAM lParam);
int16_t strCmpISJis(const char* a, const char* b);   // case-blind, trail bytes kept

// ---- Message hook -----------------------------------------------------------------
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
extern uint8_t VkToOem[256];
extern HGLOBAL imeHdl;
extern IMESTRUCT* imePtr;

int16_t setImeOff(HWND hwnd);
int16_t setImeOn(HWND hwnd);
void killKeyMsg(MSG* msg);

// ---- Output queue ---------------------------------------------------------------------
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

// ---- Monitor and message box ------------------------------------------------------------
constexpr int MONITERBUF_SIZ = 300;
extern HWND moniterWnd;
extern int16_t moniterFlg;
extern char moniterBuf[MONITERBUF_SIZ];

void moniterOut(const char* text, int16_t endFlg);
void moniterStr(const char* text);
void moniterLine(const char* text);
void errMsgBox(const char* text);

// ---- Lifecycle ------------------------------------------------------------------------------
constexpr int HOSTDIR_SIZ = 300;
extern int16_t hookStartFlg;
extern char hostDir[HOSTDIR_SIZ];
extern HHOOK hookKeyHdl;
extern HHOOK hookCbtHdl;
extern FARPROC enumChildProcInstance;
extern CstringTable* ldDefLs;

void useEngineAllocator();           // the foundation library on shareable global memory

extern "C" int LIBMAIN(HINSTANCE hInstance, WORD dataSeg, WORD heapSize, LPSTR cmdLine);
