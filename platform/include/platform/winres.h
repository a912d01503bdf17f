// Resources and menus of the emulated Windows 3.1: a program's menus, dialogs,
// icons, cursors and strings come from its resource script, compiled in at
// build time (docs/resources.md). Included by platform/win.h.
#pragma once
#include <cstdint>

using HRSRC = uint16_t;

// A resource is named by a string (found without regard to case; "#12" is
// the number 12) or by a number passed as MAKEINTRESOURCE(n).
inline LPCSTR MAKEINTRESOURCE(int n) {
    return reinterpret_cast<LPCSTR>(static_cast<uintptr_t>(static_cast<WORD>(n)));
}
inline bool IS_INTRESOURCE(LPCSTR name) { return (reinterpret_cast<uintptr_t>(name) >> 16) == 0; }

#define RT_CURSOR MAKEINTRESOURCE(1)
#define RT_ICON MAKEINTRESOURCE(3)
#define RT_MENU MAKEINTRESOURCE(4)
#define RT_DIALOG MAKEINTRESOURCE(5)
#define RT_STRING MAKEINTRESOURCE(6)

// The system's pictures, for LoadCursor(0, ...) and LoadIcon(0, ...).
#define IDC_ARROW MAKEINTRESOURCE(32512)
#define IDC_IBEAM MAKEINTRESOURCE(32513)
#define IDC_WAIT MAKEINTRESOURCE(32514)
#define IDC_CROSS MAKEINTRESOURCE(32515)
#define IDC_UPARROW MAKEINTRESOURCE(32516)
#define IDC_SIZE MAKEINTRESOURCE(32640)
#define IDC_SIZENWSE MAKEINTRESOURCE(32642)
#define IDC_SIZENESW MAKEINTRESOURCE(32643)
#define IDC_SIZEWE MAKEINTRESOURCE(32644)
#define IDC_SIZENS MAKEINTRESOURCE(32645)
#define IDI_APPLICATION MAKEINTRESOURCE(32512)
#define IDI_HAND MAKEINTRESOURCE(32513)
#define IDI_QUESTION MAKEINTRESOURCE(32514)
#define IDI_EXCLAMATION MAKEINTRESOURCE(32515)
#define IDI_ASTERISK MAKEINTRESOURCE(32516)

// ---- Finding and loading ------------------------------------------------------
// hInstance 0 is the system. FindResource answers 0 when the module has no such
// resource; LockResource gives the compiled record of platform/restemplates.h
// (a MenuTemplate, DialogTemplate or PictureTemplate by type). The records
// are constant and live as long as the program, so FreeResource frees nothing.
HRSRC FindResource(HINSTANCE hInstance, LPCSTR name, LPCSTR type);
HGLOBAL LoadResource(HINSTANCE hInstance, HRSRC hrsrc);
const void* LockResource(HGLOBAL hResData);
BOOL FreeResource(HGLOBAL hResData);  // 0: freed

// Copies the string into buffer, cut to size - 1 bytes without splitting a
// double-byte character, and answers its length; 0 when there is no such string.
int LoadString(HINSTANCE hInstance, UINT id, LPSTR buffer, int size);
// The same picture handle every time for the same resource; 0 when missing.
HCURSOR LoadCursor(HINSTANCE hInstance, LPCSTR name);
HICON LoadIcon(HINSTANCE hInstance, LPCSTR name);

// ---- Menus ----------------------------------------------------------------------
constexpr UINT MF_INSERT = 0x0000;
constexpr UINT MF_CHANGE = 0x0080;
constexpr UINT MF_APPEND = 0x0100;
constexpr UINT MF_DELETE = 0x0200;
constexpr UINT MF_REMOVE = 0x1000;
constexpr UINT MF_BYCOMMAND = 0x0000;
constexpr UINT MF_BYPOSITION = 0x0400;
constexpr UINT MF_SEPARATOR = 0x0800;
constexpr UINT MF_ENABLED = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_DISABLED = 0x0002;
constexpr UINT MF_UNCHECKED = 0x0000;
constexpr UINT MF_CHECKED = 0x0008;
constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_POPUP = 0x0010;
constexpr UINT MF_MENUBARBREAK = 0x0020;
constexpr UINT MF_MENUBREAK = 0x0040;
constexpr UINT MF_HILITE = 0x0080;
constexpr UINT MF_UNHILITE = 0x0000;
constexpr UINT MF_SYSMENU = 0x2000;
constexpr UINT MF_HELP = 0x4000;

