// A desktop whose drive C lives in a fresh folder of the host's /tmp, for a
// program that reads files on a desktop of its own and leaves nothing behind.
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/driver.h"

namespace emu {

std::string bootTempDesktop(const std::string& name, DesktopConfig cfg)
{
    std::string tmpl = "/tmp/" + name + "-XXXXXX";
    if (mkdtemp(tmpl.data()) == nullptr)
        return {};
    cfg.root = tmpl;
    if (!bootDesktop(cfg)) {
        std::error_code ec;
        std::filesystem::remove_all(tmpl, ec);
        return {};
    }
    return tmpl;
}

void shutdownTempDesktop(const std::string& root)
{
    shutdownDesktop();
    if (root.empty())
        return;
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
}

}  // namespace emu
