// A desktop whose drive C lives in a fresh temp folder.
#pragma once
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/driver.h"

namespace testsupport {

// Makes /tmp/<name>-XXXXXX and boots the desktop of cfg on it (cfg.root is
// set here). Returns the folder, or "" when either step fails; the folder is
// then already gone.
inline std::string bootTempDesktop(const std::string& name, emu::DesktopConfig cfg = {})
{
    std::string tmpl = "/tmp/" + name + "-XXXXXX";
    if (mkdtemp(tmpl.data()) == nullptr)
        return {};
    cfg.root = tmpl;
    if (!emu::bootDesktop(cfg)) {
        std::error_code ec;
        std::filesystem::remove_all(tmpl, ec);
        return {};
    }
    return tmpl;
}

// Shuts the desktop down and removes its folder.
inline void shutdownTempDesktop(const std::string& root)
{
    emu::shutdownDesktop();
    if (root.empty())
        return;
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
}

}  // namespace testsupport
