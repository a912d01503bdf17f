// The driver's view of pictures and menus: names and texts for "show cursor"
// and "show menu".
#pragma once
#include <string>

#include "platform/win.h"

namespace emu {

// A cursor's or icon's name: IDC_ARROW, IDI_HAND, a resource's name such as
// CLISTBOX_MOVE, or "#N" for a resource known by number; empty for no picture.
std::string pictureName(HANDLE picture);
// The menu an item a line: "TEXT" then the id (or popup), then enabled, greyed
// or disabled, and checked; a popup's items follow indented two spaces deeper;
// a separator reads "separator". Texts are code page 932. Empty for no menu.
std::string menuText(HMENU menu);

}  // namespace emu
