// Which key set a window uses: the window table and the CBT hook's side.
#pragma once
#include <cstdint>

#include "platform/win.h"
#include "swivellb.h"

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
