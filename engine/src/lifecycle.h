// The engine's start and end, its load list and its settings.
#pragma once
#include <cstdint>

#include "locallib/freemem.h"
#include "platform/win.h"

constexpr int HOSTDIR_SIZ = 300;
extern int16_t hookStartFlg;
extern char hostDir[HOSTDIR_SIZ];
extern HHOOK hookKeyHdl;
extern HHOOK hookCbtHdl;
extern FARPROC enumChildProcInstance;
extern CstringTable* ldDefLs;
constexpr int LDDEF_KEY_MAX = 32100;   // "LoadDefineFile%d" numbers read

// The "LoadDefineFile%d" entries of the settings file at iniPath, in the
// order of their numbers, gaps passed over; answers the highest number
// found (-1 for none, or when the file cannot be read).
int32_t readLdDefLsFrom(const char* iniPath, CstringTable* list);
void uniqueLdDefLs(CstringTable* list);   // each path once, at its first place
void readLdDefLs();                       // the start's load list into ldDefLs

void useEngineAllocator();           // the foundation library on shareable global memory

extern "C" int LIBMAIN(HINSTANCE hInstance, WORD dataSeg, WORD heapSize, LPSTR cmdLine);
