// The menu bar of a frame and the tracking of its popups, for the frame code:
// the bar's height in the non-client area, its painting, and the modal
// tracking a press on the bar, Alt, F10 or a mnemonic starts.
#pragma once
#include "platform/win.h"

namespace emu::user {

// Rows of the bar for a frame whose bar is width pixels wide (0 for no menu);
// the bar takes rows * SM_CYMENU pixels.
int menuBarRows(HMENU menu, int width);
// Paints the bar into the frame's window context; bar is in window coordinates.
void paintMenuBar(HDC windowDc, const RECT& bar, HMENU menu);
// Tracking, modal until an item is chosen or the menu is left: WM_INITMENU,
// WM_INITMENUPOPUP before each popup opens, then WM_COMMAND (WM_SYSCOMMAND for
// the system menu) for an enabled item chosen. screenPt: the press that
// started it; mnemonic: 0 for Alt or F10 alone, else the character typed with
// Alt.
void trackMenuBarMouse(HWND frame, POINT screenPt);
void trackMenuBarKey(HWND frame, BYTE mnemonic);
void trackSystemMenu(HWND frame, POINT screenPt, bool byKey);

}  // namespace emu::user
