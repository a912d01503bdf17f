// Comparing a snapshot with its golden PNG in tests/golden, byte for byte. A
// change of look rewrites the golden knowingly: SWIVEL_UPDATE_GOLDEN=1.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#ifndef GOLDEN_DIR
#error "GOLDEN_DIR names the folder of the golden snapshots"
#endif

inline void expectGolden(const std::vector<uint8_t>& png, const std::string& name) {
    std::string path = std::string(GOLDEN_DIR) + "/" + name;
    if (std::getenv("SWIVEL_UPDATE_GOLDEN"))
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << path;
    std::vector<uint8_t> golden{std::istreambuf_iterator<char>(in), {}};
    EXPECT_TRUE(golden == png) << name << " differs from the golden snapshot";
}
