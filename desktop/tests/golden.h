// Comparing a snapshot with its golden PNG in tests/golden, byte for byte. A
// change of look rewrites the golden knowingly: SWIVEL_UPDATE_GOLDEN=1. And
// the snapshot of the one dialog a program has open.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "frontend/png.h"
#include "platform/driver.h"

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

// The desktop's only open dialog, which must be the active window, as PNG.
inline void snapshotOnlyDialog(std::vector<uint8_t>* png) {
    std::vector<HWND> dialogs = emu::openDialogs();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(GetActiveWindow(), dialogs[0]);
    RECT area;
    GetWindowRect(dialogs[0], &area);
    std::string why;
    ASSERT_TRUE(frontend::snapshotPng(&area, nullptr, png, &why)) << why;
}
