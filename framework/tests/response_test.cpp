// Response tables routing real messages: framework messages with cracked
// arguments, the program's own messages with their results, commands, child
// notifications by id (one code, every code), the base class's table, and
// the default processing of what no table names.
#include <string>

#include "framework/control.h"
#include "framework/listbox.h"
#include "fwfixture.h"

using namespace fwtest;

namespace {

// Sends messages to a live frame and tells from the result or from the heard() list which handler
// took them. RoutedFrame's table comes first and BaseFrame's answers what it leaves; a message in
// neither falls through to the default processing. Handlers of the program's own messages return
// distinct numbers, while those for commands, notifications, sizing and the mouse write an entry
// into heard(). Sent messages are answered at once, but posted ones and input need the program run
// until idle before the list is read.
constexpr UINT WM_PING = WM_USER + 5;
constexpr UINT WM_BASEONLY = WM_USER + 7;
constexpr UINT WM_BOTH = WM_USER + 8;

class BaseFrame : public TFrameWindow {
public:
    explicit BaseFrame(const char* title) : TFrameWindow(nullptr, title) {
        Attr.X = 10, Attr.Y = 10, Attr.W = 300, Attr.H = 200;
    }
    LRESULT wmBaseOnly(WPARAM wp, LPARAM) { return 1000 + wp; }
    // Answers 1 where RoutedFrame's handler of the same name answers 2. Neither is virtual, so the
    // result tells whose table entry was used.
    LRESULT wmBoth(WPARAM, LPARAM) { return 1; }
    FW_RESPONSE_TABLE(BaseFrame);
};
FW_DEFINE_RESPONSE_TABLE(BaseFrame, TFrameWindow,
                         fw::message<&BaseFrame::wmBaseOnly>(WM_BASEONLY),
                         fw::message<&BaseFrame::wmBoth>(WM_BOTH));

class RoutedFrame : public BaseFrame {
public:
    RoutedFrame() : BaseFrame("Routed") {
        ok = new TButton(this, 1, "OK", 10, 10, 60, 24);
        list = new TListBox(this, 2000, 10, 50, 120, 100);
    }
    TButton* ok;
    TListBox* list;
    TSize lastSize;

