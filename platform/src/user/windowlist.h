// The window tree as the dialog manager and the common dialogs see it, beyond
// the public calls: handles in the orders they need, never the window record.
#pragma once
#include <vector>

#include "platform/win.h"

namespace emu::user {

// h lies inside ancestor (a child, a child's child...), not ancestor itself.
bool isDescendant(HWND ancestor, HWND h);
// The top-level window h is or lies in; 0 for a handle that is no window.
HWND topLevelOf(HWND h);
// The direct children of parent in the order they were made (a dialog's
// order of controls), those being destroyed left out.
std::vector<HWND> childrenInCreationOrder(HWND parent);
// Every window of the desktop in the order it was made, those being
// destroyed left out.
std::vector<HWND> windowsInCreationOrder();

}  // namespace emu::user
