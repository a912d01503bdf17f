// Buttons driven by the mouse and Space: what they notify, in order, and the
// state their requests answer.
#include <gtest/gtest.h>

#include "ctlfixture.h"

using namespace ctltest;

namespace {

// Adds nothing to CtlDesk, whose SetUp boots a new desktop and empties notes() and spec() before
// each test. That is why the tests can compare the whole list of notes exactly and use the same
// ids again.
class ButtonTest : public CtlDesk {};

// Mirrors what parentProc stores for a WM_COMMAND, with pos always 0. Note compares all five
// fields, so a control made with an id other than 100 needs that id passed here.
Note clicked(HWND b, int id = 100) { return Note{WM_COMMAND, id, b, BN_CLICKED, 0}; }

TEST_F(ButtonTest, AutoCheckBoxTogglesByClickAndSpaceBeforeEachClickedNotice) {
    HWND b = start(Child{"BUTTON", "&Run", BS_AUTOCHECKBOX, 10, 10, 120, 20, 100});
    ASSERT_TRUE(b);
    EXPECT_EQ(SendMessage(b, BM_GETCHECK, 0, 0), BST_UNCHECKED);

    click(b, 5, 10);
    EXPECT_EQ(SendMessage(b, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(GetFocus(), b);   // the press gave it the focus
    ASSERT_EQ(notes(), std::vector<Note>{clicked(b)});

    emu::keyDown(VK_SPACE);
    emu::runUntilIdle();
    // The three parts are independent: the check still dates from the mouse click, since holding
    // Space only adds BST_PUSHED. The toggle comes with the release, as BST_UNCHECKED below shows.
    EXPECT_EQ(SendMessage(b, BM_GETSTATE, 0, 0), BST_CHECKED | BST_PUSHED | BST_FOCUS);
    EXPECT_EQ(notes().size(), 1u);   // nothing until Space is released
    emu::keyUp(VK_SPACE);
    emu::runUntilIdle();
    EXPECT_EQ(SendMessage(b, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(notes(), (std::vector<Note>{clicked(b), clicked(b)}));
    EXPECT_EQ(emu::describeControl(b), "check box \"&Run\" unchecked focus");
}

TEST_F(ButtonTest, APressReleasedOutsideClicksNothing) {
    HWND b = start(Child{"BUTTON", "OK", BS_PUSHBUTTON, 10, 10, 80, 24, 1});
    press(b, 40, 12);
    EXPECT_TRUE(SendMessage(b, BM_GETSTATE, 0, 0) & BST_PUSHED);
    moveTo(b, 200, 100);   // off the button: it comes back up while held
    EXPECT_FALSE(SendMessage(b, BM_GETSTATE, 0, 0) & BST_PUSHED);
    moveTo(b, 40, 12);     // back over it: pushed again
    EXPECT_TRUE(SendMessage(b, BM_GETSTATE, 0, 0) & BST_PUSHED);
    // The button is 80 by 24, so (200, 100) lies outside it. It was pushed again just before, so
    // only the place of the release can prevent the click.
    release(b, 200, 100);
    EXPECT_FALSE(SendMessage(b, BM_GETSTATE, 0, 0) & BST_PUSHED);
    EXPECT_TRUE(notes().empty());
    // A press that ends without a click must still give up the capture, or later mouse input would
    // keep going to this button.
    EXPECT_EQ(GetCapture(), 0);
}

TEST_F(ButtonTest, PushButtonTakesTheFocusOnThePressAndClicksOnRelease) {
    HWND first = start({Child{"BUTTON", "One", BS_PUSHBUTTON, 10, 10, 80, 24, 1},
                        Child{"BUTTON", "Two", BS_DEFPUSHBUTTON, 100, 10, 80, 24, 2}});
    // start returns only the first control. The index here is the order of creation, not the id:
    // control(1) is the button with id 2.
    HWND second = control(1);
    // With the focus on the other button first, finding it on the second one after the press
    // proves that the press moved it.
    SetFocus(first);
    emu::runUntilIdle();
    press(second, 40, 12);
    EXPECT_EQ(GetFocus(), second);
    EXPECT_EQ(GetCapture(), second);
    EXPECT_TRUE(notes().empty());
    release(second, 40, 12);
    EXPECT_EQ(notes(), std::vector<Note>{clicked(second, 2)});
    EXPECT_EQ(emu::describeControl(second), "default push button \"Two\" focus");
}

TEST_F(ButtonTest, DisabledButtonIsNotClicked) {
    HWND b = start(Child{"BUTTON", "Off", BS_AUTOCHECKBOX | WS_DISABLED, 10, 10, 80, 20, 3});
    click(b, 5, 10);
    // Space goes to whichever window has the focus, so this also relies on the click above not
    // having given it to the disabled button.
    key(VK_SPACE);
    EXPECT_EQ(SendMessage(b, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_TRUE(notes().empty());
    EXPECT_NE(GetFocus(), b);
}

TEST_F(ButtonTest, CheckRequestsPerKind) {
    struct Case {
        DWORD style;
        WPARAM set;
        LRESULT check;   // BM_GETCHECK after BM_SETCHECK set
    };
    const Case cases[] = {
        {BS_CHECKBOX, BST_CHECKED, BST_CHECKED},
        {BS_AUTOCHECKBOX, BST_INDETERMINATE, BST_CHECKED},   // two states only
        {BS_3STATE, BST_INDETERMINATE, BST_INDETERMINATE},
        {BS_AUTO3STATE, BST_INDETERMINATE, BST_INDETERMINATE},
        {BS_RADIOBUTTON, BST_CHECKED, BST_CHECKED},
        {BS_AUTORADIOBUTTON, BST_CHECKED, BST_CHECKED},
        {BS_PUSHBUTTON, BST_CHECKED, BST_UNCHECKED},         // a push button holds none
        {BS_GROUPBOX, BST_CHECKED, BST_UNCHECKED},
    };
    std::vector<Child> kids;
    int id = 10;
    // A braced list is evaluated left to right, so the row is worked out from id before id++
    // changes it: the first child gets y 10 and id 10, the second y 35 and id 11, the eighth y 185
    // and id 17. A call in parentheses would not promise that order.
    for (const Case& c : cases) kids.push_back(Child{"BUTTON", "x", c.style, 10, 10 + (id - 10) * 25, 90, 20, id++});
    start(kids);
    for (size_t i = 0; i < std::size(cases); ++i) {
        // The children were created in the order of cases, so the same index serves both.
        HWND b = control(i);
        SendMessage(b, BM_SETCHECK, cases[i].set, 0);
        EXPECT_EQ(SendMessage(b, BM_GETCHECK, 0, 0), cases[i].check) << "style " << cases[i].style;
        // Equality with the check alone also demands that neither BST_PUSHED nor BST_FOCUS is set;
        // the test gives no button the focus.
        EXPECT_EQ(SendMessage(b, BM_GETSTATE, 0, 0), cases[i].check) << "style " << cases[i].style;
        // BM_SETSTATE touches only the pushed bit, on every kind including the group box, and the
        // check must survive both setting and clearing it.
        SendMessage(b, BM_SETSTATE, TRUE, 0);
        EXPECT_EQ(SendMessage(b, BM_GETSTATE, 0, 0), cases[i].check | BST_PUSHED);
        SendMessage(b, BM_SETSTATE, FALSE, 0);
        EXPECT_EQ(SendMessage(b, BM_GETSTATE, 0, 0), cases[i].check);
    }
    EXPECT_TRUE(notes().empty());   // requests notify nothing
}

TEST_F(ButtonTest, DialogCodesAndSetStyleMovingTheDefault) {
    HWND push = start({Child{"BUTTON", "A", BS_PUSHBUTTON, 10, 10, 80, 24, 1},
                       Child{"BUTTON", "B", BS_DEFPUSHBUTTON, 100, 10, 80, 24, 2},
                       Child{"BUTTON", "C", BS_AUTORADIOBUTTON, 10, 40, 80, 24, 3},
                       Child{"BUTTON", "D", BS_CHECKBOX, 10, 70, 80, 24, 4}});
    HWND def = control(1);
    EXPECT_EQ(SendMessage(push, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON);
    EXPECT_EQ(SendMessage(def, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_DEFPUSHBUTTON);
    EXPECT_EQ(SendMessage(control(2), WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_RADIOBUTTON);
    EXPECT_EQ(SendMessage(control(3), WM_GETDLGCODE, 0, 0), DLGC_BUTTON);
    // Each BM_SETSTYLE changes only the button it is sent to, so moving the default takes two
    // requests; taking it from B first avoids having two defaults at once. TRUE asks for a redraw,
    // which the pixel checks below need.
    SendMessage(def, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    SendMessage(push, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    EXPECT_EQ(SendMessage(push, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_DEFPUSHBUTTON);
    EXPECT_EQ(SendMessage(def, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON);
    // The default's heavier outline: its second ring is black too.
    EXPECT_EQ(pixel(push, 1, 12), screenColour(COLOR_WINDOWFRAME));
    // Column 1 is the second from the left edge, and row 12 is halfway down the 24, well away from
    // the corners.
    EXPECT_NE(pixel(def, 1, 12), screenColour(COLOR_WINDOWFRAME));
}

TEST_F(ButtonTest, AutoRadioButtonsClearTheOthersOfTheirGroup) {
    // WS_GROUP starts a group that runs until the next control with that style: A and B form one,
    // C begins another.
    start({Child{"BUTTON", "A", BS_AUTORADIOBUTTON | WS_GROUP, 10, 10, 80, 20, 1},
           Child{"BUTTON", "B", BS_AUTORADIOBUTTON, 10, 35, 80, 20, 2},
           Child{"BUTTON", "C", BS_AUTORADIOBUTTON | WS_GROUP, 10, 60, 80, 20, 3}});
    // Checked by request rather than by a click, so it leaves no note and the list at the end
    // holds just the two clicks.
    SendMessage(control(2), BM_SETCHECK, BST_CHECKED, 0);   // another group
    // A has to be checked first, otherwise finding it unchecked after the click on B would prove
    // nothing.
    click(control(0), 5, 10);
    click(control(1), 5, 10);
    EXPECT_EQ(SendMessage(control(0), BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(SendMessage(control(1), BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(SendMessage(control(2), BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(notes(), (std::vector<Note>{clicked(control(0), 1), clicked(control(1), 2)}));
}

TEST_F(ButtonTest, TextGreyWhenDisabledAndRepaintedWhenSet) {
    HWND b = start(Child{"BUTTON", "", BS_CHECKBOX, 10, 10, 120, 20, 1});
    // Both are converted to the screen's 0x00RRGGBB order, since a COLORREF keeps red in its low
    // byte and would not match the pixels.
    uint32_t ink = screenColour(COLOR_WINDOWTEXT), grey = screenColour(COLOR_GRAYTEXT);
    // Only the box is drawn: nothing right of it.
    EXPECT_EQ(lastColumnWith(b, ink, 0, 20), 12);
    SetWindowText(b, "Ab");
    emu::runUntilIdle();
    EXPECT_GT(lastColumnWith(b, ink, 0, 20), 17);   // the text follows the box
    EnableWindow(b, FALSE);
    emu::runUntilIdle();
    EXPECT_GT(lastColumnWith(b, grey, 0, 20), 17);
    EXPECT_EQ(lastColumnWith(b, ink, 0, 20), 12);   // the box stays black, the text is grey
}

TEST_F(ButtonTest, MnemonicUnderlinedAndFontKept) {
    HWND marked = start({Child{"BUTTON", "&A", BS_PUSHBUTTON, 10, 10, 80, 24, 1},
                         Child{"BUTTON", "A", BS_PUSHBUTTON, 100, 10, 80, 24, 2}});
    HWND plain = control(1);
    uint32_t ink = screenColour(COLOR_BTNTEXT);
    // Counts the inked pixels of one row over columns 30 to 49, the middle of an 80 pixel wide
    // button, where its centred letter stands.
    auto inkIn = [&](HWND b, int y) {
        int n = 0;
        for (int x = 30; x < 50; ++x) n += pixel(b, x, y) == ink;
        return n;
    };
    // A row under the letter inked across it on the marked button only.
    int underline = -1;
    // Rows 4 to 21 leave out the button's edges. The unmarked button rules out rows inked by the
    // letter itself, such as the bar of the A; with no match, underline stays -1 and the check
    // fails.
    for (int y = 4; y < 22; ++y)
        if (inkIn(marked, y) >= 6 && inkIn(plain, y) == 0) underline = y;
    EXPECT_GT(underline, 0);
    // A stock font belongs to the system, so the test has nothing to delete afterwards.
    HFONT f = static_cast<HFONT>(GetStockObject(SYSTEM_FIXED_FONT));
    SendMessage(marked, WM_SETFONT, f, FALSE);
    EXPECT_EQ(SendMessage(marked, WM_GETFONT, 0, 0), f);
}

}  // namespace
