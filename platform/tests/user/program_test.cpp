// Programs, the scheduler, message boxes and sending across tasks.
#include <cstring>

#include "userdesk.h"

namespace usertest {
namespace {

// Adds nothing to Desk; deriving from it gives these tests a suite name of their own on the same
// fixture.
class Programs : public Desk {};

// startProgram runs the program's body up to its first wait before it returns, so what the body
// noted can be checked straight after the call. Paths match whatever their case, and a path nobody
// registered gives 0.
TEST_F(Programs, InstancesKnowTheirModuleAndEachOther) {
    EXPECT_EQ(emu::startProgram("C:\\APPS\\NONE.EXE"), 0);
    std::vector<HINSTANCE> prevs;
    emu::registerProgram("c:\\apps\\memo.exe", [&](HINSTANCE hi, HINSTANCE prev, LPSTR cmd, int) {
        prevs.push_back(prev);
        char buf[64];
        // The name was registered in lower case and comes back in capitals; the 16 characters
        // counted leave out the closing NUL.
        EXPECT_EQ(GetModuleFileName(hi, buf, sizeof buf), 16);
        EXPECT_STREQ(buf, "C:\\APPS\\MEMO.EXE");
        // Eight bytes hold seven characters and the NUL, so the path stops just before its second
        // backslash.
        EXPECT_EQ(GetModuleFileName(hi, buf, 8), 7);   // cut to fit
        EXPECT_STREQ(buf, "C:\\APPS");
        EXPECT_STREQ(cmd, "-x");
        MSG m;
        while (GetMessage(&m, 0, 0, 0)) DispatchMessage(&m);
        return 3;
    });
    HINSTANCE a = emu::startProgram("C:\\APPS\\MEMO.EXE", "-x");
    HINSTANCE b = emu::startProgram("C:\\Apps\\Memo.exe", "-x");
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    ASSERT_EQ(prevs.size(), 2u);
    EXPECT_EQ(prevs[0], 0);
    // The first instance is still waiting in GetMessage, so the second is handed its handle as the
    // previous one.
    EXPECT_EQ(prevs[1], a);
    EXPECT_TRUE(emu::programRunning(a));
    char buf[32];
    EXPECT_EQ(GetModuleFileName(b, buf, sizeof buf), 16);
    emu::closeProgram(a);   // no window: ended by force
    EXPECT_FALSE(emu::programRunning(a));
    EXPECT_TRUE(emu::programRunning(b));
    // Once its program has ended, the handle names no module and the length is 0.
    EXPECT_EQ(GetModuleFileName(a, buf, sizeof buf), 0);
}

TEST_F(Programs, EndingAProgramDestroysItsWindowsAndKeepsItsExitCode) {
    HINSTANCE e = startEcho();
    HWND h = mainWindow(e);
    ASSERT_TRUE(IsWindow(h));
    emu::closeProgram(e);   // WM_CLOSE -> WM_DESTROY -> PostQuitMessage(7)
    EXPECT_FALSE(emu::programRunning(e));
    EXPECT_EQ(emu::programExitCode(e), 7);
    EXPECT_FALSE(IsWindow(h));
    // The log keeps the task each message ran in: the window was destroyed in the program's own
    // task, although the test asked for the closing.
    auto destroyed = seenOf(WM_DESTROY, WM_DESTROY);
    ASSERT_EQ(destroyed.size(), 1u);
    EXPECT_EQ(destroyed[0].task, e);
}

// Swallows WM_CLOSE, which DefWindowProc would answer by destroying the window. A polite request
// to close therefore changes nothing.
LRESULT stubbornProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    return m == WM_CLOSE ? 0 : DefWindowProc(h, m, w, l);
}

// The three programs are stopped in different places: inside a message box, in a polling loop and
// in GetMessage. Shutdown has to end each of them before it returns, since the flag is read right
// after.
TEST_F(Programs, ShutdownEndsProgramsBlockedAnywhere) {
    bool unwound = false;
    // Its destructor runs only when the program's stack is unwound, so the flag tells a proper
    // unwinding from a stack merely dropped.
    struct Flag {
        bool* f;
        ~Flag() { *f = true; }
    };
    emu::registerProgram("C:\\APPS\\ASK.EXE", [&](HINSTANCE, HINSTANCE, LPSTR, int) {
        Flag guard{&unwound};
        MessageBox(0, "never answered", "Ask", MB_YESNO);
        ADD_FAILURE() << "the box was answered";
        return 0;
    });
    emu::registerProgram("C:\\APPS\\STUBBORN.EXE", [](HINSTANCE hi, HINSTANCE, LPSTR, int) {
        smallWindow(hi, stubbornProc, "Stubborn", "", WS_VISIBLE);
        MSG m;
        for (;;) {   // ignores WM_QUIT as well
            // The loop has no other call that waits, so an empty PeekMessage has to give up the
            // turn; otherwise startProgram would not come back.
            if (PeekMessage(&m, 0, 0, 0, PM_REMOVE)) DispatchMessage(&m);
        }
        return 0;
    });
    HINSTANCE ask = emu::startProgram("C:\\APPS\\ASK.EXE");
    HINSTANCE stubborn = emu::startProgram("C:\\APPS\\STUBBORN.EXE");
    HINSTANCE echo = startEcho();
    ASSERT_TRUE(ask && stubborn && echo);
    EXPECT_TRUE(emu::programRunning(stubborn));
    EXPECT_TRUE(emu::programRunning(ask));
    emu::shutdownDesktop();
    EXPECT_TRUE(unwound);
    EXPECT_FALSE(emu::desktopRunning());
    EXPECT_TRUE(emu::messageBoxes().empty());
}

TEST_F(Programs, ClosingAProgramThatIgnoresItEndsItByForce) {
    int afterLoop = 0;
    emu::registerProgram("C:\\APPS\\STUBBORN.EXE", [&](HINSTANCE hi, HINSTANCE, LPSTR, int) {
        smallWindow(hi, stubbornProc, "Stubborn", "", WS_VISIBLE);
        MSG m;
        // The bound lets the loop finish if WM_QUIT were simply delivered over and over; afterLoop
        // would then become 1 and show a normal return instead of an unwinding.
        for (int quits = 0; quits < 1000;) {   // shrugs off WM_QUIT
            if (!GetMessage(&m, 0, 0, 0)) ++quits;
            DispatchMessage(&m);
        }
        ++afterLoop;
        return 0;
    });
    HINSTANCE s = emu::startProgram("C:\\APPS\\STUBBORN.EXE");
    // Taken while the program runs, as its windows are gone after the closing.
    HWND h = emu::topLevelWindows(s).front();
    emu::closeProgram(s);
    EXPECT_FALSE(emu::programRunning(s));
    EXPECT_EQ(afterLoop, 0) << "unwound, not returned";
    EXPECT_FALSE(IsWindow(h));
}

// The program never blocks, it only polls and yields, yet runUntilIdle must return instead of
// waiting for it to stop.
TEST_F(Programs, APollingProgramLetsTheDesktopBecomeIdle) {
    int polls = 0;
    UINT got = 0;
    emu::registerProgram("C:\\APPS\\POLL.EXE", [&](HINSTANCE hi, HINSTANCE, LPSTR, int) {
        // Left hidden, so that no WM_PAINT ends the polling before the test posts its message.
        smallWindow(hi, DefWindowProc, "Poll", "", 0);
        MSG m;
        while (!PeekMessage(&m, 0, 0, 0, PM_REMOVE)) {
            ++polls;
            Yield();
        }
        got = m.message;
        return 0;
    });
    HINSTANCE p = emu::startProgram("C:\\APPS\\POLL.EXE");
    emu::runUntilIdle();
    EXPECT_TRUE(emu::programRunning(p));
    EXPECT_GT(polls, 0);
    PostMessage(emu::topLevelWindows(p).front(), WM_USER + 9, 0, 0);
    emu::runUntilIdle();
    EXPECT_EQ(got, WM_USER + 9);
    EXPECT_FALSE(emu::programRunning(p));
}

// ---- Message boxes ------------------------------------------------------------------

std::vector<std::string> gLog;
// Shared by both instances of the asking program, so one can log whether the other's box is up.
bool gBoxOpen = false;

LRESULT askProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == WM_USER) {
        gBoxOpen = true;
        int r = MessageBox(h, "Save changes?", "Memo", MB_YESNOCANCEL | MB_ICONQUESTION);
        gBoxOpen = false;
        // Read after MessageBox has returned, this shows whether the owner was enabled again.
        gLog.push_back("answer " + std::to_string(r) + (IsWindowEnabled(h) ? " enabled" : " disabled"));
        return 0;
    }
    if (m == WM_USER + 2) {
        gLog.push_back(std::string("asker's own message, box ") + (gBoxOpen ? "open" : "closed") +
                       (IsWindowEnabled(h) ? " enabled" : " disabled"));
        return 0;
    }
    if (m == WM_USER + 1) {
        gLog.push_back(std::string("other program, box ") + (gBoxOpen ? "open" : "closed"));
        return 0;
    }
    return DefWindowProc(h, m, w, l);
}

