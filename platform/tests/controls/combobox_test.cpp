// The combo box driven by real pointer and key events: its list dropped and
// closed, the notifications in their order, its field following the rows.
#include <gtest/gtest.h>

#include "lbfixture.h"

using namespace lbtest;

namespace {

constexpr int kId = 200;
constexpr int kOther = 300;
constexpr WORD kF4 = VK_F1 + 3;

class ComboTest : public CtlDesk {
protected:
    // A combo box of five rows with the focus, and a list box beside it.
    HWND combo(DWORD style) {
        start([=](HWND p, HINSTANCE hi) {
            HWND cb = CreateWindow("COMBOBOX", "", WS_CHILD | WS_VISIBLE | CBS_SORT | style, 10, 10, 150, 120, p, kId, hi,
                                   nullptr);
            for (const char* r : {"red", "green", "blue", "cyan", "magenta"})
                SendMessage(cb, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(r));
            CreateWindow("LISTBOX", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 250, 10, 100, 50, p, kOther, hi, nullptr);
            SetFocus(cb);
        });
        notes().clear();
        return item(kId);
    }
    // The notifications of the combo box, in order.
    std::vector<int> codes() const {
        std::vector<int> out;
        for (const Note& n : notes())
            if (n.id == kId) out.push_back(n.code);
        return out;
    }
    std::string text(HWND cb) {
        char buf[64] = {0};
        SendMessage(cb, WM_GETTEXT, sizeof buf, reinterpret_cast<LPARAM>(buf));
        return buf;
    }
    static bool dropped(HWND cb) { return SendMessage(cb, CB_GETDROPPEDSTATE, 0, 0) != 0; }
    // The shown pop-up list of the parent's program, if any.
    HWND shownList() {
        for (HWND w : emu::topLevelWindows(GetWindowTask(parent_))) {
            char cls[16];
            GetClassName(w, cls, sizeof cls);
            if (lstrcmpi(cls, "LISTBOX") == 0 && IsWindowVisible(w)) return w;
        }
        return 0;
    }
    void clickButton(HWND cb) {
        RECT c;
        GetClientRect(cb, &c);
        click(cb, c.right - 4, c.bottom / 2);
    }
};

using V = std::vector<int>;

TEST_F(ComboTest, AClickOnTheButtonDropsTheListAndAClickOnARowChoosesIt) {
    HWND cb = combo(CBS_DROPDOWNLIST);
    ASSERT_NE(cb, 0);
    clickButton(cb);
    EXPECT_EQ(codes(), (V{CBN_DROPDOWN}));
    ASSERT_TRUE(dropped(cb));
    HWND list = shownList();
    ASSERT_NE(list, 0);
    RECT lr, cr;
    GetWindowRect(list, &lr);
    GetWindowRect(cb, &cr);
    EXPECT_EQ(lr.top, cr.bottom);   // just below the combo box
    EXPECT_EQ(lr.left, cr.left);
    notes().clear();
    click(list, 20, 2 * 16 + 8);    // "green" (sorted: blue, cyan, green, ...)
    EXPECT_EQ(codes(), (V{CBN_SELCHANGE, CBN_CLOSEUP}));
    EXPECT_FALSE(dropped(cb));
    EXPECT_EQ(shownList(), 0);
    EXPECT_EQ(send(cb, CB_GETCURSEL), 2);
    EXPECT_EQ(text(cb), "green");
}

TEST_F(ComboTest, ThePointerDraggedOverTheRowsChoosesWhereItIsReleased) {
    HWND cb = combo(CBS_DROPDOWNLIST);
    RECT c;
    GetClientRect(cb, &c);
    press(cb, c.right - 4, c.bottom / 2);
    HWND list = shownList();
    ASSERT_NE(list, 0);
    moveTo(list, 20, 8);
    moveTo(list, 20, 16 * 3 + 8);
    release(list, 20, 16 * 3 + 8);
    EXPECT_EQ(codes(), (V{CBN_DROPDOWN, CBN_SELCHANGE, CBN_CLOSEUP}));
    EXPECT_EQ(text(cb), "magenta");
}

TEST_F(ComboTest, APressOutsideTheListClosesItAndKeepsTheSelection) {
    HWND cb = combo(CBS_DROPDOWNLIST);
    send(cb, CB_SETCURSEL, 1);
    clickButton(cb);
    click(parent_, 300, 300);
    EXPECT_EQ(codes(), (V{CBN_DROPDOWN, CBN_CLOSEUP}));
    EXPECT_EQ(send(cb, CB_GETCURSEL), 1);
    // A second click on the button closes what the first one dropped.
    notes().clear();
    clickButton(cb);
    clickButton(cb);
    EXPECT_EQ(codes(), (V{CBN_DROPDOWN, CBN_CLOSEUP}));
    EXPECT_FALSE(dropped(cb));
}

TEST_F(ComboTest, TheExtendedInterfaceDropsWithDownAndNotWithF4) {
    HWND cb = combo(CBS_DROPDOWNLIST);
    EXPECT_EQ(send(cb, CB_GETEXTENDEDUI), FALSE);
    send(cb, CB_SETEXTENDEDUI, TRUE);
    EXPECT_EQ(send(cb, CB_GETEXTENDEDUI), TRUE);
    key(kF4);
    EXPECT_FALSE(dropped(cb));
    key(VK_DOWN);
    EXPECT_TRUE(dropped(cb));
    key(VK_DOWN);   // dropped: Down moves the selection
    key(VK_DOWN);
    key(VK_RETURN);
    EXPECT_EQ(codes(), (V{CBN_DROPDOWN, CBN_SELCHANGE, CBN_SELCHANGE, CBN_CLOSEUP}));
    EXPECT_FALSE(dropped(cb));
    EXPECT_EQ(text(cb), "cyan");
}

TEST_F(ComboTest, F4TogglesTheListWithoutTheExtendedInterface) {
    HWND cb = combo(CBS_DROPDOWNLIST);
    key(kF4);
    EXPECT_TRUE(dropped(cb));
    key(kF4);
    EXPECT_FALSE(dropped(cb));
    key(VK_DOWN);   // closed: Down moves the selection
    EXPECT_EQ(codes(), (V{CBN_DROPDOWN, CBN_CLOSEUP, CBN_SELCHANGE}));
    EXPECT_FALSE(dropped(cb));
    EXPECT_EQ(text(cb), "blue");
}

TEST_F(ComboTest, EscapeClosesTheListAndBringsBackTheRowFromBefore) {
    HWND cb = combo(CBS_DROPDOWNLIST);
    send(cb, CB_SETCURSEL, 1);
    key(kF4);
    key(VK_DOWN);
    key(VK_DOWN);
    EXPECT_EQ(text(cb), "magenta");
    key(VK_ESCAPE);
    EXPECT_EQ(codes(), (V{CBN_DROPDOWN, CBN_SELCHANGE, CBN_SELCHANGE, CBN_SELCHANGE, CBN_CLOSEUP}));
    EXPECT_EQ(send(cb, CB_GETCURSEL), 1);
    EXPECT_EQ(text(cb), "cyan");
    // Closed by request, the list keeps what it has.
    notes().clear();
    send(cb, CB_SHOWDROPDOWN, TRUE);
    key(VK_UP);
    send(cb, CB_SHOWDROPDOWN, FALSE);
    EXPECT_EQ(codes(), (V{CBN_DROPDOWN, CBN_SELCHANGE, CBN_CLOSEUP}));
    EXPECT_EQ(text(cb), "blue");
}

TEST_F(ComboTest, LosingTheFocusClosesTheListFirst) {
    HWND cb = combo(CBS_DROPDOWNLIST);
    send(cb, CB_SHOWDROPDOWN, TRUE);
    notes().clear();
    // The click outside closes the list; the next one moves the focus.
    click(item(kOther), 10, 8);
    click(item(kOther), 10, 8);
    EXPECT_EQ(codes(), (V{CBN_CLOSEUP, CBN_KILLFOCUS}));
    // Back by a click on the button: the field has the focus, then the list drops.
    notes().clear();
    clickButton(cb);
    EXPECT_EQ(codes(), (V{CBN_SETFOCUS, CBN_DROPDOWN}));
}

TEST_F(ComboTest, TheFocusLeavingADroppedListTellsCloseUpThenKillFocus) {
    HWND cb = combo(CBS_DROPDOWNLIST);
    key(kF4);
    ASSERT_TRUE(dropped(cb));
    notes().clear();
    // The program moves the focus while the list is down.
    HWND other = item(kOther);
    PostMessage(other, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 8));
    PostMessage(other, WM_LBUTTONUP, 0, MAKELPARAM(10, 8));
    emu::runUntilIdle();
    EXPECT_EQ(codes(), (V{CBN_CLOSEUP, CBN_KILLFOCUS}));
    EXPECT_FALSE(dropped(cb));
}

