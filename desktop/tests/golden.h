// A snapshot compared byte for byte with its golden file in GOLDEN_DIR;
// with SWIVEL_UPDATE_GOLDEN set the golden is rewritten first, knowingly.
#pragma once
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#ifndef GOLDEN_DIR
#error "GOLDEN_DIR names the folder of the golden snapshots"
#endif

namespace golden {

// False when the golden is missing or differs.
inline bool matches(const std::vector<uint8_t>& png, const std::string& name) {
    std::string path = std::string(GOLDEN_DIR) + "/" + name;
    if (std::getenv("SWIVEL_UPDATE_GOLDEN"))
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::vector<uint8_t> golden{std::istreambuf_iterator<char>(in), {}};
    return golden == png;
}

}  // namespace golden
