// The monitor channel to the host window and the engine's message box.
#pragma once
#include <cstdint>

#include "platform/win.h"
#include "swivellb.h"

constexpr int MONITERBUF_SIZ = 300;
extern HWND moniterWnd;
extern int16_t moniterFlg;
extern char moniterBuf[MONITERBUF_SIZ];

void moniterOut(const char* text, int16_t endFlg);
void moniterStr(const char* text);
void moniterLine(const char* text);
void errMsgBox(const char* text);
// The boxes between the two belong to one load (they nest): after the tenth
// the rest are only counted, and told in one box at the end.
void beginBoxRun();
void endBoxRun();
struct boxRun {
    boxRun() { beginBoxRun(); }
    ~boxRun() { endBoxRun(); }
    boxRun(const boxRun&) = delete;
    boxRun& operator=(const boxRun&) = delete;
};
