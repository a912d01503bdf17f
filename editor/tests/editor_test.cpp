// The editor as a program on a desktop: started, driven with the mouse,
// closed; what it leaves in SWIVEL.INI and who owns its boxes.
#include <gtest/gtest.h>

#include <string>

#include "editor/swivel.h"
#include "platform/driver.h"
#include "testsupport/deffile.h"
#include "testsupport/tempdesk.h"

namespace {

constexpr const char kEditor[] = "C:\\SWIVEL\\SWIVEL.EXE";

class Editor : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = testsupport::bootTempDesktop("editor-run");
        ASSERT_FALSE(root_.empty());
        emu::registerProgram(kEditor, swivelWinMain);
        ASSERT_TRUE(testsupport::writeHostFile(emu::hostPath("C:\\SWIVEL\\SWIVEL.DEF"),
                                               testsupport::defFileBytes("[start]\nname: Emacs\n"
                                                                         "program: MEMO.EXE    Memo\n"
                                                                         "list:\nCtrl+F\t-->\tRight\n")));
    }
    void TearDown() override { testsupport::shutdownTempDesktop(root_); }

    HINSTANCE start(int show = SW_SHOWNORMAL) {
        HINSTANCE inst = emu::startProgram(kEditor, "", show);
        emu::runUntilIdle();
        return inst;
    }
    static HWND frameOf(HINSTANCE inst) {
        for (HWND h : emu::topLevelWindows(inst)) {
            char cls[64];
            GetClassName(h, cls, sizeof cls);
            if (std::string(cls) == "Swivel_Main_Frame") return h;
        }
        return 0;
    }
    static std::string ini(const char* key) {
        char buf[300];
        GetPrivateProfileString("SWIVEL", key, "(none)", buf, sizeof buf, "SWIVEL.INI");
        return buf;
    }
    static void mouse(int x, int y, int what) {
        POINT p{static_cast<int16_t>(x), static_cast<int16_t>(y)};
        if (what == 0) emu::mouseMove(p);
        else emu::mouseButton(p, true, what == 1);
        emu::runUntilIdle();
    }

    std::string root_;
};

TEST_F(Editor, EngineRunsWhileTheFrameLivesAndSavesItsSettingsAfterTheLoop) {
    HINSTANCE inst = start();
    HWND frame = frameOf(inst);
    ASSERT_NE(frame, 0);
    // The engine was running when the client window read its directory.
    HWND programs = 0;
    for (HWND h : emu::childWindows(frame))
        if (GetWindowWord(h, GWW_ID) == 2000) programs = h;
    ASSERT_NE(programs, 0);
    EXPECT_EQ(SendMessage(programs, LB_GETCOUNT, 0, 0), 1);
    EXPECT_EQ(ini("LoadDefineFile0"), "(none)");
    emu::closeProgram(inst);
    EXPECT_FALSE(emu::programRunning(inst));
    EXPECT_EQ(ini("LoadDefineFile0"), "C:\\SWIVEL\\SWIVEL.DEF");   // the engine's stop
    EXPECT_EQ(ini("status0"), "0 MEMO.EXE Emacs");                 // the client window's
    EXPECT_EQ(ini("Reopen"), "1");                                 // the frame's
}

TEST_F(Editor, EngineFailureBoxesAtStartAreOwnedByTheFrame) {
    WritePrivateProfileString("SWIVEL", "LoadDefineFile0", "C:\\APPS\\GONE.DEF", "SWIVEL.INI");
    HINSTANCE inst = start();
    HWND frame = frameOf(inst);
    ASSERT_NE(frame, 0);
    ASSERT_EQ(emu::messageBoxes().size(), 1u);
    EXPECT_EQ(emu::messageBoxes()[0].owner, frame);
    EXPECT_EQ(emu::messageBoxes()[0].style & MB_ICONHAND, MB_ICONHAND);
}

TEST_F(Editor, SecondStartRestoresTheFirstAndEndsWithOne) {
    HINSTANCE first = start(SW_SHOWMINIMIZED);
    HWND frame = frameOf(first);
    ASSERT_TRUE(IsIconic(frame));
    HINSTANCE second = start();
    ASSERT_NE(second, 0);
    EXPECT_FALSE(emu::programRunning(second));
    EXPECT_EQ(emu::programExitCode(second), 1);
    EXPECT_TRUE(emu::topLevelWindows(second).empty());
    EXPECT_FALSE(IsIconic(frame));
    EXPECT_EQ(GetFocus(), frame);
    EXPECT_TRUE(emu::programRunning(first));
}

TEST_F(Editor, FrameMovedByItsCaptionKeepsThePlaceForTheNextStart) {
    HINSTANCE inst = start();
    HWND frame = frameOf(inst);
    RECT r{};
    GetWindowRect(frame, &r);
    ASSERT_EQ(r.left, 0);
    mouse(200, 10, 0);
    mouse(200, 10, 1);
    mouse(230, 40, 0);
    mouse(250, 60, 0);
    mouse(250, 60, 2);
    GetWindowRect(frame, &r);
    ASSERT_EQ(r.left, 50);
    ASSERT_EQ(r.top, 50);
    emu::closeProgram(inst);
    EXPECT_EQ(ini("x"), "50");
    EXPECT_EQ(ini("y"), "50");
    EXPECT_EQ(ini("w"), "400");
    EXPECT_EQ(ini("h"), "400");

    inst = start();
    GetWindowRect(frameOf(inst), &r);
    EXPECT_EQ(r.left, 50);
    EXPECT_EQ(r.top, 50);
    EXPECT_EQ(r.right - r.left, 400);
}

}  // namespace