int askMain(HINSTANCE hi, HINSTANCE prev, LPSTR, int) {
    // The second instance finds the class already registered by the first and only makes its
    // window.
    if (!prev) {
        WNDCLASS wc{};
        wc.lpfnWndProc = askProc;
        wc.lpszClassName = "Ask";
        RegisterClass(&wc);
    }
    CreateWindow("Ask", "", WS_VISIBLE, 0, 0, 10, 10, 0, 0, hi, nullptr);
    MSG m;
    while (GetMessage(&m, 0, 0, 0)) DispatchMessage(&m);
    return 0;
}

TEST_F(Programs, AModalBoxWaitsWhileTheOtherProgramGoesOn) {
    gLog.clear();
    gBoxOpen = false;
    emu::registerProgram("C:\\APPS\\ASK.EXE", askMain);
    HINSTANCE a = emu::startProgram("C:\\APPS\\ASK.EXE");
    HINSTANCE b = emu::startProgram("C:\\APPS\\ASK.EXE");
    HWND ha = emu::topLevelWindows(a).front();
    HWND hb = emu::topLevelWindows(b).front();
    std::vector<emu::MessageBoxRecord> heard;
    emu::onMessageBoxAnswered([&](const emu::MessageBoxRecord& r) {
        heard.push_back(r);
        gLog.push_back("answered");
    });
    // The answer must be queued before the box opens, or the box would take its default button.
    emu::queueAnswer(IDNO);
    // The first post opens the box, whose own loop then delivers the second to the disabled owner.
    // The other program has its turn too, and only then is the box answered.
    PostMessage(ha, WM_USER, 0, 0);
    PostMessage(ha, WM_USER + 2, 0, 0);
    PostMessage(hb, WM_USER + 1, 0, 0);
    emu::runUntilIdle();
    // "answered" comes before "answer 7" because the callback runs before MessageBox returns to
    // the asker; 7 is IDNO.
    std::vector<std::string> expected = {"asker's own message, box open disabled",
                                         "other program, box open", "answered",
                                         "answer 7 enabled"};
    EXPECT_EQ(gLog, expected);
    ASSERT_EQ(emu::messageBoxes().size(), 1u);
    const auto& rec = emu::messageBoxes()[0];
    EXPECT_EQ(rec.owner, ha);
    EXPECT_EQ(rec.caption, "Memo");
    EXPECT_EQ(rec.text, "Save changes?");
    EXPECT_EQ(rec.style, MB_YESNOCANCEL | MB_ICONQUESTION);
    EXPECT_EQ(rec.answer, IDNO);
    EXPECT_EQ(heard.size(), 1u);

    PostMessage(hb, WM_USER, 0, 0);   // nothing queued: the default button
    emu::runUntilIdle();
    EXPECT_EQ(gLog.back(), "answer 6 enabled");
    EXPECT_EQ(emu::messageBoxes().size(), 2u);
}

