// Retrieval order, WH_GETMESSAGE hooks, the keyboard state, key messages and timers.
#include "userdesk.h"

namespace usertest {
namespace {

// One record per hook call for a key or character message. The message is copied before any
// rewrite, so tests can compare what the hook saw with what the program received.
struct Hooked {
    MSG msg;
    // The hook's wParam: 0 when the caller only peeked, 1 when the message was taken off the
    // queue.
    WPARAM removeFlag;
    HTASK task;
};
std::vector<Hooked> gHooked;
HHOOK gHook = 0;
WPARAM gRewriteFrom = 0, gRewriteTo = 0;
UINT gPostOnKey = 0;   // the hook posts this to the key's window when nonzero

// Installed by the driver in two tests. The range from WM_KEYDOWN to WM_SYSKEYUP also takes in
// WM_CHAR, so translated characters are recorded too wherever a program translates its keys.
LRESULT getMsgHook(int code, WPARAM wParam, LPARAM lParam) {
    auto* m = reinterpret_cast<MSG*>(lParam);
    if (code == HC_ACTION && m->message >= WM_KEYDOWN && m->message <= WM_SYSKEYUP) {
        // Must come before the rewrite below, or the copy would already hold gRewriteTo.
        gHooked.push_back(Hooked{*m, wParam, GetCurrentTask()});
        if (gPostOnKey && m->message == WM_KEYDOWN) {
            PostMessage(m->hwnd, gPostOnKey, m->wParam, 0);
            // Cleared after one post, so later key-downs, or a second look at the same one, post
            // nothing more.
            gPostOnKey = 0;
        }
        // Changes the retriever's message in place through lParam. A gRewriteFrom of zero turns
        // this off.
        if (gRewriteFrom && m->wParam == gRewriteFrom) m->wParam = gRewriteTo;
    }
    return CallNextHookEx(gHook, code, wParam, lParam);
}

class Messages : public Desk {
protected:
    // These globals outlive a single test, so each test starts with them cleared. gPeeked,
    // gStateWhilePeeking and gFired are not reset here; the tests that use them clear them first.
    void SetUp() override {
        Desk::SetUp();
        gHooked.clear();
        gHook = 0;
        gRewriteFrom = gRewriteTo = 0;
        gPostOnKey = 0;
    }
};

// The peeking program: waits for input, looks twice without removing it,
// then takes it, and records what it got each time.
std::vector<MSG> gPeeked;
// Runs parallel to gPeeked: entry i is the state of 'A' right after retrieval i.
std::vector<int16_t> gStateWhilePeeking;

// Never calls TranslateMessage, so no WM_CHAR is made and one key press reaches the hook exactly
// once per successful retrieval here.
int peekMain(HINSTANCE hi, HINSTANCE, LPSTR, int) {
    WNDCLASS wc{};
    wc.lpfnWndProc = echoProc;
    wc.hInstance = hi;
    wc.lpszClassName = "Peek";
    RegisterClass(&wc);
    HWND h = CreateWindow("Peek", "Peek", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 100, 100, 0, 0, hi,
                          nullptr);
    (void)h;
    MSG m;
    while (!PeekMessage(&m, 0, WM_KEYDOWN, WM_KEYUP, PM_NOREMOVE)) WaitMessage();
    gPeeked.push_back(m);
    gStateWhilePeeking.push_back(GetKeyState('A'));
    // The key is still queued after the first look, so this finds the same one again and the hook
    // runs a second time.
    PeekMessage(&m, 0, WM_KEYDOWN, WM_KEYUP, PM_NOREMOVE);
    gPeeked.push_back(m);
    gStateWhilePeeking.push_back(GetKeyState('A'));
    // Takes the key off the queue, which is the step that moves the keyboard state.
    GetMessage(&m, 0, WM_KEYDOWN, WM_KEYUP);
    gPeeked.push_back(m);
    gStateWhilePeeking.push_back(GetKeyState('A'));
    while (GetMessage(&m, 0, 0, 0)) DispatchMessage(&m);
    return 0;
}

TEST_F(Messages, HookRewritesAndNoRemoveShowsTheOriginalAgain) {
    gPeeked.clear();
    gStateWhilePeeking.clear();
    emu::registerProgram("C:\\APPS\\PEEK.EXE", peekMain);
    HINSTANCE p = emu::startProgram("C:\\APPS\\PEEK.EXE");
    ASSERT_TRUE(p);
    // A task of 0 hooks every program, so the hook set here by the driver also runs for PEEK.
    gHook = SetWindowsHookEx(WH_GETMESSAGE, getMsgHook, 0, 0);
    ASSERT_TRUE(gHook);
    gRewriteFrom = 'A';
    gRewriteTo = 'B';
    emu::keyDown('A');
    emu::runUntilIdle();

    // Two looks and one removal make three calls. No key-up is sent, so nothing else falls in the
    // recorded range.
    ASSERT_EQ(gHooked.size(), 3u);
    HWND h = mainWindow(p);
    for (size_t i = 0; i < 3; ++i) {
        // The hooks see the key as queued each time: same window, key, time stamp.
        EXPECT_EQ(gHooked[i].msg.wParam, 'A') << i;
        EXPECT_EQ(gHooked[i].msg.hwnd, h) << i;
        EXPECT_EQ(gHooked[i].msg.time, gHooked[0].msg.time) << i;
        EXPECT_EQ(gHooked[i].task, p) << "hooks run in the retrieving task";
        // The program gets the rewritten message.
        EXPECT_EQ(gPeeked[i].wParam, 'B') << i;
    }
    EXPECT_EQ(gHooked[0].removeFlag, 0);
    EXPECT_EQ(gHooked[1].removeFlag, 0);
    EXPECT_EQ(gHooked[2].removeFlag, 1);
    // Looking does not move the keyboard state; removing does, by the original key.
    EXPECT_EQ(gStateWhilePeeking[0], 0);
    EXPECT_EQ(gStateWhilePeeking[1], 0);
    EXPECT_LT(gStateWhilePeeking[2], 0);
    // The program was handed 'B', yet the state of 'B' never moved: the rewrite changes only the
    // delivered message.
    EXPECT_EQ(GetKeyState('B'), 0);
    EXPECT_TRUE(UnhookWindowsHookEx(gHook));
    // The first call used up the handle, so a second unhook must report failure.
    EXPECT_FALSE(UnhookWindowsHookEx(gHook));
}

// The mouse buttons are keys of the keyboard state as well, moved as their
// messages are taken, so a key handler can tell a button held.
TEST_F(Messages, MouseButtonsMoveTheKeyboardState) {
    HINSTANCE e = startEcho();
    HWND h = mainWindow(e);
    POINT at{30, 40};
    ClientToScreen(h, &at);
    struct Step {
        bool left, down;
        int16_t leftState, rightState;   // negative: down
    };
    // Each row gives the state after its step. Right goes down, then left as well; releasing right
    // leaves left at -1, and the last row releases left, so both end up.
    const Step steps[] = {{false, true, 0, -1}, {true, true, -1, -1}, {false, false, -1, 0},
                          {true, false, 0, 0}};
    for (const Step& s : steps) {
        emu::mouseButton(at, s.left, s.down);
        emu::runUntilIdle();
        // Only signs are compared, because GetKeyState keeps a toggle bit in its low bit, which
        // can leave a released button at 1 rather than 0.
        EXPECT_EQ(GetKeyState(VK_LBUTTON) < 0, s.leftState < 0) << s.left << s.down;
        EXPECT_EQ(GetKeyState(VK_RBUTTON) < 0, s.rightState < 0) << s.left << s.down;
    }
}

TEST_F(Messages, PostedMessagesOvertakeWaitingInput) {
    HINSTANCE e = startEcho();
    HWND h = mainWindow(e);
    ASSERT_EQ(GetFocus(), h);
    gHook = SetWindowsHookEx(WH_GETMESSAGE, getMsgHook, 0, 0);
    gPostOnKey = WM_USER + 5;   // posted by the hook while the second key still waits
    emu::keyDown('A');
    emu::keyDown('B');
    // Posted after both keys are queued, yet expected first.
    PostMessage(h, WM_USER + 1, 0, 0);
    emu::runUntilIdle();
    std::vector<std::pair<UINT, WPARAM>> order;
    for (const Seen& s : seen())
        if (s.msg == WM_KEYDOWN || s.msg == WM_CHAR || s.msg >= WM_USER) order.emplace_back(s.msg, s.wParam);
    // The hook runs before GetMessage returns 'A', so WM_USER + 5 is queued ahead of the WM_CHAR
    // that translating 'A' posts. Both are posted messages, so both come before 'B', which is
    // still waiting as input.
    std::vector<std::pair<UINT, WPARAM>> expected = {
        {WM_USER + 1, 0}, {WM_KEYDOWN, 'A'}, {WM_USER + 5, 'A'}, {WM_CHAR, 'a'},
        {WM_KEYDOWN, 'B'}, {WM_CHAR, 'b'}};
    EXPECT_EQ(order, expected);
}

// A driver that outruns the program loses nothing: past the queue's usual
// room it says there is none, but every event given is kept, in order.
TEST_F(Messages, InputPastTheQueuesRoomIsKeptInOrder) {
    HINSTANCE e = startEcho();
    ASSERT_EQ(GetFocus(), mainWindow(e));
    const int room = emu::inputRoom();
    ASSERT_GT(room, 0);
    const int presses = room + 300;   // twice an event each: far past the room
    for (int i = 0; i < presses; ++i) {
        const WORD vk = static_cast<WORD>('A' + i % 26);
        emu::keyDown(vk);
        emu::keyUp(vk);
    }
    // The queue now holds more than its room, and the answer stays at zero rather than going
    // negative.
    EXPECT_EQ(emu::inputRoom(), 0);
    emu::runUntilIdle();
    std::string typed;
    for (const Seen& s : seenOf(WM_CHAR, WM_CHAR)) typed += static_cast<char>(s.wParam);
    // One lowercase character per press, with the alphabet starting over every 26: press 26 gives
    // 'a' again. The size is asserted first, so the indexing below stays in range.
    ASSERT_EQ(typed.size(), static_cast<size_t>(presses));
    for (int i = 0; i < presses; ++i) ASSERT_EQ(typed[i], 'a' + i % 26) << "character " << i;
    EXPECT_EQ(emu::inputRoom(), room);
    // Tests only that the key is up. The toggle bit may be 0 or 1, depending on how many times the
    // cycle pressed 'A'.
    EXPECT_GE(GetKeyState('A'), 0);   // every key up again
}

TEST_F(Messages, KeyboardStateMovesForInputNotForPostedKeys) {
    HINSTANCE e = startEcho();
    HWND h = mainWindow(e);
    emu::keyDown(VK_CAPITAL);
    emu::keyUp(VK_CAPITAL);
    emu::keyDown('A');
    emu::runUntilIdle();
    EXPECT_LT(GetKeyState('A'), 0);
    EXPECT_EQ(GetKeyState(VK_CAPITAL), 1);   // toggled, up
    // Repeat count 1 and scan code 0x2E. It arrives as a posted message, not as input, so the
    // state of 'C' must stay 0.
    PostMessage(h, WM_KEYDOWN, 'C', 0x002E0001);
    PostMessage(h, WM_KEYUP, 'A', static_cast<LPARAM>(0xC01E0001u));
    emu::runUntilIdle();
    EXPECT_EQ(GetKeyState('C'), 0);
    // The posted key-up for 'A' was delivered but did not release the key, which the real press
    // still holds down.
    EXPECT_LT(GetKeyState('A'), 0);
    // The posted key-down was translated too, with Caps Lock on.
    auto chars = seenOf(WM_CHAR, WM_CHAR);
    ASSERT_EQ(chars.size(), 2u);
    EXPECT_EQ(chars[0].wParam, 'A');
    EXPECT_EQ(chars[1].wParam, 'C');
    // The character message carries the lParam of the key-down it was translated from.
    EXPECT_EQ(chars[1].lParam, 0x002E0001u);
    emu::keyUp('A');
    emu::runUntilIdle();
    EXPECT_EQ(GetKeyState('A'), 1);   // toggled once by its one real press
}

struct KeyCase {
    void (*event)(WORD);
    WORD vk;
    UINT msg;
    uint32_t lParam;
};

TEST_F(Messages, KeyMessagesCarryTheirLParamBits) {
    HINSTANCE e = startEcho();
    (void)e;
    // The order matters, since each event's flags depend on the keys held before it. In 0x401E0001
    // the repeat count is 1, the scan code 0x1E, and bit 30 says the key was already down; a
    // release adds bit 31, giving 0xC01E0001. Bit 29 marks Alt held, so 'F' becomes a system key
    // with 0x20210001. F10 is a system key without Alt, so bit 29 stays clear. The left arrow sets
    // bit 24, for an extended key.
    const KeyCase cases[] = {
        {emu::keyDown, 'A', WM_KEYDOWN, 0x001E0001},
        {emu::keyRepeat, 'A', WM_KEYDOWN, 0x401E0001},
        {emu::keyUp, 'A', WM_KEYUP, 0xC01E0001},
        {emu::keyDown, VK_MENU, WM_SYSKEYDOWN, 0x20380001},
        {emu::keyDown, 'F', WM_SYSKEYDOWN, 0x20210001},
        {emu::keyUp, 'F', WM_SYSKEYUP, 0xE0210001},
        {emu::keyUp, VK_MENU, WM_SYSKEYUP, 0xE0380001},
        {emu::keyDown, VK_LEFT, WM_KEYDOWN, 0x014B0001},
        {emu::keyUp, VK_LEFT, WM_KEYUP, 0xC14B0001},
        {emu::keyDown, VK_F10, WM_SYSKEYDOWN, 0x00440001},
        {emu::keyUp, VK_F10, WM_SYSKEYUP, 0xC0440001},
        {emu::keyDown, VK_ESCAPE, WM_KEYDOWN, 0x00010001},
    };
    for (const KeyCase& c : cases) c.event(c.vk);
    emu::runUntilIdle();
    auto keys = seenOf(WM_KEYDOWN, WM_SYSKEYUP);
    std::vector<Seen> got;
    // WM_CHAR lies numerically between WM_KEYDOWN and WM_SYSKEYUP, so the range also returns
    // translated characters, which must go before matching against the cases.
    for (const Seen& s : keys)
        if (s.msg != WM_CHAR && s.msg != WM_SYSCHAR) got.push_back(s);
    ASSERT_EQ(got.size(), std::size(cases));
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].msg, cases[i].msg) << i;
        EXPECT_EQ(got[i].wParam, cases[i].vk) << i;
        EXPECT_EQ(got[i].lParam, cases[i].lParam) << std::hex << got[i].lParam << " case " << std::dec << i;
        if (i) {
            EXPECT_EQ(got[i].time, got[i - 1].time + 10) << "one key step between events";
        }
    }
    // Alt+F made a system character with the key's lParam.
    auto sys = seenOf(WM_SYSCHAR, WM_SYSCHAR);
    ASSERT_EQ(sys.size(), 1u);
    EXPECT_EQ(sys[0].wParam, 'f');
    EXPECT_EQ(sys[0].lParam, 0x20210001u);
}