TEST_F(ComboTest, ADropDownListIsChosenFromByKeys) {
    HWND cb = combo(CBS_DROPDOWNLIST);
    struct Step {
        WORD vk;
        char ch;
        const char* text;
    };
    const Step steps[] = {
        {VK_DOWN, 0, "blue"}, {VK_DOWN, 0, "cyan"}, {VK_END, 0, "red"}, {VK_UP, 0, "magenta"},
        {VK_HOME, 0, "blue"}, {0, 'g', "green"},    {0, 'c', "cyan"},   {0, 'M', "magenta"},
    };
    for (const Step& s : steps) {
        notes().clear();
        if (s.vk)
            key(s.vk);
        else
            typeChar(s.ch);
        EXPECT_EQ(text(cb), s.text);
        EXPECT_EQ(codes(), (V{CBN_SELCHANGE})) << s.text;
    }
    EXPECT_FALSE(dropped(cb));
    EXPECT_EQ(send(cb, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("x")), CB_ERR);
    EXPECT_EQ(send(cb, CB_LIMITTEXT, 10), CB_ERR);
}

TEST_F(ComboTest, RequestsReachTheRows) {
    HWND cb = combo(CBS_DROPDOWNLIST);
    EXPECT_EQ(send(cb, CB_GETCOUNT), 5);
    EXPECT_EQ(sendText(cb, CB_ADDSTRING, 0, "Black"), 0);
    EXPECT_EQ(sendText(cb, CB_INSERTSTRING, static_cast<WPARAM>(-1), "aqua"), 6);
    EXPECT_EQ(sendText(cb, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), "CYAN"), 2);
    EXPECT_EQ(sendText(cb, CB_FINDSTRING, 3, "b"), 0);
    EXPECT_EQ(send(cb, CB_GETLBTEXTLEN, 5), 3);
    EXPECT_EQ(rowText(cb, CB_GETLBTEXT, 5), "red");
    EXPECT_EQ(send(cb, CB_SETITEMDATA, 5, 77), CB_OKAY);
    EXPECT_EQ(send(cb, CB_GETITEMDATA, 5), 77);
    EXPECT_EQ(send(cb, CB_SETCURSEL, 5), 5);
    EXPECT_EQ(text(cb), "red");
    EXPECT_EQ(sendText(cb, CB_SELECTSTRING, static_cast<WPARAM>(-1), "gr"), 3);
    EXPECT_EQ(text(cb), "green");
    EXPECT_EQ(send(cb, CB_DELETESTRING, 0), 6);
    EXPECT_EQ(send(cb, CB_GETLBTEXT, 9, 0), CB_ERR);
    EXPECT_TRUE(codes().empty());   // requests are not the user's doing
    std::string d = emu::describeControl(cb);
    EXPECT_EQ(d.substr(0, d.find('\n')), "text \"green\", not dropped, rows 6, selection 2, top 0");
    EXPECT_EQ(send(cb, CB_RESETCONTENT), CB_OKAY);
    EXPECT_EQ(send(cb, CB_GETCOUNT), 0);
    EXPECT_EQ(text(cb), "");
}

