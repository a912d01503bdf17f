// The in-place editor of a ClistBox: opened by the start character over the
// selected row, committed by Enter and by losing the focus, each commit a
// CLBN_EDITED with the row kept in its place with its item data.
#include "clbfixture.h"
#include "testsupport/cp932.h"

using namespace clbtest;
using testsupport::cp932;

namespace {

class EditTest : public Desk {
protected:
    void startLists(unsigned char startChr, int sel = 1) {
        Parent& p = start([](Parent& p) {
            p.lists.push_back(addList(p, 4014, 10, 0));
            p.lists.push_back(addList(p, 4010, 140, 0));
        });
        parent = &p;
        lb = p.lists[0];
        other = p.lists[1];
        lb->setEditStartChr(startChr);
        fill(*lb, 4);
        fill(*other, 4, "o");
        lb->SetFocus();
        lb->SetSelIndex(sel);
        emu::runUntilIdle();
        heard().clear();
    }
    HWND editor() const { return lb->lbEdit->HWindow; }
    std::string editorText() const {
        char buf[400];
        int n = GetWindowText(editor(), buf, sizeof buf);
        return std::string(buf, static_cast<size_t>(n));
    }
    // The editor's place in the list's client coordinates.
    RECT editorRect() const {
        RECT r;
        GetWindowRect(editor(), &r);
        POINT tl{r.left, r.top}, br{r.right, r.bottom};
        ScreenToClient(lb->HWindow, &tl);
        ScreenToClient(lb->HWindow, &br);
        return RECT{tl.x, tl.y, br.x, br.y};
    }
    Parent* parent = nullptr;
    ClistBox* lb = nullptr;
    ClistBox* other = nullptr;
};

TEST_F(EditTest, EditorIsAHiddenChildOfItsListUntilTheStartCharacter) {
    startLists(' ');
    EXPECT_EQ(GetParent(editor()), lb->HWindow);
    EXPECT_EQ(GetDlgCtrlID(editor()), 1100);
    EXPECT_FALSE(IsWindowVisible(editor()));
    auto style = static_cast<DWORD>(GetWindowLong(editor(), GWL_STYLE));
    EXPECT_TRUE(style & ES_MULTILINE);
    EXPECT_TRUE(style & ES_AUTOVSCROLL);
    EXPECT_FALSE(style & (WS_VSCROLL | WS_HSCROLL));
}

TEST_F(EditTest, StartCharacterOpensTheEditorOverTheSelectedRow) {
    startLists(' ', 2);
    type(" ");
    ASSERT_TRUE(IsWindowVisible(editor()));
    EXPECT_EQ(GetFocus(), editor());
    EXPECT_EQ(editorText(), "r2");
    RECT row;
    lb->GetItemRect(2, row);
    RECT e = editorRect();
    EXPECT_EQ(e.left, row.left);
    EXPECT_EQ(e.right, row.right);
    EXPECT_EQ(e.top, row.top - 4);
    EXPECT_EQ(e.bottom, row.bottom + 4);
    // The character went to nobody's text, and the parent heard only the focus leave.
    EXPECT_EQ(rows(*lb), "r0:0 r1:1 r2:2 r3:3");
    EXPECT_EQ(heardText(), "4014 killfocus\n");
}

TEST_F(EditTest, EnterCommitsInPlaceKeepingTheItemData) {
    startLists(' ', 1);
    type(" ");
    key(VK_END);
    type("ab");
    key(VK_RETURN);
    EXPECT_EQ(rows(*lb), "r0:0 r1ab:1 r2:2 r3:3");
    EXPECT_EQ(lb->GetSelIndex(), 1);
    EXPECT_FALSE(IsWindowVisible(editor()));
    // The focus goes back to the list, after the edit was reported.
    EXPECT_EQ(GetFocus(), lb->HWindow);
    EXPECT_EQ(heardText(), "4014 killfocus\n4014 edited\n4014 setfocus\n");
}

TEST_F(EditTest, UnchangedTextIsCommittedAndReportedToo) {
    startLists(' ', 0);
    type(" ");
    key(VK_RETURN);
    EXPECT_EQ(rows(*lb), "r0:0 r1:1 r2:2 r3:3");
    EXPECT_EQ(heardText(), "4014 killfocus\n4014 edited\n4014 setfocus\n");
    // And again: each commit is reported.
    heard().clear();
    type(" ");
    key(VK_RETURN);
    EXPECT_EQ(heardText(), "4014 killfocus\n4014 edited\n4014 setfocus\n");
}

TEST_F(EditTest, LosingTheFocusCommits) {
    startLists(' ', 3);
    type(" ");
    key(VK_END);
    type("z");
    press(other->HWindow, 20, 8);
    release(other->HWindow, 20, 8);
    EXPECT_EQ(rows(*lb), "r0:0 r1:1 r2:2 r3z:3");
    EXPECT_FALSE(IsWindowVisible(editor()));
    EXPECT_EQ(GetFocus(), other->HWindow);
    EXPECT_EQ(heardText(), "4014 killfocus\n4014 edited\n4010 setfocus\n4010 selchange\n");
}

TEST_F(EditTest, ParentMovingTheFocusOnTheEditHearsOfItOnce) {
    startLists(' ', 1);
    parent->onNotify = [this](UINT, UINT code) {
        if (code == CLBN_EDITED) other->SetFocus();
    };
    type(" ");
    type("q");
    key(VK_RETURN);
    EXPECT_EQ(heardText(), "4014 killfocus\n4014 edited\n4010 setfocus\n");
    EXPECT_EQ(GetFocus(), other->HWindow);
    EXPECT_EQ(lb->GetCount(), 4);
}

TEST_F(EditTest, EditorShowsAndWritesBackAtMost299Bytes) {
    startLists(' ', 0);
    std::string longRow = std::string(298, 'a') + cp932("字") + "b";
    lb->InsertString(longRow.c_str(), 0);
    lb->SetItemData(0, 77);
    lb->SetSelIndex(0);
    type(" ");
    EXPECT_EQ(editorText(), std::string(298, 'a'));
    key(VK_RETURN);
    char buf[600];
    lb->GetString(buf, 0);
    EXPECT_EQ(std::string(buf), std::string(298, 'a'));
    EXPECT_EQ(lb->GetItemData(0), 77);
}

TEST_F(EditTest, StartCharacterWithoutASelectedRowDoesNothing) {
    startLists(' ', -1);
    type(" ");
    EXPECT_FALSE(IsWindowVisible(editor()));
    EXPECT_EQ(GetFocus(), lb->HWindow);
    EXPECT_EQ(heard().size(), 0u) << heardText();
}

TEST_F(EditTest, ListWithoutAStartCharacterNeverEdits) {
    startLists(0, 1);
    type(" ");
    EXPECT_FALSE(IsWindowVisible(editor()));
    EXPECT_EQ(GetFocus(), lb->HWindow);
}

TEST_F(EditTest, TabAndEnterNeverOpenTheEditorEvenAsTheStartCharacter) {
    for (unsigned char c : {'\t', '\r'}) {
        startLists(c, 1);
        key(VK_TAB);
        key(VK_RETURN);
        EXPECT_FALSE(IsWindowVisible(editor()));
        EXPECT_EQ(heardText(), "command 2904\ncommand 2905\n");
        emu::closeProgram(app_);
        heard().clear();
    }
}

}  // namespace
