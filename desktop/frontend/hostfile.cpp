#include "frontend/hostfile.h"

#include <cstdio>
#include <filesystem>

namespace frontend {

bool writeFileWhole(const std::string& path, const void* data, size_t size, std::string* why) {
    const std::string temp = path + ".tmp";
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) {
        *why = "cannot write " + path;
        return false;
    }
    bool ok = std::fwrite(data, 1, size, f) == size;
    ok = std::fclose(f) == 0 && ok;
    std::error_code ec;
    if (ok) std::filesystem::rename(temp, path, ec);
    if (!ok || ec) {
        std::filesystem::remove(temp, ec);
        *why = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace frontend
