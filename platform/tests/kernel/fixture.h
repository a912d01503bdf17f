// A fresh desktop root for each test, removed afterwards.
#pragma once
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "platform/driver.h"
#include "platform/win.h"

// Points the emulated kernel at a temporary root, where drive C is the folder "C". Tests can so
// prepare and inspect host files behind its back.
class KernelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the final name into this array, so it must be writable.
        char tmpl[] = "/tmp/swivel-kernel.XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        root = tmpl;
        emu::kernel::reset(root);
    }
    void TearDown() override {
        namespace fs = std::filesystem;
        // Permissions come back first, since an ordinary user cannot empty a folder without write
        // permission.
        for (auto& e : fs::recursive_directory_iterator(root))
            fs::permissions(e.path(), fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(root);
        emu::kernel::reset("");
    }
    // Host path below drive C's folder.
    std::string c(const std::string& rel) const { return root + "/C/" + rel; }
    // Creates missing parent folders and overwrites an existing file. The temporary stream closes
    // within the statement, so the bytes are readable on return.
    static void put(const std::string& host, const std::string& bytes) {
        std::filesystem::create_directories(std::filesystem::path(host).parent_path());
        std::ofstream(host, std::ios::binary) << bytes;
    }
    // A missing file also reads as "".
    static std::string get(const std::string& host) {
        std::ifstream in(host, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static std::set<std::string> names(const std::string& dir) {
        std::set<std::string> out;
        for (auto& e : std::filesystem::directory_iterator(dir)) out.insert(e.path().filename());
        return out;
    }
    std::string root;
};
