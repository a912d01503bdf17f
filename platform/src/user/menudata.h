// Menus as data: what the menu calls keep and what the frame's menu bar, the
// popup tracking and the driver read. A menu is a plain list of items; a popup
// item owns its submenu.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/win.h"

namespace emu::user {

struct MenuItem {
    std::string text;  // code page 932, '&' marks the mnemonic, '\t' the accelerator text
    UINT flags = 0;    // MF_POPUP, MF_SEPARATOR, MF_GRAYED, MF_DISABLED, MF_CHECKED, ...
    UINT id = 0;       // the command; 0 for separators and popups
    HMENU popup = 0;
};

struct Menu {
    HMENU handle = 0;
    bool isPopup = false;
    std::vector<MenuItem> items;
};

struct MenuState {
    std::vector<std::unique_ptr<Menu>> slots;  // handle = kFirstMenu + 4 * slot
    int live = 0;
};

constexpr HMENU kFirstMenu = 0x8000;
constexpr int kMaxMenus = 4096;

// At boot: every menu of the previous desktop gone.
void resetMenus();
Menu* menuOf(HMENU h);  // null for a handle that is no menu
int liveMenuCount();
// Its item at a position (MF_BYPOSITION) or with a command (depth first
// through the popups); null when none. With a command, *owner is the menu
// that holds the item.
MenuItem* findMenuItem(HMENU h, UINT item, UINT flags, Menu** owner = nullptr);

// The menu as text, an item a line: its text in quotes, its id (or "popup"),
// its state (enabled, greyed or disabled, and checked); a popup's items
// follow it indented by two more spaces. Texts stay code page 932.
std::string dumpMenu(HMENU h);

}  // namespace emu::user
