// The desktop a fuzz target runs on for its whole life: booted once on a
// fresh temp folder, shut down and removed at exit. A target that cannot
// have it stops at once rather than fuzz nothing.
#pragma once
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine.h"
#include "platform/driver.h"
#include "stores.h"
#include "testsupport/tempdesk.h"

namespace fuzzdesk {

// Boots the desktop in /tmp/<name>-XXXXXX; its folder.
inline const std::string& desktop(const char* name)
{
    static const std::string root = testsupport::bootTempDesktop(name);
    if (root.empty())
        std::abort();
    std::atexit([] { testsupport::shutdownTempDesktop(root); });
    return root;
}

// The desktop with the engine's stores made on the engine's own allocator,
// as the engine has them once started.
inline const std::string& engineDesktop(const char* name)
{
    const std::string& root = desktop(name);
    useEngineAllocator();
    if (makeEngineStores() != 0)
        std::abort();
    return root;
}

// The desktop with the engine's stores made and path the one file of the
// load list; the host file a target writes each input to.
inline std::string loaderDesktop(const char* name, const char* path)
{
    desktop(name);
    if (makeEngineStores() != 0)
        std::abort();
    ldDefLs->app(path);
    return emu::hostPath(path);
}

// Shift, Ctrl and Alt held or not, from bits 0, 1 and 2.
inline void holdModifiers(uint8_t bits)
{
    BYTE ks[256];
    GetKeyboardState(ks);
    ks[VK_SHIFT] = (bits & 1) ? 0x80 : 0;
    ks[VK_CONTROL] = (bits & 2) ? 0x80 : 0;
    ks[VK_MENU] = (bits & 4) ? 0x80 : 0;
    SetKeyboardState(ks);
}

}  // namespace fuzzdesk
