// The input method: open flag, composition, committed strings.
#include <cstring>

#include "userdesk.h"

namespace usertest {
namespace {

// Runs a small program whose window procedure notes the strings that the input method commits, and
// sets them against the plain characters that arrive as WM_CHAR. Keys only enter a queue at first,
// so the tests call emu::runUntilIdle before they look at the outcome. The open flag is read and
// set through an IMESTRUCT in a global block. This list outlives the fixture, so SetUp clears it.
std::vector<std::string> gReports;

// The block's handle is in the low 16 bits of lParam. The text is copied while the block is
// locked, and the message then goes on to echoProc like the others.
LRESULT imeProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == WM_IME_REPORT && w == IR_STRING) {
        auto hs = static_cast<HGLOBAL>(l & 0xFFFF);
        const char* s = static_cast<const char*>(GlobalLock(hs));
        // A std::string must not be made from a null pointer, so a failed lock is noted as a text
        // of its own.
        gReports.push_back(s ? s : "(no block)");
        GlobalUnlock(hs);
    }
    return echoProc(h, m, w, l);
}

class Ime : public Desk {
protected:
    void SetUp() override {
        Desk::SetUp();
        gReports.clear();
        emu::registerProgram("C:\\APPS\\IME.EXE", [](HINSTANCE hi, HINSTANCE, LPSTR, int) {
            smallWindow(hi, imeProc, "Ime", "", WS_VISIBLE);
            MSG m;
            while (GetMessage(&m, 0, 0, 0)) {
                TranslateMessage(&m);
                DispatchMessage(&m);
            }
            return 0;
        });
        ASSERT_TRUE(emu::startProgram("C:\\APPS\\IME.EXE"));
        block_ = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE | GMEM_ZEROINIT, sizeof(IMESTRUCT));
        ASSERT_TRUE(block_);
    }
    // One block serves all requests: its two fields are overwritten, it is unlocked, and its
    // handle is sent for the window that has the focus.
    LRESULT request(WORD fnc, WORD wParam) {
        auto* p = static_cast<IMESTRUCT*>(GlobalLock(block_));
        p->fnc = fnc;
        p->wParam = wParam;
        GlobalUnlock(block_);
        return SendIMEMessageEx(GetFocus(), static_cast<LPARAM>(block_));
    }
    void type(WORD vk) {
        emu::keyDown(vk);
        emu::keyUp(vk);
    }
    // Gathers the WM_CHARs seen so far in the test, not just the latest, which is why "\rx" is
    // expected after an earlier "\r".
    std::string chars() {
        std::string s;
        for (const Seen& c : seenOf(WM_CHAR, WM_CHAR)) s += static_cast<char>(c.wParam);
        return s;
    }
    HGLOBAL block_ = 0;
};

TEST_F(Ime, OpenFlagAndRequests) {
    EXPECT_EQ(request(IME_GETOPEN, 0), 0) << "starts closed";
    EXPECT_EQ(request(IME_SETOPEN, 1), 0) << "answers the previous state";
    EXPECT_NE(request(IME_GETOPEN, 0), 0);
    EXPECT_TRUE(emu::imeOpen());
    EXPECT_NE(request(IME_SETOPEN, 0), 0);
    EXPECT_FALSE(emu::imeOpen());
    EXPECT_EQ(SendIMEMessageEx(0, 0), 0) << "no block";
}

TEST_F(Ime, ComposesWhileOpenAndCommitsOnEnter) {
    request(IME_SETOPEN, 1);
    type('K');
    type('A');
    type(VK_BACK);
    type('I');
    emu::runUntilIdle();
    EXPECT_TRUE(gReports.empty());
    EXPECT_EQ(chars(), "") << "composed, not typed";
    type(VK_RETURN);
    emu::runUntilIdle();
    ASSERT_EQ(gReports.size(), 1u);
    EXPECT_EQ(gReports[0], "ki");
    EXPECT_EQ(chars(), "");
    type(VK_RETURN);   // nothing composed: Enter is a plain key
    emu::runUntilIdle();
    EXPECT_EQ(chars(), "\r");
    request(IME_SETOPEN, 0);
    type('X');
    emu::runUntilIdle();
    EXPECT_EQ(chars(), "\rx");
}

TEST_F(Ime, DisabledInputMethodLetsCharactersThrough) {
    request(IME_SETOPEN, 1);
    // The answer is the previous state: enabled here, disabled at the second call. The open flag
    // survives in between, so the later Y is composed without another IME_SETOPEN.
    EXPECT_TRUE(WINNLSEnableIME(0, FALSE));
    type('Y');
    emu::runUntilIdle();
    EXPECT_EQ(chars(), "y");
    EXPECT_FALSE(WINNLSEnableIME(0, TRUE));
    type('Y');
    type(VK_RETURN);
    emu::runUntilIdle();
    EXPECT_EQ(chars(), "y");
    ASSERT_EQ(gReports.size(), 1u);
    EXPECT_EQ(gReports[0], "y");
}

TEST_F(Ime, KanjiKeyTogglesWhenItsKeyDownIsTaken) {
    emu::keyDown(VK_KANJI);
    EXPECT_FALSE(emu::imeOpen()) << "still waiting in the input queue";
    emu::runUntilIdle();
    EXPECT_TRUE(emu::imeOpen());
    // Letting the key go does not toggle again, so a full press and release changes the flag once.
    emu::keyUp(VK_KANJI);
    emu::runUntilIdle();
    EXPECT_TRUE(emu::imeOpen());
    type(VK_KANJI);
    emu::runUntilIdle();
    EXPECT_FALSE(emu::imeOpen());
}

TEST_F(Ime, DriverCommitsAStringDirectly) {
    const std::string nihon = "\x93\xfa\x96\x7b";
    // The input method has not been opened in this test; a string from the driver does not need
    // it.
    emu::imeCommit(nihon);
    emu::runUntilIdle();
    ASSERT_EQ(gReports.size(), 1u);
    EXPECT_EQ(gReports[0], nihon);
    // With the allocation made to fail, the string is dropped whole: not even a "(no block)" entry
    // is added.
    emu::failGlobalAlloc(1);
    emu::imeCommit("lost");
    emu::runUntilIdle();
    EXPECT_EQ(gReports.size(), 1u);
}

}  // namespace
}  // namespace usertest
