// ClistBox's keys through the real keyboard: Shift+Delete with its question,
// Shift+Insert, Shift counted only while the list has the focus, the options
// that forbid them, Left and Right to the parent, the top row's changes by
// keys and by the scroll bar, Tab and Enter as commands.
#include "clbfixture.h"
#include "testsupport/cp932.h"

using namespace clbtest;
using testsupport::cp932;

namespace {

class KeysTest : public Desk {
protected:
    // One list of n rows with the options, focused on row sel.
    ClistBox& startList(uint16_t options, int n, int sel, int height = 100) {
        Parent& p = start([&](Parent& p) { p.lists.push_back(addList(p, 200, 10, options, height)); });
        lb = p.lists[0];
        parent = &p;
        fill(*lb, n);
        lb->SetFocus();
        lb->SetSelIndex(sel);
        emu::runUntilIdle();
        heard().clear();
        return *lb;
    }
    ClistBox* lb = nullptr;
    Parent* parent = nullptr;
};

TEST_F(KeysTest, ShiftDeleteAsksAndDeletesOnOkOnlyTheLastOfThree) {
    startList(0, 3, 2);
    emu::queueAnswer(IDCANCEL);
    chord(VK_SHIFT, VK_DELETE);
    ASSERT_EQ(emu::messageBoxes().size(), 1u);
    const emu::MessageBoxRecord& asked = emu::messageBoxes()[0];
    EXPECT_EQ(asked.text, cp932("項目 r2 を削除しますか？"));
    EXPECT_EQ(asked.caption, cp932("定義の削除"));
    // Owned by the top-level window, so that the list is not disabled (and
    // drawn greyed) while it asks about its own row.
    EXPECT_EQ(asked.owner, parent->HWindow);
    EXPECT_EQ(asked.style & 0x0F, static_cast<UINT>(MB_OKCANCEL));
    EXPECT_EQ(asked.style & 0xF0, 0u);   // no icon
    EXPECT_EQ(rows(*lb), "r0:0 r1:1 r2:2");
    // The box took the focus for as long as it was open, and nothing else.
    EXPECT_EQ(heardText(), "200 killfocus\n200 setfocus\n");

    heard().clear();
    emu::queueAnswer(IDOK);
    chord(VK_SHIFT, VK_DELETE);
    EXPECT_EQ(rows(*lb), "r0:0 r1:1");
    EXPECT_EQ(lb->GetSelIndex(), 1);
    EXPECT_EQ(heardText(),
              "200 killfocus\n200 setfocus\n200 delete rows 3\n200 deleted rows 2\n200 selchange\n");
}

TEST_F(KeysTest, ShiftDeleteOnTheOnlyRowLeavesNoSelectionAndNoSelChange) {
    startList(0, 1, 0);
    emu::queueAnswer(IDOK);
    chord(VK_SHIFT, VK_DELETE);
    EXPECT_EQ(lb->GetCount(), 0);
    EXPECT_EQ(lb->GetSelIndex(), -1);
    EXPECT_EQ(heardText(), "200 killfocus\n200 setfocus\n200 delete rows 1\n200 deleted rows 0\n");
}

TEST_F(KeysTest, QuestionQuotesAtMost199BytesOfTheRowNeverHalfACharacter) {
    startList(0, 0, -1);
    // 198 single bytes then a double-byte character: the character would end at 200.
    std::string row = std::string(198, 'x') + cp932("項") + "tail";
    lb->AddString(row.c_str());
    lb->SetSelIndex(0);
    emu::queueAnswer(IDCANCEL);
    chord(VK_SHIFT, VK_DELETE);
    ASSERT_EQ(emu::messageBoxes().size(), 1u);
    EXPECT_EQ(emu::messageBoxes()[0].text, cp932("項目 ") + std::string(198, 'x') + cp932(" を削除しますか？"));
}

TEST_F(KeysTest, ShiftInsertPutsABlankRowBeforeTheSelectedOne) {
    startList(0, 3, 1);
    int before = lb->GetHorizontalExtent();
    chord(VK_SHIFT, VK_INSERT);
    EXPECT_EQ(rows(*lb), "r0:0  :0 r1:1 r2:2");
    EXPECT_EQ(lb->GetSelIndex(), 1);
    EXPECT_EQ(heardText(), "200 insert rows 3\n200 selchange\n");
    // The extent was computed from the rows: the widest, "r0", and a character.
    EXPECT_EQ(lb->GetHorizontalExtent(), 3 * 8);
    EXPECT_NE(before, lb->GetHorizontalExtent());
    EXPECT_TRUE(emu::messageBoxes().empty());
}

TEST_F(KeysTest, DeleteAndInsertWithoutShiftDoNothing) {
    startList(0, 3, 1);
    key(VK_DELETE);
    key(VK_INSERT);
    EXPECT_EQ(rows(*lb), "r0:0 r1:1 r2:2");
    EXPECT_TRUE(emu::messageBoxes().empty());
    EXPECT_EQ(heard().size(), 0u) << heardText();
}

TEST_F(KeysTest, ShiftHeldBeforeTheFocusArrivedDoesNotCount) {
    startList(0, 3, 1);
    parent->SetFocus();
    emu::runUntilIdle();
    emu::keyDown(VK_SHIFT);
    emu::runUntilIdle();
    lb->SetFocus();
    emu::runUntilIdle();
    key(VK_DELETE);
    EXPECT_TRUE(emu::messageBoxes().empty());
    EXPECT_EQ(rows(*lb), "r0:0 r1:1 r2:2");
    // Pressed again while the list has the focus, it counts.
    emu::keyUp(VK_SHIFT);
    emu::runUntilIdle();
    emu::queueAnswer(IDOK);
    chord(VK_SHIFT, VK_DELETE);
    EXPECT_EQ(rows(*lb), "r0:0 r2:2");
}

struct Forbidden {
    const char* name;
    uint16_t options;
    int sel;
};

class ForbiddenTest : public KeysTest, public ::testing::WithParamInterface<Forbidden> {};

TEST_P(ForbiddenTest, ShiftDeleteAndShiftInsertDoNothing) {
    startList(GetParam().options, 3, GetParam().sel);
    emu::queueAnswer(IDOK);
    chord(VK_SHIFT, VK_DELETE);
    chord(VK_SHIFT, VK_INSERT);
    EXPECT_EQ(rows(*lb), "r0:0 r1:1 r2:2");
    EXPECT_TRUE(emu::messageBoxes().empty());
    for (const std::string& h : heard()) EXPECT_EQ(h.find("200 "), std::string::npos) << h;
}

INSTANTIATE_TEST_SUITE_P(Options, ForbiddenTest,
                         ::testing::Values(Forbidden{"NoDelIns", CLB_NODELINS, 1},
                                           Forbidden{"FixedRowSelected", CLB_BUTTOMFIX, 2},
                                           Forbidden{"NoSelection", 0, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KeysTest, FixedRowOptionStillDeletesOtherRows) {
    startList(CLB_BUTTOMFIX, 3, 1);
    emu::queueAnswer(IDOK);
    chord(VK_SHIFT, VK_DELETE);
    EXPECT_EQ(rows(*lb), "r0:0 r2:2");
}

TEST_F(KeysTest, LeftAndRightGoToTheParentUnlessTheListKeepsThem) {
    startList(0, 3, 1);
    key(VK_LEFT);
    key(VK_RIGHT);
    EXPECT_EQ(lb->GetSelIndex(), 1);
    EXPECT_EQ(heardText(), "200 left\n200 right\n");
}

TEST_F(KeysTest, LeftAndRightMoveTheSelectionWithTheLrOption) {
    startList(CLB_LRKEY, 3, 1);
    key(VK_RIGHT);
    EXPECT_EQ(lb->GetSelIndex(), 2);
    EXPECT_EQ(heardText(), "200 selchange\n");
}

TEST_F(KeysTest, PageDownReportsTheTopRowOnlyWhenItMoved) {
    startList(0, 20, 0);
    key(VK_NEXT);   // to the last row shown: nothing scrolls
    ASSERT_EQ(lb->GetTopIndex(), 0);
    EXPECT_EQ(heardText(), "200 selchange\n");
    heard().clear();
    key(VK_NEXT);
    ASSERT_GT(lb->GetTopIndex(), 0);
    EXPECT_EQ(heardText(), "200 selchange\n200 topindex\n");
    heard().clear();
    key(VK_UP);   // within the rows shown
    EXPECT_EQ(heardText(), "200 selchange\n");
}

TEST_F(KeysTest, PageDownInAListThatFitsSendsNoTopIndex) {
    startList(0, 3, 0);
    key(VK_NEXT);
    EXPECT_EQ(lb->GetSelIndex(), 2);
    EXPECT_EQ(heardText(), "200 selchange\n");
}

TEST_F(KeysTest, EndOfAScrollBarActionReportsTheTopRow) {
    startList(0, 20, 0);
    // The down arrow of the list's bar: its bottom right corner.
    RECT w;
    GetWindowRect(lb->HWindow, &w);
    POINT arrow{static_cast<int16_t>(w.right - 6), static_cast<int16_t>(w.bottom - 6)};
    emu::mouseButton(arrow, true, true);
    emu::runUntilIdle();
    emu::mouseButton(arrow, true, false);
    emu::runUntilIdle();
    EXPECT_EQ(lb->GetTopIndex(), 1);
    EXPECT_EQ(heardText(), "200 topindex\n");
}

TEST_F(KeysTest, TabAndEnterAreCommandsToTheParent) {
    startList(0, 3, 1);
    key(VK_TAB);
    key(VK_RETURN);
    EXPECT_EQ(heardText(), "command 2904\ncommand 2905\n");
    EXPECT_EQ(lb->GetSelIndex(), 1);
}

TEST_F(KeysTest, OtherCharactersSearchAsTheStandardList) {
    Parent& p = start([&](Parent& p) { p.lists.push_back(addList(p, 200, 10, 0)); });
    lb = p.lists[0];
    for (const char* s : {"apple", "banana", "cherry"}) lb->AddString(s);
    lb->SetFocus();
    emu::runUntilIdle();
    type("c");
    EXPECT_EQ(lb->GetSelIndex(), 2);
}

}  // namespace
