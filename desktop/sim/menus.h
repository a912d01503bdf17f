// Menus as a script names them: an item path found by the items' texts, the
// mnemonics that choose them by key, and the menu as lines for "show menu".
#pragma once
#include <string>
#include <vector>

#include "platform/win.h"

namespace sim {

// The positions of the items named, the first in the bar, each next one in
// the popup of the one before; a text matches an item's text, its text
// before the tab, that without its '&' marks, or that without its "(&X)"
// (texts in code page 932). The last must be an item, not a popup.
// False with the reason (in code page 932) when one is not there.
// popup: the last text names a popup, which is opened rather than chosen.
bool findMenuPath(HMENU bar, const std::vector<std::string>& texts, std::vector<int>* positions,
                  std::string* why, bool popup = false);
// The item's mnemonic (the character after its '&'), 0 for none.
char menuMnemonic(HMENU menu, int position);

}  // namespace sim