TEST_F(ComboTest, ADropDownComboBoxHasAnEditFieldOfItsOwn) {
    HWND cb = combo(CBS_DROPDOWN | CBS_AUTOHSCROLL);
    HWND edit = GetDlgItem(cb, 1001);
    if (!edit) GTEST_SKIP() << "no edit control class on this desktop";
    char cls[16];
    GetClassName(edit, cls, sizeof cls);
    EXPECT_STREQ(cls, "Edit");
    EXPECT_EQ(GetFocus(), edit);
    send(cb, CB_SETCURSEL, 2);
    EXPECT_EQ(text(cb), "green");
    EXPECT_EQ(GetWindowTextLength(edit), 5);
    key(VK_DOWN);
    EXPECT_EQ(text(cb), "magenta");
    EXPECT_EQ(codes(), (V{CBN_SELCHANGE}));
}

}  // namespace

namespace {

// Made with no size and placed later, as a window lays its fields out: the
// field and button take the new width at the field's height, the rest of the
// height asked for is the dropped list's, and a scroll bar asked of the box
// is its list's.
TEST_F(ComboTest, MovedLaterTheFieldTakesTheWidthAndTheListTheHeight) {
    HWND cb = 0;
    start([&](HWND p, HINSTANCE hi) {
        cb = CreateWindow("COMBOBOX", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWN, 0, 0, 0, 0, p,
                          kId, hi, nullptr);
        for (const char* row : {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l"})
            SendMessage(cb, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row));
    });
    ASSERT_NE(cb, 0);
    EXPECT_EQ(GetWindowLong(cb, GWL_STYLE) & WS_VSCROLL, 0);
    MoveWindow(cb, 10, 10, 200, 160, TRUE);
    emu::runUntilIdle();
    RECT r, er;
    GetWindowRect(cb, &r);
    HWND edit = GetWindow(cb, GW_CHILD);
    ASSERT_NE(edit, 0);
    GetWindowRect(edit, &er);
    EXPECT_EQ(r.right - r.left, 200);
    EXPECT_EQ(r.bottom - r.top, er.bottom - er.top);   // the field's height
    EXPECT_GT(er.right - er.left, 150);
    EXPECT_LT(er.right - er.left, 200);   // the button beside it
    clickButton(cb);
    HWND list = shownList();
    ASSERT_NE(list, 0);
    RECT lr;
    GetWindowRect(list, &lr);
    EXPECT_EQ(lr.bottom - lr.top, 160 - (r.bottom - r.top));   // twelve rows would not fit
    EXPECT_EQ(lr.right - lr.left, 200);
}

}  // namespace
