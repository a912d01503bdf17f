// The programs of the system itself (the help viewer): each one's own file
// adds it once at static initialisation; every boot registers them anew, as
// if the driver had registered them, so a driver may still replace one.
#pragma once
#include <string>

#include "platform/driver.h"

namespace emu::user {

void addSystemProgram(const std::string& dosModulePath, WinMainFn entry);
void registerSystemPrograms();

}  // namespace emu::user