// The default counts buttons from the left: with Yes, No and Cancel, MB_DEFBUTTON2 gives No and
// MB_DEFBUTTON3 Cancel. An icon in the style does not disturb the choice.
TEST_F(Programs, BoxesWithoutAnAnswerTakeTheirDefaultButton) {
    const std::pair<UINT, int> cases[] = {
        {MB_OK, IDOK},           {MB_OKCANCEL, IDOK},
        {MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL},
        {MB_YESNO, IDYES},       {MB_YESNO | MB_DEFBUTTON2, IDNO},
        {MB_YESNOCANCEL, IDYES}, {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
        {MB_YESNOCANCEL | MB_DEFBUTTON2 | MB_ICONHAND, IDNO},
    };
    for (auto [style, answer] : cases) EXPECT_EQ(MessageBox(0, "t", "c", style), answer) << style;
    // A queued answer goes before the default, which would be Yes here.
    emu::queueAnswer(IDCANCEL);
    EXPECT_EQ(MessageBox(0, "t", "c", MB_YESNOCANCEL), IDCANCEL);
    // Eight cases and the queued one leave nine records.
    EXPECT_EQ(emu::messageBoxes().size(), std::size(cases) + 1);
}

// ---- Sending across tasks ---------------------------------------------------------------

HTASK gRanIn = 0;
// Notes whose turn it runs on and returns a value built from wParam, so 2 sent comes back as 42.
LRESULT answerProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == WM_USER + 7) {
        gRanIn = GetCurrentTask();
        return 40 + static_cast<LRESULT>(w);
    }
    return DefWindowProc(h, m, w, l);
}

