// A desktop per test with the program RESTEST.EXE running, whose resource
// script (restest.res.txt) is compiled into this test program.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/driver.h"
#include "platform/driverres.h"

namespace restest {

inline int idleMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    MSG m;
    while (GetMessage(&m, 0, 0, 0)) DispatchMessage(&m);
    return 0;
}

class ResDesk : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = std::filesystem::temp_directory_path() /
                ("restest_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        emu::DesktopConfig c;
        c.root = root_.string();
        ASSERT_TRUE(emu::bootDesktop(c));
        emu::registerProgram("C:\\APPS\\RESTEST.EXE", idleMain);
        emu::registerProgram("C:\\APPS\\BARE.EXE", idleMain);
        app_ = emu::startProgram("C:\\APPS\\RESTEST.EXE");
        bare_ = emu::startProgram("C:\\APPS\\BARE.EXE");
        ASSERT_TRUE(app_ && bare_);
    }
    void TearDown() override {
        emu::shutdownDesktop();
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }

    std::filesystem::path root_;
    HINSTANCE app_ = 0;
    HINSTANCE bare_ = 0;  // a program with no resources of its own
};

}  // namespace restest
