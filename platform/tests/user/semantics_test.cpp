// Corner cases of the desktop's semantics: VkKeyScan of NUL, the Kanji key
// under auto-repeat, a CBT hook destroying the window it is told of, and
// programs whose windows would outlive them.
#include "userdesk.h"

namespace usertest {
namespace {

// ---- VkKeyScan of NUL ---------------------------------------------------------------
// A 0 in a key's table means "types nothing"; NUL is Ctrl with the key of '@'.

TEST_F(Desk, VkKeyScanOfNulIsCtrlWithTheKeyOfAt) {
    struct Case {
        emu::Layout layout;
        WORD expected;
        BYTE vk;
        BYTE shift;
    };
    const Case cases[] = {
        {emu::Layout::jp106, 0x2C0, 0xC0, 2},   // '@' has a key of its own
        {emu::Layout::us101, 0x332, '2', 3},    // '@' is Shift+2
    };
    for (const Case& c : cases) {
        boot(c.layout);
        EXPECT_EQ(VkKeyScan(0), c.expected) << std::hex << VkKeyScan(0);
        emu::LayoutKey k{};
        BYTE shift = 0;
        ASSERT_TRUE(emu::keyForChar(0, &k, &shift));
        EXPECT_EQ(k.vk, c.vk);
        EXPECT_EQ(shift, c.shift);
    }
}

// ---- The Kanji key --------------------------------------------------------------------

TEST_F(Desk, KanjiKeyTogglesOncePerPressNotPerAutoRepeat) {
    startEcho();
    emu::keyDown(VK_KANJI);
    emu::keyRepeat(VK_KANJI);
    emu::keyRepeat(VK_KANJI);
    emu::runUntilIdle();
    EXPECT_TRUE(emu::imeOpen()) << "held down: opened by the press only";
    EXPECT_EQ(GetKeyState(VK_KANJI) & 1, 1);
    emu::keyUp(VK_KANJI);
    emu::keyDown(VK_KANJI);
    emu::keyRepeat(VK_KANJI);
    emu::runUntilIdle();
    EXPECT_FALSE(emu::imeOpen());
}

// ---- A CBT hook destroying the window it is told of -------------------------------------

HHOOK gCbt = 0;
int gCbtCalls = 0;
BOOL gNested = -1;

LRESULT destroyingCbtHook(int code, WPARAM wParam, LPARAM lParam) {
    // Bounded, so that an implementation that recurses fails instead of overflowing.
    if (code == HCBT_DESTROYWND && ++gCbtCalls < 10) gNested = DestroyWindow(wParam);
    return CallNextHookEx(gCbt, code, wParam, lParam);
}

TEST_F(Desk, CbtHookDestroyingTheWindowItIsToldOfIsToldOnce) {
    gCbtCalls = 0;
    gNested = -1;
    WNDCLASS wc{};
    wc.lpfnWndProc = echoProc;
    wc.lpszClassName = "Echo";
    ASSERT_TRUE(RegisterClass(&wc));
    HWND top = CreateWindow("Echo", "", 0, 0, 0, 10, 10, 0, 0, 0, nullptr);
    HWND child = CreateWindow("Echo", "", WS_CHILD, 0, 0, 5, 5, top, 1, 0, nullptr);
    ASSERT_TRUE(top && child);
    gCbt = SetWindowsHookEx(WH_CBT, destroyingCbtHook, 0, 0);
    seen().clear();
    EXPECT_TRUE(DestroyWindow(top));
    UnhookWindowsHookEx(gCbt);
    EXPECT_EQ(gCbtCalls, 1);
    EXPECT_FALSE(gNested) << "the destruction under way is the one that happens";
    EXPECT_FALSE(IsWindow(top) || IsWindow(child));
    EXPECT_EQ(seenOf(WM_DESTROY, WM_DESTROY).size(), 2u);
}

// ---- Nothing of a program outlives it -----------------------------------------------------

int gHookCalls = 0;
HHOOK gProgramHook = 0;

LRESULT countingHook(int code, WPARAM wParam, LPARAM lParam) {
    ++gHookCalls;
    return CallNextHookEx(gProgramHook, code, wParam, lParam);
}

LRESULT boxOnDestroyProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == WM_DESTROY) MessageBox(h, "Closing", "Box", MB_OK);
    return DefWindowProc(h, m, w, l);
}

LRESULT createOnDestroyProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == WM_DESTROY) CreateWindow("Late", "late", WS_VISIBLE, 0, 0, 5, 5, 0, 0, 0, nullptr);
    return DefWindowProc(h, m, w, l);
}

