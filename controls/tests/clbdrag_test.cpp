// Dragging rows of a ClistBox with the real mouse: the move and its
// notifications, the parent's sibling lists rotated alike, the pointer's
// shape, and every drop that must change nothing.
#include "clbfixture.h"

using namespace clbtest;

namespace {

int rowY(const ClistBox& lb, int i) {
    RECT r;
    lb.GetItemRect(i, r);
    return (r.top + r.bottom) / 2;
}

class DragTest : public Desk {
protected:
    // Three parallel lists of six rows, as the key-set view has them.
    void startColumns(uint16_t options) {
        Parent& p = start([options](Parent& p) {
            for (int i = 0; i < 3; ++i) p.lists.push_back(addList(p, 4010 + 2 * i, 10 + 130 * i, options));
        });
        for (int i = 0; i < 3; ++i) fill(*p.lists[i], 6, i == 0 ? "s" : i == 1 ? "d" : "c");
        lb = p.lists[0];
        parent = &p;
    }
    void dragRow(int from, int to) { drag(lb->HWindow, 20, rowY(*lb, from), lb->HWindow, 20, rowY(*lb, to)); }
    ClistBox* lb = nullptr;
    Parent* parent = nullptr;
};

TEST_F(DragTest, RowOneOntoRowFourAndBackInBothDirections) {
    startColumns(0);
    dragRow(1, 4);
    EXPECT_EQ(rows(*lb), "s0:0 s2:2 s3:3 s4:4 s1:1 s5:5");
    EXPECT_EQ(lb->GetSelIndex(), 4);
    // The siblings were rotated by the parent to the same order.
    EXPECT_EQ(rows(*parent->lists[1]), "d0:0 d2:2 d3:3 d4:4 d1:1 d5:5");
    EXPECT_EQ(rows(*parent->lists[2]), "c0:0 c2:2 c3:3 c4:4 c1:1 c5:5");
    // The press selects row 1, the release's click row 4; the move is
    // announced with the indexes from before it, then the selection.
    EXPECT_EQ(heardText(), "4010 setfocus\n4010 selchange\n4010 selchange\n4010 move 1->4\n4010 selchange\n");

    heard().clear();
    dragRow(4, 1);
    EXPECT_EQ(rows(*lb), "s0:0 s1:1 s2:2 s3:3 s4:4 s5:5");
    EXPECT_EQ(lb->GetSelIndex(), 1);
    EXPECT_EQ(rows(*parent->lists[2]), "c0:0 c1:1 c2:2 c3:3 c4:4 c5:5");
    EXPECT_EQ(heardText(), "4010 selchange\n4010 move 4->1\n4010 selchange\n");
}

TEST_F(DragTest, RowFourOntoRowOneOfTheExample) {
    startColumns(0);
    dragRow(4, 1);
    EXPECT_EQ(rows(*lb), "s0:0 s4:4 s1:1 s2:2 s3:3 s5:5");
    EXPECT_EQ(rows(*parent->lists[1]), "d0:0 d4:4 d1:1 d2:2 d3:3 d5:5");
    EXPECT_EQ(lb->GetSelIndex(), 1);
    EXPECT_EQ(heardText(), "4010 setfocus\n4010 selchange\n4010 selchange\n4010 move 4->1\n4010 selchange\n");
}

TEST_F(DragTest, PointerIsTheMovePointerWhileHeldAndTheOldOneAfter) {
    startColumns(0);
    moveTo(lb->HWindow, 20, rowY(*lb, 2));
    ASSERT_EQ(emu::cursorName(), "IDC_ARROW");
    press(lb->HWindow, 20, rowY(*lb, 2));
    EXPECT_EQ(emu::cursorName(), "CLISTBOX_MOVE");
    moveTo(lb->HWindow, 20, rowY(*lb, 5));
    EXPECT_EQ(emu::cursorName(), "CLISTBOX_MOVE");
    // The selection does not follow the pointer while the button is held.
    EXPECT_EQ(lb->GetSelIndex(), 2);
    release(lb->HWindow, 20, rowY(*lb, 5));
    EXPECT_EQ(emu::cursorName(), "IDC_ARROW");
    EXPECT_EQ(GetCapture(), 0);
    EXPECT_EQ(rows(*lb), "s0:0 s1:1 s3:3 s4:4 s5:5 s2:2");
}

TEST_F(DragTest, PressAndReleaseWithoutMovementChangesNothing) {
    startColumns(0);
    click(lb->HWindow, 20, rowY(*lb, 3));
    EXPECT_EQ(rows(*lb), "s0:0 s1:1 s2:2 s3:3 s4:4 s5:5");
    EXPECT_EQ(heardText(), "4010 setfocus\n4010 selchange\n");
    EXPECT_EQ(emu::cursorName(), "IDC_ARROW");
    EXPECT_EQ(GetCapture(), 0);
}

TEST_F(DragTest, DroppedOntoItselfChangesNothing) {
    startColumns(0);
    press(lb->HWindow, 20, rowY(*lb, 2));
    moveTo(lb->HWindow, 30, rowY(*lb, 2) + 3);
    release(lb->HWindow, 30, rowY(*lb, 2) + 3);
    EXPECT_EQ(rows(*lb), "s0:0 s1:1 s2:2 s3:3 s4:4 s5:5");
    EXPECT_EQ(heardText(), "4010 setfocus\n4010 selchange\n");
}

TEST_F(DragTest, FixedLastRowIsNeitherDraggedNorDroppedOnto) {
    startColumns(CLB_BUTTOMFIX);
    // From the fixed row: no move pointer, nothing moves.
    press(lb->HWindow, 20, rowY(*lb, 5));
    EXPECT_EQ(emu::cursorName(), "IDC_ARROW");
    moveTo(lb->HWindow, 20, rowY(*lb, 1));
    release(lb->HWindow, 20, rowY(*lb, 1));
    EXPECT_EQ(rows(*lb), "s0:0 s1:1 s2:2 s3:3 s4:4 s5:5");
    // Onto the fixed row: the release's click selects it, nothing moves.
    heard().clear();
    dragRow(2, 5);
    EXPECT_EQ(rows(*lb), "s0:0 s1:1 s2:2 s3:3 s4:4 s5:5");
    EXPECT_EQ(rows(*parent->lists[1]), "d0:0 d1:1 d2:2 d3:3 d4:4 d5:5");
    EXPECT_EQ(heardText(), "4010 selchange\n4010 selchange\n");
    EXPECT_EQ(emu::cursorName(), "IDC_ARROW");
    // Any other row still moves, onto the row above the fixed one.
    heard().clear();
    dragRow(0, 4);
    EXPECT_EQ(rows(*lb), "s1:1 s2:2 s3:3 s4:4 s0:0 s5:5");
}

TEST_F(DragTest, NoMoveListShowsTheMovePointerAndNeverReorders) {
    startColumns(CLB_NOMOVE);
    press(lb->HWindow, 20, rowY(*lb, 1));
    moveTo(lb->HWindow, 20, rowY(*lb, 4));
    EXPECT_EQ(emu::cursorName(), "CLISTBOX_MOVE");
    release(lb->HWindow, 20, rowY(*lb, 4));
    EXPECT_EQ(rows(*lb), "s0:0 s1:1 s2:2 s3:3 s4:4 s5:5");
    EXPECT_EQ(lb->GetSelIndex(), 1);
    EXPECT_EQ(heardText(), "4010 setfocus\n4010 selchange\n");
    EXPECT_EQ(emu::cursorName(), "IDC_ARROW");
}

TEST_F(DragTest, DropOutsideAnyListOrOnWindowWithoutIdChangesNothing) {
    startColumns(0);
    // Onto the parent's own client area: a window whose id is 0.
    drag(lb->HWindow, 20, rowY(*lb, 1), parent->HWindow, 300, 300);
    // Off every window, onto the desktop.
    POINT off{780, 580};
    press(lb->HWindow, 20, rowY(*lb, 2));
    emu::mouseMove(off);
    emu::mouseButton(off, true, false);
    emu::runUntilIdle();
    EXPECT_EQ(rows(*lb), "s0:0 s1:1 s2:2 s3:3 s4:4 s5:5");
    EXPECT_EQ(heardText(), "4010 setfocus\n4010 selchange\n4010 selchange\n");
    EXPECT_EQ(GetCapture(), 0);
}

TEST_F(DragTest, DropOntoAnotherListThatDoesNotAnswerChangesNothing) {
    startColumns(0);
    ClistBox* other = parent->lists[1];
    drag(lb->HWindow, 20, rowY(*lb, 1), other->HWindow, 20, rowY(*other, 3));
    EXPECT_EQ(rows(*lb), "s0:0 s1:1 s2:2 s3:3 s4:4 s5:5");
    EXPECT_EQ(rows(*other), "d0:0 d1:1 d2:2 d3:3 d4:4 d5:5");
    EXPECT_EQ(heardText(), "4010 setfocus\n4010 selchange\n");
}

// A list that takes dropped rows when it does not refuse them.
class TakingList : public ClistBox {
public:
    using ClistBox::ClistBox;
    FW_RESPONSE_TABLE(TakingList);
};
FW_DEFINE_RESPONSE_TABLE(TakingList, ClistBox, fw::message<&TakingList::WMcanInsert>(WM_CANINSERT));

TEST_F(DragTest, ListAnsweringCanInsertTakesACopyBeforeItsRowUnlessItRefuses) {
    TakingList* taking = nullptr;
    TakingList* refusing = nullptr;
    Parent& p = start([&](Parent& p) {
        p.lists.push_back(addList(p, 100, 10, 0));
        taking = new TakingList(&p, 101, 140, 10, 120, 100, 0);
        refusing = new TakingList(&p, 102, 270, 10, 120, 100, CLB_NOINSERT);
        taking->Attr.Style &= ~LBS_SORT;
        refusing->Attr.Style &= ~LBS_SORT;
    });
    ClistBox* from = p.lists[0];
    fill(*from, 3, "a");
    fill(*taking, 3, "b");
    fill(*refusing, 3, "c");
    drag(from->HWindow, 20, rowY(*from, 2), taking->HWindow, 20, rowY(*taking, 1));
    EXPECT_EQ(rows(*from), "a0:0 a1:1 a2:2");
    EXPECT_EQ(rows(*taking), "b0:0 a2:2 b1:1 b2:2");
    drag(from->HWindow, 20, rowY(*from, 0), refusing->HWindow, 20, rowY(*refusing, 1));
    EXPECT_EQ(rows(*refusing), "c0:0 c1:1 c2:2");
    EXPECT_EQ(emu::cursorName(), "IDC_ARROW");
    EXPECT_EQ(GetCapture(), 0);
}

TEST_F(DragTest, ReleaseThatNoPressInTheListBeganIsNoDrop) {
    startColumns(0);
    dragRow(1, 3);
    ASSERT_EQ(rows(*lb), "s0:0 s2:2 s3:3 s1:1 s4:4 s5:5");
    heard().clear();
    // Pressed on the parent (which takes no capture), moved over the list
    // and released there.
    press(parent->HWindow, 300, 300);
    moveTo(lb->HWindow, 20, rowY(*lb, 0));
    release(lb->HWindow, 20, rowY(*lb, 0));
    EXPECT_EQ(rows(*lb), "s0:0 s2:2 s3:3 s1:1 s4:4 s5:5");
    EXPECT_EQ(heard().size(), 0u) << heardText();
}

}  // namespace
