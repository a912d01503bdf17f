// The classes every program finds without registering them: the standard
// controls, dialogs, popup menus. Each such class's own file adds it once, at
// static initialisation; every boot registers them anew, under no program's
// module, so a program's own class of the same name still comes first.
#pragma once
#include <string>

#include "platform/win.h"
#include "platform/winres.h"

namespace emu::user {

// What a window of the class holds, in words, for the driver's
// describeControl (a line or a few, code page 932).
using DescribeFn = std::string (*)(HWND hwnd);

// The text the WNDCLASS names must outlive the process (string literals).
// The pointer over a window of the class is the system's cursor named so
// (the arrow unless given), so that no shape set elsewhere lingers over it.
void addSystemClass(const WNDCLASS& wc, DescribeFn describe = nullptr, LPCSTR cursor = IDC_ARROW);
// The describer of the system class of that name; null for none.
DescribeFn systemClassDescriber(LPCSTR className);
void registerSystemClasses();

}  // namespace emu::user
