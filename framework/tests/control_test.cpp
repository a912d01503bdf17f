// Standard controls owned by objects: the object's handlers run first and
// what they leave reaches the standard control; a check box's own click
// handling; the edit's and combo box's calls on real controls.
#include <string>

#include "framework/combobox.h"
#include "framework/control.h"
#include "framework/edit.h"
#include "framework/listbox.h"
#include "fwfixture.h"

using namespace fwtest;

namespace {

class KeyList : public TListBox {
public:
    using TListBox::TListBox;
    void EvKeyDown(UINT key, UINT repeat, UINT flags) {
        heard().push_back("key " + std::to_string(key) + " at " + std::to_string(GetSelIndex()));
        if (key == VK_DELETE) return;   // kept from the standard list box
        TListBox::EvKeyDown(key, repeat, flags);
        heard().push_back("then at " + std::to_string(GetSelIndex()));
    }
    FW_RESPONSE_TABLE(KeyList);
};
FW_DEFINE_RESPONSE_TABLE(KeyList, TListBox, fw::ev<WM_KEYDOWN, &KeyList::EvKeyDown>());

class ReportingBox : public TCheckBox {
public:
    using TCheckBox::TCheckBox;
    void BNClicked() {
        TCheckBox::BNClicked();
        heard().push_back("clicked, check " + std::to_string(GetCheck()));
    }
    FW_RESPONSE_TABLE(ReportingBox);
};
FW_DEFINE_RESPONSE_TABLE(ReportingBox, TCheckBox, fw::notify<&ReportingBox::BNClicked>(BN_CLICKED));

class Holder : public TFrameWindow {
public:
    Holder() : TFrameWindow(nullptr, "Controls") {
        Attr.X = Attr.Y = 0, Attr.W = 400, Attr.H = 300;
        list = new KeyList(this, 100, 10, 10, 120, 100);
        list->Attr.Style &= ~LBS_SORT;
        autoBox = new ReportingBox(this, 101, "Auto", 150, 10, 100, 20);
        plainBox = new ReportingBox(this, 102, "Plain", 150, 40, 100, 20);
        plainBox->Attr.Style = (plainBox->Attr.Style & ~0x0Fu) | BS_CHECKBOX;
        edit = new TEdit(this, 103, "", 150, 70, 200, 24, 8);
        lines = new TEdit(this, 104, "", 150, 100, 200, 60, 0, true);
        combo = new TComboBox(this, 105, 10, 130, 120, 120, CBS_DROPDOWN, 6);
    }
    void boxNotified() { heard().push_back("parent heard 101"); }
    KeyList* list;
    ReportingBox* autoBox;
    ReportingBox* plainBox;
    TEdit* edit;
    TEdit* lines;
    TComboBox* combo;
    FW_RESPONSE_TABLE(Holder);
};
FW_DEFINE_RESPONSE_TABLE(Holder, TFrameWindow, fw::childNotify<&Holder::boxNotified>(101, BN_CLICKED));

class ControlTest : public FwDesk {
protected:
    void SetUp() override {
        FwDesk::SetUp();
        start([this](TApplication& app) { app.SetMainWindow(h_ = new Holder); });
        ASSERT_NE(h_->HWindow, 0);
        heard().clear();
    }
    Holder* h_ = nullptr;
};

TEST_F(ControlTest, SubclassedListBoxRunsItsOwnKeyHandlerFirst) {
    KeyList* l = h_->list;
    for (const char* s : {"apple", "banana", "cherry", "date"}) l->AddString(s);
    click(l->HWindow, 10, 4);   // row 0, and the focus
    ASSERT_EQ(GetFocus(), l->HWindow);
    heard().clear();
    key(VK_DOWN);
    EXPECT_EQ(heard(), (std::vector<std::string>{"key 40 at 0", "then at 1"}));
    // A key the handler keeps never reaches the list; a character it does
    // not handle goes to the standard list box's search.
    heard().clear();
    key(VK_DELETE);
    EXPECT_EQ(heard(), std::vector<std::string>{"key 46 at 1"});
    EXPECT_EQ(l->GetCount(), 4);
    type("d");
    EXPECT_EQ(l->GetSelIndex(), 3);
    char buf[32];
    EXPECT_EQ(l->GetString(buf, 3), 4);
    EXPECT_STREQ(buf, "date");
}

TEST_F(ControlTest, CheckBoxHandlesItsOwnClick) {
    click(h_->autoBox->HWindow, 5, 10);
    click(h_->plainBox->HWindow, 5, 10);
    // The automatic box toggled itself; the plain one by the framework's
    // click handling. The parent's entry for 101 is not asked.
    EXPECT_EQ(heard(), (std::vector<std::string>{"clicked, check 1", "clicked, check 1"}));
    click(h_->plainBox->HWindow, 5, 10);
    EXPECT_EQ(h_->plainBox->GetCheck(), static_cast<UINT>(BST_UNCHECKED));
}

TEST_F(ControlTest, EditCallsOnTheEditControl) {
    TEdit* e = h_->edit;
    click(e->HWindow, 5, 5);
    type("abcdefghij");   // 8 bytes allowed
    char buf[64];
    EXPECT_EQ(e->GetText(buf, sizeof buf), 8);
    EXPECT_STREQ(buf, "abcdefgh");
    EXPECT_TRUE(e->IsModified());
    e->ClearModify();
    EXPECT_FALSE(e->IsModified());
    EXPECT_TRUE(e->SetSelection(2, 4));
    int s = 0, t = 0;
    e->GetSelection(s, t);
    EXPECT_EQ(s, 2);
    EXPECT_EQ(t, 4);
    e->Insert("XY");
    e->GetText(buf, sizeof buf);
    EXPECT_STREQ(buf, "abXYefgh");

    TEdit* m = h_->lines;
    EXPECT_TRUE(m->IsMultiLine());
    m->SetText("first\r\nsecond line\r\nthird");
    EXPECT_EQ(m->GetNumLines(), 3);
    EXPECT_EQ(m->GetLineLength(1), 11);
    EXPECT_TRUE(m->GetLine(buf, sizeof buf, 1));
    EXPECT_STREQ(buf, "second line");
    EXPECT_FALSE(m->GetLine(buf, 5, 1));   // does not fit
    EXPECT_FALSE(m->GetLine(buf, sizeof buf, 7));
}

TEST_F(ControlTest, ComboBoxCallsOnTheComboBox) {
    TComboBox* c = h_->combo;
    for (const char* s : {"pear", "Apple", "fig"}) c->AddString(s);
    char buf[32];
    c->GetString(buf, 0);
    EXPECT_STREQ(buf, "Apple");   // sorted by default
    EXPECT_EQ(c->GetCount(), 3);
    EXPECT_EQ(c->FindExactString("FIG"), 1);
    EXPECT_EQ(c->FindExactString("fi"), CB_ERR);
    EXPECT_NE(c->GetEditWindow(), 0);
    c->SetText("melon");
    EXPECT_EQ(c->GetText(buf, sizeof buf), 5);
    EXPECT_STREQ(buf, "melon");
    c->ShowList();
    emu::runUntilIdle();
    EXPECT_TRUE(c->IsListShown());
    c->HideList();
    EXPECT_FALSE(c->IsListShown());
    c->SetExtendedUI(true);
    EXPECT_TRUE(c->GetExtendedUI());
    // The text limit holds for what the user types.
    c->SetText("");
    click(c->GetEditWindow(), 3, 3);
    type("abcdefgh");
    c->GetText(buf, sizeof buf);
    EXPECT_STREQ(buf, "abcdef");
}

}  // namespace
