// What the editor's windows share: the program's globals, its own messages,
// the commands of its menu and the ids of its controls.
#pragma once
#include "editor/usermsgs.h"
#include "editor/wndfuncs.h"
#include "locallib/freemem.h"
#include "platform/win.h"

// The directory of the program file, without a trailing backslash.
extern CsmallMemory256 exeDir;
// Set by the double-run check when another frame was found.
extern int16_t ckDoubleRunFlg;
// The help file's path, set by the help command.
extern char helpFil[100];
// The separators' pointer, loaded by the client window (beside waitCursor).
extern HCURSOR sizeCursor;

// Menu 300 and its commands.
constexpr int IDM_SWIVEL = 300;
enum : UINT {
    CM_FILENEW = 301,
    CM_FILEOPEN = 302,
    CM_FILESAVE = 303,
    CM_FILESAVEAS = 304,
    CM_FILEEXIT = 305,
    CM_SELECT = 306,
    CM_KEYSET = 307,
    CM_DELOFITM = 308,
    CM_DELOFLDFIL = 309,
    CM_MONITER = 310,
    CM_HELP = 312,
};
// CM_CTRLITMTAB and CM_CTRLITMRETURN, the controls' Tab and Enter, come with
// the controls (win3/ctlkeys.h).

// The views of the client window.
enum : int16_t { PARTS_SELECT = 0, PARTS_KEYSET = 1, PARTS_LDFIL = 2, PARTS_MONITER = 3 };

// Control ids.
enum : int {
    ID_PROLB = 2000,
    ID_PARTSLB = 2001,
    ID_RUNTITLE = 2002,
    ID_PARTSTITLE = 2003,
    ID_RUNCKB = 3000,   // + row
    ID_FILNAM = 4000,
    ID_KEYSETNAMCB = 4002,
    ID_KEYSETEXEST = 4003,
    ID_KEYSETEXECB = 4004,
    ID_KEYSETPRONAMST = 4005,
    ID_KEYSETPRONAMCB = 4006,
    ID_KEYSETCMTST = 4007,
    ID_KEYSETCMTEDT = 4008,
    ID_KEYSETSRCST = 4009,
    ID_KEYSETSRCLB = 4010,
    ID_KEYSETDSTLB = 4012,
    ID_KEYSETKEYCMTLB = 4014,
    ID_DELLDFILLB = 4100,
    ID_MONITEREDT = 4200,
};
constexpr int RUNCKB_MAX = 70;