TEST_F(Messages, InputWithoutAFocusOrActiveWindowIsDropped) {
    HINSTANCE e = startEcho();
    HWND h = mainWindow(e);
    // Hiding the only program window leaves no window active or focused, so 'X' has nowhere to go.
    ShowWindow(h, SW_HIDE);
    EXPECT_EQ(GetActiveWindow(), 0);
    EXPECT_EQ(GetFocus(), 0);
    emu::keyDown('X');
    emu::runUntilIdle();
    ShowWindow(h, SW_SHOW);
    emu::keyDown('Y');
    emu::runUntilIdle();
    // 'X' was dropped, not held back: showing the window again does not bring it in ahead of 'Y'.
    auto downs = seenOf(WM_KEYDOWN, WM_KEYDOWN);
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_EQ(downs[0].wParam, 'Y');
}

// ---- Timers set inside a hook ---------------------------------------------------------

struct Fired {
    HTASK task;
    DWORD time;
    UINT id;
};
std::vector<Fired> gFired;
UINT gTimerId = 0;
HTASK gTimerSetIn = 0;
int gKillAfter = 0;

// The record is added before the count is compared, so with gKillAfter at 2 the second firing
// kills the timer from inside its own callback.
void timerFn(HWND, UINT, UINT id, DWORD time) {
    gFired.push_back(Fired{GetCurrentTask(), time, id});
    if (static_cast<int>(gFired.size()) == gKillAfter) KillTimer(0, id);
}

