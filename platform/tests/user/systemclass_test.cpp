// A class added as a system class is there for every program of every boot,
// and a program's own class of the same name comes first.
#include <gtest/gtest.h>

#include "user/systemclass.h"
#include "userdesk.h"

namespace {

// Both window procedures count the WM_CREATE they get, so the two counters tell which class
// CreateWindow picked for a name they share. The system class is added once, outside any desktop,
// while the fixture boots a desktop for each test and then zeroes the counters. Each program
// returns 1 if its window was created, and the tests read that back as its exit code.
int gSystemCreates = 0;
LRESULT systemProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_CREATE) ++gSystemCreates;
    return DefWindowProc(hwnd, msg, wParam, lParam);
}
int gOwnCreates = 0;
LRESULT ownProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_CREATE) ++gOwnCreates;
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

// The lambda runs when this constant is initialised, so the class is added once per process, not
// once per boot.
const bool kAdded = [] {
    WNDCLASS wc{};
    wc.lpfnWndProc = systemProc;
    wc.lpszClassName = "TestSystemClass";
    emu::user::addSystemClass(wc);
    return true;
}();

}  // namespace

using namespace usertest;

namespace {

int systemClassUser(HINSTANCE hi, HINSTANCE, LPSTR, int) {
    // The lower-case name must still find "TestSystemClass", and the program registers no class
    // itself.
    HWND h = CreateWindow("testsystemclass", "", WS_OVERLAPPED, 0, 0, 10, 10, 0, 0, hi, nullptr);
    DestroyWindow(h);
    return h != 0;
}

int ownClassUser(HINSTANCE hi, HINSTANCE, LPSTR, int) {
    HWND h = smallWindow(hi, ownProc, "TestSystemClass", "", WS_OVERLAPPED);
    DestroyWindow(h);
    return h != 0;
}

class SystemClass : public Desk {
protected:
    void SetUp() override {
        Desk::SetUp();
        gSystemCreates = gOwnCreates = 0;
    }
};

TEST_F(SystemClass, IsFoundByEveryProgramOfEveryBoot) {
    ASSERT_TRUE(kAdded);
    emu::registerProgram("C:\\APPS\\USES.EXE", systemClassUser);
    HINSTANCE first = emu::startProgram("C:\\APPS\\USES.EXE");
    emu::runUntilIdle();
    EXPECT_EQ(emu::programExitCode(first), 1);
    EXPECT_EQ(gSystemCreates, 1);

    // Booting again leaves the counters alone, so the second program takes gSystemCreates from 1
    // to 2.
    boot(emu::Layout::jp106);   // a second desktop registers it again
    emu::registerProgram("C:\\APPS\\USES.EXE", systemClassUser);
    HINSTANCE second = emu::startProgram("C:\\APPS\\USES.EXE");
    emu::runUntilIdle();
    EXPECT_EQ(emu::programExitCode(second), 1);
    EXPECT_EQ(gSystemCreates, 2);
}

TEST_F(SystemClass, AProgramsOwnClassOfTheSameNameComesFirst) {
    emu::registerProgram("C:\\APPS\\OWN.EXE", ownClassUser);
    HINSTANCE h = emu::startProgram("C:\\APPS\\OWN.EXE");
    emu::runUntilIdle();
    EXPECT_EQ(emu::programExitCode(h), 1);
    EXPECT_EQ(gOwnCreates, 1);
    EXPECT_EQ(gSystemCreates, 0);
}

}  // namespace
