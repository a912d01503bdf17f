/*
 * Prepares the folder that holds drive C and boots the desktop on it. The path is worked out from
 * the environment, and the folder is made and tested for writing before use. Booting comes before
 * the samples, because they are placed through the desktop's own path mapping.
 */
#include "root.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <utility>

#include "platform/driver.h"
#include "samples/sample.h"

namespace swivel {

namespace fs = std::filesystem;

std::string defaultRoot() {
    const char* data = std::getenv("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is passed over as if unset, and HOME decides.
    if (data && *data == '/') return (fs::path(data) / "swivel").string();
    const char* home = std::getenv("HOME");
    if (home && *home) return (fs::path(home) / ".local" / "share" / "swivel").string();
    return "";
}

bool makeRoot(const std::string& root, std::string* why) {
    std::error_code ec;
    fs::create_directories(root, ec);
    if (ec) {
        *why = "cannot make the folder " + root + ": " + ec.message();
        return false;
    }
    if (!fs::is_directory(root, ec)) {
        *why = root + " is not a folder";
        return false;
    }
    const fs::path probe = fs::path(root) / ".swivel-probe";
    // Cleared so that a failed fopen that sets no errno is told from a stale value; EACCES then
    // stands in for the reason.
    errno = 0;
    std::FILE* f = std::fopen(probe.c_str(), "wb");
    if (!f) {
        *why = "cannot write in the folder " + root + ": " + std::strerror(errno ? errno : EACCES);
        return false;
    }
    std::fclose(f);
    fs::remove(probe, ec);
    return true;
}

bool bootPersonalDesktop(emu::DesktopConfig cfg, std::string* why) {
    // cfg is a copy, so the caller's configuration keeps its own root, clock and key step.
    cfg.root = fs::absolute(cfg.root).string();
    cfg.realClock = true;
    cfg.keyStep = 0;
    if (!emu::bootDesktop(cfg)) {
        *why = "the desktop does not boot in " + cfg.root;
        return false;
    }
    std::string reason;
    if (!putSamples(&reason)) {
        // The desktop is already up here, so it is taken down before failure is reported.
        emu::shutdownDesktop();
        *why = "the desktop does not boot: " + reason;
        return false;
    }
    return true;
}

bool putSamples(std::string* why) {
    // Each only when missing: the person's own files are kept.
    for (const auto& [dosPath, write] :
         {std::pair{"C:\\SWIVEL\\SWIVEL.DEF", &samples::writeSampleDef},
          std::pair{"C:\\SWIVEL\\SWIVEL.HLP", &samples::writeHelpFile}}) {
        const std::string file = emu::hostPath(dosPath);
        std::error_code ec;
        // A path that maps to no host file is skipped and does not count as a failure.
        if (file.empty() || fs::exists(file, ec)) continue;
        if (!write(file, why)) return false;
    }
    return true;
}

}  // namespace swivel
