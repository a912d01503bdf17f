// The platform's side of the compiled resources: the modules registered as
// programs load, found by an instance's module name.
#pragma once
#include <string>

#include "platform/restemplates.h"
#include "platform/win.h"

namespace emu::res {

// The module whose resources hInstance sees: the system's ("USER") for 0,
// else the program file's name without extension; null when none registered.
const ModuleTemplate* moduleOf(HINSTANCE hInstance);
// The resource of that type by name or MAKEINTRESOURCE number; null when none.
const ResourceTemplate* findTemplate(const ModuleTemplate* module, uint16_t type, LPCSTR name);
// What the dialog manager builds a dialog from; null when there is none.
const DialogTemplate* findDialog(HINSTANCE hInstance, LPCSTR name);

}  // namespace emu::res
