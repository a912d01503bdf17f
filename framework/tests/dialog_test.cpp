// Dialogs from the program's templates: a modal one answering its result
// while another program goes on, its field reached as an object; a modeless
// one whose Tab and Esc come through the application's loop.
#include <string>

#include "framework/control.h"
#include "framework/dialog.h"
#include "framework/edit.h"
#include "fwfixture.h"

using namespace fwtest;

namespace {

class NameDialog : public TDialog {
public:
    explicit NameDialog(TWindow* parent) : TDialog(parent, 500) { name = new TEdit(this, 502, 20); }
    TEdit* name;
    std::string entered;
    bool EvInitDialog(HWND focus) override {
        bool r = TDialog::EvInitDialog(focus);
        name->SetText("Ann");
        return r;
    }
    void CmOk() {
        char b[64];
        name->GetText(b, sizeof b);
        entered = b;
        TDialog::CmOk();
    }
    FW_RESPONSE_TABLE(NameDialog);
};
FW_DEFINE_RESPONSE_TABLE(NameDialog, TDialog, fw::command<&NameDialog::CmOk>(IDOK));

class ToolsDialog : public TDialog {
public:
    explicit ToolsDialog(TWindow* parent) : TDialog(parent, 510) {}
    void goClicked() { heard().push_back("go"); }
    FW_RESPONSE_TABLE(ToolsDialog);
};
FW_DEFINE_RESPONSE_TABLE(ToolsDialog, TDialog, fw::childNotify<&ToolsDialog::goClicked>(513, BN_CLICKED));

class DialogFrame : public TFrameWindow {
public:
    DialogFrame() : TFrameWindow(nullptr, "Dialogs") {
        Attr.X = Attr.Y = 0, Attr.W = 280, Attr.H = 200;
        tools = new ToolsDialog(this);
    }
    ToolsDialog* tools;
    void cmAsk() {
        NameDialog d(this);
        int r = d.Execute();
        heard().push_back("result " + std::to_string(r) + " " + d.entered);
    }
    FW_RESPONSE_TABLE(DialogFrame);
};
FW_DEFINE_RESPONSE_TABLE(DialogFrame, TFrameWindow, fw::command<&DialogFrame::cmAsk>(401));

class DialogTest : public FwDesk {
protected:
    void SetUp() override {
        FwDesk::SetUp();
        other_ = emu::startProgram("C:\\APPS\\OTHER.EXE");
        emu::runUntilIdle();
        start([this](TApplication& app) { app.SetMainWindow(f_ = new DialogFrame); });
        ASSERT_NE(f_->HWindow, 0);
        heard().clear();
    }
    // The program's top-level window with that caption.
    HWND window(HINSTANCE program, const std::string& caption) {
        for (HWND h : emu::topLevelWindows(program))
            if (textOf(h) == caption) return h;
        return 0;
    }
    DialogFrame* f_ = nullptr;
    HINSTANCE other_ = 0;
};

TEST_F(DialogTest, ModalDialogAnswersItsResultWhileAnotherProgramRuns) {
    PostMessage(f_->HWindow, WM_COMMAND, 401, 0);
    emu::runUntilIdle();
    HWND dlg = window(app_, "Name");
    ASSERT_NE(dlg, 0);
    HWND field = GetDlgItem(dlg, 502);
    EXPECT_EQ(textOf(field), "Ann");   // set through the field's object
    EXPECT_FALSE(IsWindowEnabled(f_->HWindow));

    // The other program takes its keys while the dialog waits.
    HWND otherWnd = window(other_, "Other");
    click(otherWnd, 20, 20);
    type("xyz");
    EXPECT_EQ(otherChars(), 3);
    EXPECT_TRUE(heard().empty());

    click(field, 2, 2);
    key(VK_END);
    type("ie");
    key(VK_RETURN);   // the default button's command
    EXPECT_EQ(heard(), std::vector<std::string>{"result 1 Annie"});
    EXPECT_FALSE(IsWindow(dlg));
    EXPECT_TRUE(IsWindowEnabled(f_->HWindow));
}

TEST_F(DialogTest, ModalDialogCancelledByEscape) {
    PostMessage(f_->HWindow, WM_COMMAND, 401, 0);
    emu::runUntilIdle();
    ASSERT_NE(window(app_, "Name"), 0);
    key(VK_ESCAPE);
    EXPECT_EQ(heard(), std::vector<std::string>{"result 2 "});
}

TEST_F(DialogTest, ModelessDialogTakesTabThroughTheApplicationsLoop) {
    HWND dlg = f_->tools->HWindow;
    ASSERT_NE(dlg, 0);   // made with its parent, shown by its template
    EXPECT_TRUE(IsWindowVisible(dlg));
    HWND one = GetDlgItem(dlg, 511), two = GetDlgItem(dlg, 512), go = GetDlgItem(dlg, 513);
    click(one, 2, 2);
    ASSERT_EQ(GetFocus(), one);
    key(VK_TAB);
    EXPECT_EQ(GetFocus(), two);
    EXPECT_EQ(textOf(one), "one");   // no tab went into the field
    chord(VK_SHIFT, VK_TAB);
    EXPECT_EQ(GetFocus(), one);
    key(VK_TAB);
    key(VK_TAB);
    ASSERT_EQ(GetFocus(), go);
    key(VK_SPACE);
    EXPECT_EQ(heard(), std::vector<std::string>{"go"});
    // Esc is the dialog's Cancel: a modeless dialog is hidden, kept for later.
    key(VK_ESCAPE);
    EXPECT_TRUE(IsWindow(dlg));
    EXPECT_FALSE(IsWindowVisible(dlg));
    f_->tools->Show(SW_SHOWNORMAL);
    EXPECT_TRUE(IsWindowVisible(dlg));
}

}  // namespace
