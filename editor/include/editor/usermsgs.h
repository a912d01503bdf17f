// The messages the editor's windows and the engine exchange (all sent
// except WM_CUTEXENAM, which the client window posts to itself).
#pragma once
#include "platform/win.h"
#include "swivellb.h"   // WM_DPMONITER, the engine's message to its host window

constexpr UINT WM_RUNCKBCLICKED = WM_USER + 102;      // run check box: wParam its id
constexpr UINT WM_STARTKEYSETKEYIN = WM_USER + 104;   // wParam 2 source, 1 destination
constexpr UINT WM_ENDKEYSETKEYIN = WM_USER + 105;
constexpr UINT WM_CHANGEKEYSET = WM_USER + 106;       // lParam: the captured notation
constexpr UINT WM_CUTEXENAM = WM_USER + 107;
constexpr UINT WM_DPSTATUS = WM_USER + 108;           // lParam: a status text or null
