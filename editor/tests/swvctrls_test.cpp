// The editor's own lists and run check box, and its shared window
// functions, in a parent window that records what it hears.
#include "clbfixture.h"
#include "editor/swvctrls.h"
#include "editor/usermsgs.h"
#include "editor/wndfuncs.h"
#include "platform/winres.h"
#include "testsupport/cp932.h"

using namespace clbtest;
using testsupport::cp932;

namespace {

class SwivelTest : public Desk {
protected:
    void TearDown() override {
        errWnd = 0;
        waitCursor = 0;
        Desk::TearDown();
    }
    // The three rule lists of the key-set view, as the client window makes them.
    void startRuleLists() {
        Parent& p = start([](Parent& p) {
            for (int i = 0; i < 3; ++i) {
                auto* lb = new keysetListBox(&p, 4010 + 2 * i, 10 + 130 * i, 10, 120, 100, CLB_BUTTOMFIX);
                lb->Attr.Style &= ~LBS_SORT;
                p.lists.push_back(lb);
            }
            p.lists[2]->setEditStartChr(' ');
        });
        parent = &p;
        for (ClistBox* lb : p.lists) {
            fill(*lb, 3);
            lb->SetSelIndex(1);
        }
    }
    void focus(TWindow* w) {
        w->SetFocus();
        emu::runUntilIdle();
        heard().clear();
    }
    Parent* parent = nullptr;
};

TEST_F(SwivelTest, SpaceInTheKeyListsStartsKeyCaptureInTheCommentListEditing) {
    startRuleLists();
    focus(parent->lists[0]);
    type(" ");
    EXPECT_EQ(heardText(), "WM_USER+104 2 0\n");
    focus(parent->lists[1]);
    type(" ");
    EXPECT_EQ(heardText(), "WM_USER+104 1 0\n");
    for (int i = 0; i < 2; ++i) EXPECT_FALSE(IsWindowVisible(parent->lists[i]->lbEdit->HWindow));
    focus(parent->lists[2]);
    type(" ");
    EXPECT_TRUE(IsWindowVisible(parent->lists[2]->lbEdit->HWindow));
    EXPECT_EQ(GetFocus(), parent->lists[2]->lbEdit->HWindow);
    EXPECT_EQ(heardText(), "4014 killfocus\n");
}

TEST_F(SwivelTest, TabAndEnterStillReachTheParentFromEveryRuleList) {
    startRuleLists();
    for (ClistBox* lb : parent->lists) {
        focus(lb);
        key(VK_TAB);
        key(VK_RETURN);
        EXPECT_EQ(heardText(), "command 2904\ncommand 2905\n") << lb->GetId();
    }
}

TEST_F(SwivelTest, OtherCharactersInAKeyListSearchAsTheList) {
    startRuleLists();
    focus(parent->lists[0]);
    type("r");
    EXPECT_EQ(parent->lists[0]->GetSelIndex(), 2);
}

TEST_F(SwivelTest, ProgramListBehavesAsTheReorderableList) {
    swivelListBox* programs = nullptr;
    Parent& p = start([&](Parent& p) {
        programs = new swivelListBox(&p, 2000, 10, 10, 120, 100, 0x0F);
        programs->Attr.Style &= ~LBS_SORT;
    });
    fill(*programs, 3);
    focus(programs);
    programs->SetSelIndex(0);
    // No reordering, no Shift+Delete; Left and Right and Tab go to the parent.
    RECT r0, r2;
    programs->GetItemRect(0, r0);
    programs->GetItemRect(2, r2);
    drag(programs->HWindow, 20, r0.top + 4, programs->HWindow, 20, r2.top + 4);
    emu::queueAnswer(IDOK);
    chord(VK_SHIFT, VK_DELETE);
    key(VK_RIGHT);
    key(VK_TAB);
    EXPECT_EQ(rows(*programs), "r0:0 r1:1 r2:2");
    EXPECT_TRUE(emu::messageBoxes().empty());
    EXPECT_EQ(heardText(), "2000 right\ncommand 2904\n");
    (void)p;
}

TEST_F(SwivelTest, RunCheckBoxReportsEachClickAfterItToggled) {
    swivelCheckBox* box = nullptr;
    start([&](Parent& p) { box = new swivelCheckBox(&p, 3002, "", 10, 10, 20, 20); });
    std::vector<UINT> checkAtMessage;
    parent = parentObject();
    parent->onUser = [&](int n, WPARAM) {
        if (n == 102) checkAtMessage.push_back(box->GetCheck());
    };
    press(box->HWindow, 5, 5);
    release(box->HWindow, 5, 5);
    press(box->HWindow, 5, 5);
    release(box->HWindow, 5, 5);
    EXPECT_EQ(checkAtMessage, (std::vector<UINT>{BST_CHECKED, BST_UNCHECKED}));
    std::string expected = "3002 code 0\nWM_USER+102 3002 0\n";
    EXPECT_EQ(heardText(), expected + expected);
}

TEST_F(SwivelTest, RunCheckBoxDrawsARedFrameWhenItGetsTheFocus) {
    swivelCheckBox* box = nullptr;
    TListBox* before = nullptr;
    start([&](Parent& p) {
        before = new TListBox(&p, 2000, 10, 10, 100, 60);
        box = new swivelCheckBox(&p, 3000, "", 10, 100, 40, 20);
    });
    RECT c;
    GetClientRect(box->HWindow, &c);
    auto pixel = [&](int x, int y) {
        POINT p = screenOf(box->HWindow, x, y);
        return emu::screenPixels()[p.y * emu::screenSize().width + p.x];
    };
    ASSERT_NE(pixel(0, 0), 0xFF0000u);
    box->SetFocus();
    emu::runUntilIdle();
    for (POINT at : {POINT{0, 0}, POINT{static_cast<int16_t>(c.right - 1), 0},
                     POINT{0, static_cast<int16_t>(c.bottom - 1)},
                     POINT{static_cast<int16_t>(c.right - 1), static_cast<int16_t>(c.bottom - 1)},
                     POINT{static_cast<int16_t>(c.right / 2), 0}})
        EXPECT_EQ(pixel(at.x, at.y), 0xFF0000u) << at.x << "," << at.y;
    EXPECT_NE(pixel(c.right / 2, c.bottom / 2), 0xFF0000u);   // the frame only
    (void)before;
}

TEST_F(SwivelTest, ErrMsgIsAStopBoxWithTheCaptionOwnedByTheErrorWindow) {
    start(nullptr);
    std::string text = cp932("ファイルが開けません");
    errMsg(text.c_str());   // before the frame: no owner
    errWnd = parentObject()->HWindow;
    emu::queueAnswer(IDOK);
    errMsg(text.c_str());
    emu::runUntilIdle();
    ASSERT_EQ(emu::messageBoxes().size(), 2u);
    EXPECT_EQ(emu::messageBoxes()[0].owner, 0);
    EXPECT_EQ(emu::messageBoxes()[1].owner, parentObject()->HWindow);
    for (const emu::MessageBoxRecord& m : emu::messageBoxes()) {
        EXPECT_EQ(m.caption, cp932("スウィヴェル"));
        EXPECT_EQ(m.text, text);
        EXPECT_EQ(m.style, static_cast<UINT>(MB_ICONHAND | MB_OK));
    }
}

TEST_F(SwivelTest, WaitCursorCapturesAndShowsTheWaitPointerUntilThePointerMoves) {
    Parent& p = start(nullptr);
    waitCursor = LoadCursor(0, IDC_WAIT);
    setWaitCursor(p.HWindow);
    EXPECT_EQ(GetCapture(), p.HWindow);
    EXPECT_EQ(emu::cursorName(), "IDC_WAIT");
    resetWaitCursor(p.HWindow);
    EXPECT_EQ(GetCapture(), 0);
    EXPECT_EQ(emu::cursorName(), "IDC_WAIT");
    moveTo(p.HWindow, 300, 200);
    EXPECT_EQ(emu::cursorName(), "IDC_ARROW");
}

TEST_F(SwivelTest, ModifyBaseFontMeasuresTheContextsFontAndOwnsANewOne) {
    Parent& p = start(nullptr);
    _windowFont wf;
    modifyBaseFont(wf, p.HWindow, 0, 0);   // the screen's default: the system font
    EXPECT_EQ(wf.font, 0);
    EXPECT_EQ(wf.chrWidth, 8);
    EXPECT_EQ(wf.halfChrWidth, 4);
    EXPECT_EQ(wf.lineHeight, 20);
    EXPECT_EQ(wf.halfLineHeight, 10);
    HDC dc = GetDC(p.HWindow);
    auto font = static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
    modifyBaseFont(wf, p.HWindow, dc, font);
    EXPECT_EQ(wf.font, font);
    EXPECT_EQ(wf.lineHeight, 20);
    ReleaseDC(p.HWindow, dc);
}

TEST_F(SwivelTest, DefaultContextColoursAreTheWindowColours) {
    Parent& p = start(nullptr);
    HDC dc = GetDC(p.HWindow);
    SetBkColor(dc, RGB(1, 2, 3));
    SetTextColor(dc, RGB(4, 5, 6));
    setDefaultPrvHdc(dc);
    EXPECT_EQ(SetBkColor(dc, 0), GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(SetTextColor(dc, 0), GetSysColor(COLOR_WINDOWTEXT));
    ReleaseDC(p.HWindow, dc);
}

}  // namespace