    void EvSize(UINT type, const TSize& size) {
        heard().push_back("size " + std::to_string(type) + " " + std::to_string(size.cx) + "x" +
                          std::to_string(size.cy));
        lastSize = size;
        // The derived entry takes WM_SIZE from the base class, so the frame's own handling of a
        // size runs only through this call.
        TFrameWindow::EvSize(type, size);
    }
    // Uneven in its arguments: 20 and 2 give 20 * 2 + 2 = 42, but swapped they would give 24.
    LRESULT wmPing(WPARAM wp, LPARAM lp) { return wp * 2 + lp; }
    LRESULT wmBoth(WPARAM, LPARAM) { return 2; }
    void cmGo() { heard().push_back("cmGo"); }
    void okClicked() { heard().push_back("ok clicked"); }
    void wmList(UINT code) { heard().push_back("list " + std::to_string(code)); }
    void EvLButtonDown(UINT keys, const TPoint& p) {
        heard().push_back("press " + std::to_string(keys) + " at " + std::to_string(p.x) + "," +
                          std::to_string(p.y));
    }
    FW_RESPONSE_TABLE(RoutedFrame);
};
// Child 1 is listed for BN_CLICKED alone and its handler takes no code; child 2000 is listed for
// every code, so wmList is passed the code to tell them apart.
FW_DEFINE_RESPONSE_TABLE(RoutedFrame, BaseFrame,
                         fw::ev<WM_SIZE, &RoutedFrame::EvSize>(),
                         fw::ev<WM_LBUTTONDOWN, &RoutedFrame::EvLButtonDown>(),
                         fw::message<&RoutedFrame::wmPing>(WM_PING),
                         fw::message<&RoutedFrame::wmBoth>(WM_BOTH),
                         fw::command<&RoutedFrame::cmGo>(301),
                         fw::childNotify<&RoutedFrame::okClicked>(1, BN_CLICKED),
                         fw::childNotifyAll<&RoutedFrame::wmList>(2000));

class ResponseTest : public FwDesk {
protected:
    void SetUp() override {
        FwDesk::SetUp();
        start([this](TApplication& app) { app.SetMainWindow(frame_ = new RoutedFrame); });
        ASSERT_NE(frame_->HWindow, 0);
        // Making and showing the window already sends WM_SIZE, which EvSize records; the tests
        // count entries from here.
        heard().clear();
    }
    RoutedFrame* frame_ = nullptr;
};

TEST_F(ResponseTest, FrameworkMessageReachesItsHandlerWithCrackedArguments) {
    // The corner stays at 10,10 and only the size changes, from 300x200 to 320x240, so one size
    // entry is expected.
    MoveWindow(frame_->HWindow, 10, 10, 320, 240, TRUE);
    emu::runUntilIdle();
    RECT c;
    GetClientRect(frame_->HWindow, &c);
    ASSERT_EQ(heard().size(), 1u);
    EXPECT_EQ(heard()[0], "size 0 " + std::to_string(c.right) + "x" + std::to_string(c.bottom));

    heard().clear();
    // 200,120 in the client area lies clear of the children, as the button ends at x 70 and the
    // list at x 130; over a child the press would go to that child's window.
    emu::mouseButton(screenOf(frame_->HWindow, 200, 120), true, true);
    emu::runUntilIdle();
    emu::mouseButton(screenOf(frame_->HWindow, 200, 120), true, false);
    emu::runUntilIdle();
    EXPECT_EQ(heard(), std::vector<std::string>{"press 1 at 200,120"});
}

TEST_F(ResponseTest, UserMessageAnswersItsHandlersResult) {
    EXPECT_EQ(SendMessage(frame_->HWindow, WM_PING, 20, 2), 42);
}

TEST_F(ResponseTest, CommandGoesToItsHandler) {
    PostMessage(frame_->HWindow, WM_COMMAND, 301, 0);
    emu::runUntilIdle();
    EXPECT_EQ(heard(), std::vector<std::string>{"cmGo"});
}

TEST_F(ResponseTest, ChildNotificationOfOneCode) {
    click(frame_->ok->HWindow, 20, 10);
    EXPECT_EQ(heard(), std::vector<std::string>{"ok clicked"});
}

TEST_F(ResponseTest, ChildNotificationsOfEveryCodeCarryTheCode) {
    frame_->list->AddString("alpha");
    frame_->list->AddString("beta");
    click(frame_->list->HWindow, 20, 20);   // the second row: the focus, then the selection
    EXPECT_EQ(heard(), (std::vector<std::string>{"list " + std::to_string(LBN_SETFOCUS),
                                                 "list " + std::to_string(LBN_SELCHANGE)}));
    EXPECT_EQ(frame_->list->GetSelIndex(), 1);
}

TEST_F(ResponseTest, BaseClassTableAnswersWhatTheDerivedOneLeaves) {
    EXPECT_EQ(SendMessage(frame_->HWindow, WM_BASEONLY, 7, 0), 1007);
    // Both tables name it: the derived class's entry wins.
    EXPECT_EQ(SendMessage(frame_->HWindow, WM_BOTH, 0, 0), 2);
}

TEST_F(ResponseTest, WhatNoTableNamesGetsTheDefaultProcessing) {
    // WM_SETTEXT is the window procedure's: the caption changes.
    SendMessage(frame_->HWindow, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("Renamed"));
    EXPECT_EQ(textOf(frame_->HWindow), "Renamed");
    EXPECT_EQ(SendMessage(frame_->HWindow, WM_USER + 99, 1, 1), 0);
    // A command nobody handles goes by without effect.
    PostMessage(frame_->HWindow, WM_COMMAND, 999, 0);
    emu::runUntilIdle();
    EXPECT_TRUE(heard().empty());
    EXPECT_TRUE(IsWindow(frame_->HWindow));
}

// The low six bits are what coincide: WM_PING + 64 is WM_USER + 69, and 69 and 5 both leave 5 when
// divided by 64. A hit on that bit alone must not choose a handler.
TEST_F(ResponseTest, AMessageSharingAHandledOnesLowBitsIsNotTakenForIt) {
    // 64 apart: the same bit in the table's quick answer of who handles what.
    for (UINT m : {UINT(WM_PING + 64), UINT(WM_BASEONLY + 64), UINT(WM_BOTH + 128), UINT(WM_SIZE + 64)})
        EXPECT_EQ(SendMessage(frame_->HWindow, m, 20, 2), 0) << m;
    EXPECT_TRUE(heard().empty());
    // The real messages still answer, so the near misses left nothing wrong behind.
    EXPECT_EQ(SendMessage(frame_->HWindow, WM_PING, 20, 2), 42);
    EXPECT_EQ(SendMessage(frame_->HWindow, WM_BASEONLY, 7, 0), 1007);
    EXPECT_EQ(SendMessage(frame_->HWindow, WM_BOTH, 0, 0), 2);
}

TEST_F(ResponseTest, ClosingTheMainWindowEndsTheProgramWithStatusZero) {
    chord(VK_MENU, VK_F1 + 3);   // Alt+F4
    EXPECT_FALSE(emu::programRunning(app_));
    EXPECT_EQ(emu::programExitCode(app_), 0);
}

}  // namespace