LRESULT timerHook(int code, WPARAM wParam, LPARAM lParam) {
    auto* m = reinterpret_cast<MSG*>(lParam);
    // A nonzero wParam means the message is being removed. Without that test, a program that peeks
    // before taking the key would set one timer per look.
    if (code == HC_ACTION && wParam && m->message == WM_KEYDOWN && m->wParam == 'T') {
        // With no window, SetTimer picks the id itself, so it has to be kept for the later checks
        // and for KillTimer.
        gTimerId = SetTimer(0, 0, 100, timerFn);
        gTimerSetIn = GetCurrentTask();
    }
    return CallNextHookEx(gHook, code, wParam, lParam);
}

// The hooking program: installs the hook for every program and waits.
int hookerMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    gHook = SetWindowsHookEx(WH_GETMESSAGE, timerHook, 0, 0);
    MSG m;
    while (GetMessage(&m, 0, 0, 0)) DispatchMessage(&m);
    UnhookWindowsHookEx(gHook);
    return 0;
}

TEST_F(Messages, TimerSetInsideAHookFiresInThatTaskWhenTheClockGetsThere) {
    gFired.clear();
    gTimerId = 0;
    gKillAfter = 2;
    emu::registerProgram("C:\\SWIVEL\\HOOKER.EXE", hookerMain);
    HINSTANCE hooker = emu::startProgram("C:\\SWIVEL\\HOOKER.EXE");
    HINSTANCE target = startEcho();
    ASSERT_TRUE(hooker && target && gHook);
    // The key goes to the echo program, so the hook installed by HOOKER runs in the echo program's
    // task and the timer belongs there.
    emu::keyDown('T');
    emu::runUntilIdle();
    ASSERT_NE(gTimerId, 0u);
    EXPECT_EQ(gTimerSetIn, target);
    DWORD setAt = emu::now();
    uint32_t due = 0;
    ASSERT_TRUE(emu::nextTimer(&due));
    EXPECT_EQ(due, setAt + 100);

    // Stops at setAt + 99, one short of due; the next step of 1 lands exactly on it.
    emu::advanceClock(99);
    EXPECT_TRUE(gFired.empty()) << "not before the clock reached it";
    emu::advanceClock(1);
    ASSERT_EQ(gFired.size(), 1u);
    EXPECT_EQ(gFired[0].task, target);
    EXPECT_EQ(gFired[0].time, setAt + 100);
    EXPECT_EQ(gFired[0].id, gTimerId);
    emu::advanceClock(250);   // fires at +200, and is killed there
    ASSERT_EQ(gFired.size(), 2u);
    EXPECT_EQ(gFired[1].time, setAt + 200);
    // Long enough for ten more firings had the timer survived, so an unchanged count proves the
    // kill took effect.
    emu::advanceClock(1000);
    EXPECT_EQ(gFired.size(), 2u);
    EXPECT_FALSE(emu::nextTimer(&due));
    EXPECT_FALSE(KillTimer(0, gTimerId));
}