// A menu bar (CreateMenu) or a popup (CreatePopupMenu). A popup appended with
// MF_POPUP belongs to its parent menu and is destroyed with it.
HMENU CreateMenu();
HMENU CreatePopupMenu();
BOOL DestroyMenu(HMENU hMenu);
HMENU LoadMenu(HINSTANCE hInstance, LPCSTR name);
// idNewItem is the command id, or the popup's HMENU with MF_POPUP.
BOOL AppendMenu(HMENU hMenu, UINT flags, UINT idNewItem, LPCSTR text);
// Before the item at position (MF_BYPOSITION; -1 appends) or with that command.
BOOL InsertMenu(HMENU hMenu, UINT position, UINT flags, UINT idNewItem, LPCSTR text);
BOOL ModifyMenu(HMENU hMenu, UINT position, UINT flags, UINT idNewItem, LPCSTR text);
BOOL DeleteMenu(HMENU hMenu, UINT position, UINT flags);  // destroys a popup it removes
BOOL RemoveMenu(HMENU hMenu, UINT position, UINT flags);  // keeps it
HMENU GetSubMenu(HMENU hMenu, int position);
int GetMenuItemCount(HMENU hMenu);              // -1 for a handle that is no menu
UINT GetMenuItemID(HMENU hMenu, int position);  // 0xFFFF for a popup or no item
int GetMenuString(HMENU hMenu, UINT idItem, LPSTR buffer, int size, UINT flags);
// Answer the previous state (MF_GRAYED | MF_DISABLED, or MF_CHECKED), -1 when
// there is no such item. By command, popups are searched depth first.
int EnableMenuItem(HMENU hMenu, UINT idItem, UINT enable);
int CheckMenuItem(HMENU hMenu, UINT idItem, UINT check);
// The item's flags; for a popup the number of its items in the high byte.
// 0xFFFF when there is no such item.
UINT GetMenuState(HMENU hMenu, UINT idItem, UINT flags);
BOOL IsMenu(HMENU hMenu);

// ---- Menus on screen -------------------------------------------------------------
// Sent to the frame while a menu is tracked: WM_INITMENU (wParam the menu bar or
// system menu) once before anything opens, WM_INITMENUPOPUP (wParam the popup,
// lParam low word its position, high word 1 for the system menu) before each
// popup opens, WM_MENUSELECT (wParam the item's id or, for a popup item, the
// popup; lParam low word the item's flags, high word the menu holding it;
// flags 0xFFFF and menu 0 when tracking ends) as the highlight moves.
constexpr UINT WM_INITMENU = 0x0116;
constexpr UINT WM_INITMENUPOPUP = 0x0117;
constexpr UINT WM_MENUSELECT = 0x011F;

// TrackPopupMenu: where x lies on the popup, and the button that chooses.
constexpr UINT TPM_LEFTALIGN = 0x0000;
constexpr UINT TPM_CENTERALIGN = 0x0004;
constexpr UINT TPM_RIGHTALIGN = 0x0008;
constexpr UINT TPM_LEFTBUTTON = 0x0000;
constexpr UINT TPM_RIGHTBUTTON = 0x0002;

// Shows the popup at the screen point and tracks it until an item is chosen or
// the popup is left; a chosen enabled item is posted to owner as WM_COMMAND.
// FALSE when the popup is no menu, owner no window, or a menu is tracked already.
BOOL TrackPopupMenu(HMENU hMenu, UINT flags, int x, int y, int reserved, HWND owner,
                    const RECT* reserved2);