TEST_F(Programs, SendMessageToAnotherTaskRunsAtOnceOnTheSendersTurn) {
    gRanIn = 0;
    emu::registerProgram("C:\\APPS\\ANSWER.EXE", [](HINSTANCE hi, HINSTANCE, LPSTR, int) {
        smallWindow(hi, answerProc, "Answer", "answer", 0);
        MSG m;
        while (GetMessage(&m, 0, 0, 0)) DispatchMessage(&m);
        return 0;
    });
    LRESULT result = 0;
    HTASK sender = 0;
    emu::registerProgram("C:\\APPS\\ASKER.EXE", [&](HINSTANCE hi, HINSTANCE, LPSTR, int) {
        smallWindow(hi, DefWindowProc, "Asker", "", 0);
        MSG m;
        // Holds the send back until the test posts a message, so the test can first check that
        // nothing has run.
        GetMessage(&m, 0, 0, 0);   // wait to be told
        sender = GetCurrentTask();
        // The class was registered as "Answer"; the lookup ignores case.
        result = SendMessage(FindWindow("ANSWER", "answer"), WM_USER + 7, 2, 0);
        return 0;
    });
    HINSTANCE answer = emu::startProgram("C:\\APPS\\ANSWER.EXE");
    HINSTANCE asker = emu::startProgram("C:\\APPS\\ASKER.EXE");
    ASSERT_TRUE(answer && asker);
    emu::runUntilIdle();
    EXPECT_EQ(gRanIn, 0) << "nothing sent yet";
    PostMessage(emu::topLevelWindows(asker).front(), WM_USER, 0, 0);
    emu::runUntilIdle();
    EXPECT_EQ(result, 42);
    EXPECT_EQ(sender, asker);
    EXPECT_EQ(gRanIn, asker) << "the procedure ran on the sender's turn";
    // The asker returns after its one send, while the answering program stays in its message loop.
    EXPECT_FALSE(emu::programRunning(asker));
    EXPECT_TRUE(emu::programRunning(answer));
}

}  // namespace
}  // namespace usertest