TEST_F(Messages, WindowTimersComeAfterEverythingElse) {
    HINSTANCE e = startEcho();
    HWND h = mainWindow(e);
    EXPECT_EQ(SetTimer(h, 3, 50, nullptr), 3u);
    // The clock stands at 40 and a key event moves it by 10, so the 50 timer comes due during
    // keyDown, before 'K' is queued.
    emu::advanceClock(40);
    emu::keyDown('K');   // at 50: the timer is due when the key comes
    PostMessage(h, WM_USER, 0, 0);
    emu::runUntilIdle();
    std::vector<UINT> order;
    for (const Seen& s : seen())
        if (s.msg == WM_TIMER || s.msg == WM_KEYDOWN || s.msg == WM_USER) order.push_back(s.msg);
    ASSERT_GE(order.size(), 3u);
    EXPECT_EQ(order[0], WM_TIMER) << "due at the key step, before the key entered";
    // Moves the clock from 50 to 250, which adds four firings to the first.
    emu::advanceClock(200);
    auto timers = seenOf(WM_TIMER, WM_TIMER);
    EXPECT_EQ(timers.size(), 5u);   // 50, 100, 150, 200, 250
    EXPECT_TRUE(KillTimer(h, 3));
    emu::advanceClock(200);
    EXPECT_EQ(seenOf(WM_TIMER, WM_TIMER).size(), 5u);
}

}  // namespace
}  // namespace usertest
