// SWIVELLB: the key conversion engine's exported interface, for its host
// (the editor, or any program that starts it). Exports 1 to 15, C linkage.
#pragma once
#include <cstdint>

#include "platform/win.h"

typedef uint16_t keyCd;

// Key code bits.
constexpr keyCd KEYCD_ALT = 0x0100;
constexpr keyCd KEYCD_SHIFT = 0x0200;
constexpr keyCd KEYCD_CTRL = 0x0400;
constexpr keyCd KEYCD_CHR = 0x0800;
constexpr keyCd KEYCD_SLEEP = 0x1000;
constexpr keyCd KEYCD_IMEON = 0x2000;

// One rule: its source and destination codes in the engine's code pool.
struct _convertKeyTableElement {
    int16_t srcCnt;
    keyCd* src;
    int16_t dstCnt;
    keyCd* dst;
};

// One key set. The host reads every field and writes only status.
struct _convertKeyTableDirectry {
    char* filNam;
    char* exeNam;
    char* proNam;
    char* keysetNam;
    int16_t elNo;
    _convertKeyTableElement* elPtr;
    int16_t elCnt;
    int16_t status;
};

// The monitor message the engine sends its host window.
constexpr UINT WM_DPMONITER = WM_USER + 109;

// getLdDefLsStr writes at most this many bytes (the host's buffer).
constexpr int LDDEFLS_BUFSIZ = 4000;

extern "C" {
int WEP(int exitType);                                                          // 1
void startSwivelKeyHook(HWND hostWnd, HINSTANCE hostInst);                      // 2
void endSwivelKeyHook();                                                        // 3
int16_t getCnvKeyTblInf(_convertKeyTableDirectry** dir, uint16_t* cnt);        // 4
int16_t initWinHashTable();                                                     // 5
void vkCodeToSym(char* buf, uint16_t value);                                    // 6
int16_t setMoniterFlg(int16_t flg);                                             // 7
int16_t setDefineFile();                                                        // 8
int16_t appLdDefLsAndOpen(const char* path);                                    // 9
int16_t clearAppLdDefLs();                                                      // 10
int16_t getLdDefLsStr(char* buf);                                               // 11
LRESULT HOOKKEYPROC(int code, WPARAM wParam, LPARAM lParam);                    // 12
LRESULT HOOKCBTPROC(int code, WPARAM wParam, LPARAM lParam);                    // 13
BOOL ENUMCHILDPROC(HWND hwnd, LPARAM lParam);                                   // 14
void TIMERPROC(HWND hwnd, UINT msg, UINT idEvent, DWORD time);                  // 15
}
