// The classes every program finds without registering them: the standard
// controls, dialogs, popup menus. Each such class's own file adds it once, at
// static initialisation; every boot registers them anew, under no program's
// module, so a program's own class of the same name still comes first.
#pragma once
#include "platform/win.h"

namespace emu::user {

// The text the WNDCLASS names must outlive the process (string literals).
void addSystemClass(const WNDCLASS& wc);
void registerSystemClasses();

}  // namespace emu::user
