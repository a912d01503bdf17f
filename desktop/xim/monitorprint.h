// The engine's monitor lines on standard output, for the bridge without a
// window: the editor's frame (the engine's host window) is watched for them
// as they arrive, and monitoring is switched on.
#pragma once
#include "platform/driver.h"

namespace xim {

// editor: the running editor's instance. Lines are printed in UTF-8.
void printMonitor(HINSTANCE editor);

}  // namespace xim
