// The driver's view of pictures and menus: names and texts for "show cursor"
// and "show menu".
#pragma once
#include <string>
#include <vector>

#include "platform/win.h"

namespace emu {

// A cursor's or icon's name: IDC_ARROW, IDI_HAND, a resource's name such as
// CLISTBOX_MOVE, or "#N" for a resource known by number; empty for no picture.
std::string pictureName(HANDLE picture);
// The menu an item a line: "TEXT" then the id (or popup), then enabled, greyed
// or disabled, and checked; a popup's items follow indented two spaces deeper;
// a separator reads "separator". Texts are code page 932. Empty for no menu.
std::string menuText(HMENU menu);

// Menus on screen, for drivers that operate them as a person would: a menu and
// its items' rectangles on the screen.
struct MenuOnScreen {
    HMENU menu;
    std::vector<RECT> items;
};
// An item's text as a person reads it: the part before the tab, its '&' marks
// left out ("&&" is one '&'); and its mnemonic (the character after its '&',
// ASCII upper-cased), 0 for none.
std::string menuPlainText(const std::string& itemText);
char menuMnemonic(const std::string& itemText);
// The frame's menu bar where it was last drawn; menu 0 when it has none.
MenuOnScreen menuBarOnScreen(HWND frame);
// The popups open now, the first opened first; empty when no menu is tracked.
std::vector<MenuOnScreen> openMenus();

}  // namespace emu
