// The fields of a window laid out like a dialog: the edit, the check box and
// the combo box hand Tab and Enter to their parent, which walks its tab stops
// with mvNxtItm; the combo box's edit child is found and subclassed through
// the shared table; its modified flag and its exact search.
#include "clbfixture.h"
#include "controls/cckbox.h"
#include "controls/cedit.h"
#include "win3/ccmbbox.h"
#include "win3/dlgs.h"

using namespace clbtest;

namespace {

class FieldsTest : public Desk {
protected:
    void startFields() {
        Parent& p = start([this](Parent& p) {
            edit = new Cedit(&p, 4008, "", 10, 10, 200, 24, 300);
            check = new CcheckBox(&p, 3000, "run", 10, 40, 100, 20);
            combo = new CcomboBox(&p, 4002, 10, 70, 200, 120, CBS_DROPDOWN, 80);
            combo->Attr.Style &= ~CBS_SORT;
        });
        parent = &p;
        p.onCommand = [&p](UINT id) {
            if (id == CM_CTRLITMTAB) mvNxtItm(p.HWindow);
        };
        edit->SetFocus();
        emu::runUntilIdle();
        heard().clear();
    }
    Parent* parent = nullptr;
    Cedit* edit = nullptr;
    CcheckBox* check = nullptr;
    CcomboBox* combo = nullptr;
};

TEST_F(FieldsTest, TabWalksTheFieldsAndWrapsShiftTabWalksBack) {
    startFields();
    ASSERT_NE(combo->edHwnd, 0);
    key(VK_TAB);
    EXPECT_EQ(GetFocus(), check->HWindow);
    key(VK_TAB);
    EXPECT_EQ(GetFocus(), combo->edHwnd);
    key(VK_TAB);   // round to the first field
    EXPECT_EQ(GetFocus(), edit->HWindow);
    chord(VK_SHIFT, VK_TAB);
    EXPECT_EQ(GetFocus(), combo->edHwnd);
    chord(VK_SHIFT, VK_TAB);
    EXPECT_EQ(GetFocus(), check->HWindow);
    // No field took a tab character.
    EXPECT_EQ(textOf(edit->HWindow), "");
    EXPECT_EQ(textOf(combo->edHwnd), "");
    std::string commands;
    for (const std::string& h : heard())
        if (h.rfind("command", 0) == 0) commands += h + "\n";
    EXPECT_EQ(commands, "command 2904\ncommand 2904\ncommand 2904\ncommand 2904\ncommand 2904\n");
}

TEST_F(FieldsTest, EnterInEachFieldIsTheReturnCommandAndInsertsNothing) {
    startFields();
    type("ab");
    key(VK_RETURN);
    check->SetFocus();
    emu::runUntilIdle();
    key(VK_RETURN);
    combo->SetFocus();
    emu::runUntilIdle();
    type("cd");
    key(VK_RETURN);
    EXPECT_EQ(textOf(edit->HWindow), "ab");
    EXPECT_EQ(textOf(combo->edHwnd), "cd");
    std::string commands;
    for (const std::string& h : heard())
        if (h.rfind("command", 0) == 0) commands += h + "\n";
    EXPECT_EQ(commands, "command 2905\ncommand 2905\ncommand 2905\n");
}

TEST_F(FieldsTest, EnterKeyMessageIsEachFieldsOwnNotification) {
    startFields();
    EXPECT_EQ(edit->SendMessage(WM_ENTERKEY), 0);
    EXPECT_EQ(combo->SendMessage(WM_ENTERKEY), 0);
    EXPECT_EQ(heardText(), "4008 code 2903\n4002 code 2906\n");
}

TEST_F(FieldsTest, ComboBoxSetUpTurnsOnTheExtendedKeysAndSubclassesItsField) {
    startFields();
    EXPECT_TRUE(combo->GetExtendedUI());
    char name[32];
    GetClassName(combo->edHwnd, name, sizeof name);
    EXPECT_STREQ(name, "Edit");
    EXPECT_EQ(GetParent(combo->edHwnd), combo->HWindow);
    auto style = static_cast<DWORD>(GetWindowLong(combo->edHwnd, GWL_STYLE));
    EXPECT_EQ(style & (WS_TABSTOP | WS_GROUP), static_cast<DWORD>(WS_TABSTOP | WS_GROUP));
    edWndProcRec* rec = schEdWndProc(combo->edHwnd);
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(rec->parentHwnd, parent->HWindow);
    EXPECT_EQ(rec->cbHwnd, combo->HWindow);
    EXPECT_EQ(rec->cbId, 4002);
    EXPECT_EQ(schEdWndProc(edit->HWindow), nullptr);
}

TEST_F(FieldsTest, EscapeClosesTheDroppedListAndKeepsTheText) {
    startFields();
    for (const char* s : {"one", "two"}) combo->AddString(s);
    combo->SetFocus();
    emu::runUntilIdle();
    type("tw");
    key(VK_DOWN);   // the extended keys: Down drops the list
    ASSERT_TRUE(combo->IsListShown());
    key(VK_ESCAPE);
    EXPECT_FALSE(combo->IsListShown());
    EXPECT_EQ(textOf(combo->edHwnd), "tw");
}

TEST_F(FieldsTest, ModifiedFlagOfTheField) {
    startFields();
    combo->setEditModify(0);
    EXPECT_EQ(combo->getEditModify(), 0);
    combo->SetFocus();
    emu::runUntilIdle();
    type("x");
    EXPECT_NE(combo->getEditModify(), 0);
    combo->setEditModify(0);
    EXPECT_EQ(combo->getEditModify(), 0);
}

TEST_F(FieldsTest, ListOnlyComboBoxHasNoFieldAndNoModifiedFlag) {
    CcomboBox* listOnly = nullptr;
    start([&](Parent& p) { listOnly = new CcomboBox(&p, 4100, 10, 10, 200, 120, CBS_DROPDOWNLIST, 0); });
    EXPECT_EQ(listOnly->edHwnd, 0);
    listOnly->setEditModify(1);
    EXPECT_EQ(listOnly->getEditModify(), 0);
    EXPECT_EQ(edWndProcTbl, nullptr);
}

TEST_F(FieldsTest, SchStringSearchesExactlyFromTheStartAndWraps) {
    startFields();
    EXPECT_EQ(combo->schString("a", 0), -1);   // an empty list
    for (const char* s : {"a", "b", "a"}) combo->AddString(s);
    struct Case {
        const char* text;
        int start;
        int found;
    };
    for (Case c : {Case{"a", -1, 0}, Case{"a", 0, 0}, Case{"a", 1, 2}, Case{"a", 3, 0}, Case{"b", 2, 1},
                   Case{"A", 0, -1}, Case{"c", 0, -1}, Case{"", 0, -1}})
        EXPECT_EQ(combo->schString(c.text, c.start), c.found) << c.text << " from " << c.start;
}

TEST_F(FieldsTest, TwentyFirstComboBoxGrowsTheTableAndTheLastOneReleasesIt) {
    std::vector<CcomboBox*> boxes;
    Parent& p = start([&](Parent& p) {
        for (int i = 0; i < 21; ++i)
            boxes.push_back(new CcomboBox(&p, 5000 + i, 10 + 20 * (i % 10), 10 + 30 * (i / 10), 18, 100,
                                          CBS_DROPDOWN, 80));
    });
    EXPECT_EQ(edWndProcTblSiz, 40);
    ASSERT_NE(edWndProcTbl, nullptr);
    // Every field keeps its record across the growth.
    for (CcomboBox* b : boxes) {
        edWndProcRec* rec = schEdWndProc(b->edHwnd);
        ASSERT_NE(rec, nullptr);
        EXPECT_EQ(rec->cbHwnd, b->HWindow);
    }
    int instances = emu::kernel::procInstanceCount();
    for (size_t i = 0; i + 1 < boxes.size(); ++i) delete boxes[i];
    ASSERT_NE(edWndProcTbl, nullptr);
    EXPECT_EQ(emu::kernel::procInstanceCount(), instances - 20);
    // The last field still hands Tab on.
    boxes.back()->SetFocus();
    emu::runUntilIdle();
    heard().clear();
    key(VK_TAB);
    EXPECT_EQ(heardText(), "command 2904\n");
    delete boxes.back();
    EXPECT_EQ(edWndProcTbl, nullptr);
    EXPECT_EQ(emu::kernel::procInstanceCount(), instances - 21);
    (void)p;
}

TEST_F(FieldsTest, FieldWhoseRecordWasFreedStillSwallowsTabAndEnter) {
    startFields();
    combo->SetFocus();
    emu::runUntilIdle();
    HWND field = combo->edHwnd;
    // The record freed while the field keeps the subclass procedure.
    edWndProcRec* rec = schEdWndProc(field);
    ASSERT_NE(rec, nullptr);
    rec->edHwnd = 0;
    heard().clear();
    key(VK_TAB);
    key(VK_RETURN);
    EXPECT_EQ(textOf(field), "");
    EXPECT_EQ(heard().size(), 0u) << heardText();
    EXPECT_EQ(GetFocus(), field);
    rec->edHwnd = field;   // back, for the box's own release
}

}  // namespace