LRESULT refusingCbtHook(int, WPARAM, LPARAM) { return 1; }

class Teardown : public Desk {
protected:
    void SetUp() override {
        Desk::SetUp();
        gHookCalls = 0;
        gProgramHook = 0;
    }
    // The program's windows, timers and hooks are gone, and its old handles
    // are dead for every call.
    void expectNothingLeft(HINSTANCE p, const std::vector<HWND>& windows, const char* cls) {
        EXPECT_FALSE(emu::programRunning(p));
        EXPECT_TRUE(emu::topLevelWindows(p).empty());
        EXPECT_EQ(FindWindow(cls, nullptr), 0);
        for (HWND h : windows) {
            EXPECT_FALSE(IsWindow(h)) << h;
            EXPECT_EQ(GetWindowTask(h), 0) << h;
            EXPECT_FALSE(PostMessage(h, WM_USER, 0, 0)) << h;
        }
        uint32_t due = 0;
        EXPECT_FALSE(emu::nextTimer(&due)) << "a timer of the ended program at " << due;
        HINSTANCE e = startEcho();
        emu::keyDown('A');
        emu::runUntilIdle();
        EXPECT_EQ(seenOf(WM_KEYDOWN, WM_KEYDOWN).size(), 1u);
        EXPECT_EQ(gHookCalls, 0) << "the ended program's hook still runs";
        emu::closeProgram(e);
    }
};

// A program ended by force whose WM_DESTROY opens a box: the box cannot wait
// any more, and the rest of its teardown still happens.
TEST_F(Teardown, ProgramEndedByForceWhileItsWindowsGoRunsItsWholeTeardown) {
    emu::registerProgram("C:\\APPS\\BOX.EXE", [](HINSTANCE hi, HINSTANCE, LPSTR, int) {
        smallWindow(hi, boxOnDestroyProc, "Box", "", WS_VISIBLE);
        CreateWindow("Box", "", WS_VISIBLE, 0, 0, 5, 5, 0, 0, hi, nullptr);
        SetTimer(0, 0, 100, nullptr);
        gProgramHook = SetWindowsHookEx(WH_GETMESSAGE, countingHook, hi, 0);
        MSG m;
        for (;;) GetMessage(&m, 0, 0, 0);   // never ends by itself
        return 0;
    });
    HINSTANCE p = emu::startProgram("C:\\APPS\\BOX.EXE");
    auto windows = emu::topLevelWindows(p);
    ASSERT_EQ(windows.size(), 2u);
    ASSERT_TRUE(gProgramHook);
    emu::closeProgram(p);
    gHookCalls = 0;
    expectNothingLeft(p, windows, "Box");
}

TEST_F(Teardown, WindowMadeWhileAProgramEndsDoesNotOutliveIt) {
    emu::registerProgram("C:\\APPS\\LATE.EXE", [](HINSTANCE hi, HINSTANCE, LPSTR, int) {
        smallWindow(hi, createOnDestroyProc, "Late", "", WS_VISIBLE);
        return 0;
    });
    HINSTANCE p = emu::startProgram("C:\\APPS\\LATE.EXE");
    expectNothingLeft(p, {}, "Late");
}

TEST_F(Teardown, RefusingCbtHookCannotKeepAnEndedProgramsWindows) {
    std::vector<HWND> made;
    emu::registerProgram("C:\\APPS\\KEPT.EXE", [&](HINSTANCE hi, HINSTANCE, LPSTR, int) {
        HWND top = smallWindow(hi, DefWindowProc, "Kept", "", WS_VISIBLE);
        made = {top, CreateWindow("Kept", "", WS_CHILD | WS_VISIBLE, 0, 0, 5, 5, top, 1, hi, nullptr)};
        MSG m;
        while (GetMessage(&m, 0, 0, 0)) DispatchMessage(&m);
        return 0;
    });
    HINSTANCE p = emu::startProgram("C:\\APPS\\KEPT.EXE");
    ASSERT_EQ(made.size(), 2u);
    SetFocus(made[1]);
    HHOOK refuse = SetWindowsHookEx(WH_CBT, refusingCbtHook, 0, 0);
    emu::closeProgram(p);
    UnhookWindowsHookEx(refuse);
    EXPECT_EQ(GetFocus(), 0);
    EXPECT_EQ(GetActiveWindow(), 0);
    expectNothingLeft(p, made, "Kept");
}

}  // namespace
}  // namespace usertest
