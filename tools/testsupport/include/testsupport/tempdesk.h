// A desktop whose drive C lives in a fresh temp folder: the platform's own.
#pragma once
#include "platform/driver.h"

namespace testsupport {

using emu::bootTempDesktop;
using emu::shutdownTempDesktop;

}  // namespace testsupport
