// Static controls: where their text lands, their icon, their shapes.
#include <gtest/gtest.h>

#include "ctlfixture.h"

using namespace ctltest;

namespace {

// Checks static controls by the pixels they draw, the size they report and the text
// describeControl gives for them. Each test starts a parent window with its children through
// start, then reads single pixels or scans for the first and last column holding a given colour.
// control(i) follows the order in which the children were listed, counting from 0, while their ids
// count from 1. Expected colours are looked up with screenColour, apart from the icon's plain
// black. The last test takes in other control classes as well and looks at the pointer's shape.
class StaticTest : public CtlDesk {};

TEST_F(StaticTest, TextAlignedAsItsStyleSays) {
    // "ab" is two 8-pixel cells; the control is 200 wide.
    start({Child{"STATIC", "ab", SS_LEFT, 10, 10, 200, 16, 1},
           Child{"STATIC", "ab", SS_CENTER, 10, 30, 200, 16, 2},
           Child{"STATIC", "ab", SS_RIGHT, 10, 50, 200, 16, 3},
           Child{"STATIC", "ab", SS_LEFTNOWORDWRAP, 10, 70, 200, 16, 4}});
    uint32_t ink = screenColour(COLOR_WINDOWTEXT);
    EXPECT_LT(firstColumnWith(control(0), ink, 0, 16), 8);
    // The text is 16 pixels wide, so centring starts it at (200 - 16) / 2 = 92. The range 92 to 99
    // is the first letter's cell, since a glyph need not have ink in its cell's first column.
    int centreFirst = firstColumnWith(control(1), ink, 0, 16);
    EXPECT_GE(centreFirst, 92);
    EXPECT_LT(centreFirst, 100);
    // Flush right, the two cells cover columns 184 to 199: the last ink falls in the second cell,
    // from 192, and the first no earlier than 184.
    EXPECT_GE(lastColumnWith(control(2), ink, 0, 16), 192);
    EXPECT_GE(firstColumnWith(control(2), ink, 0, 16), 184);
    EXPECT_LT(firstColumnWith(control(3), ink, 0, 16), 8);
    EXPECT_EQ(emu::describeControl(control(1)), "static \"ab\"");
}

TEST_F(StaticTest, SetTextRepaints) {
    HWND s = start(Child{"STATIC", "", SS_RIGHT, 10, 10, 200, 16, 1});
    uint32_t ink = screenColour(COLOR_WINDOWTEXT);
    // -1 means that no column holds the colour, as the text is still empty.
    EXPECT_EQ(firstColumnWith(s, ink, 0, 16), -1);
    SetWindowText(s, "x");
    emu::runUntilIdle();
    // One 8-pixel cell set flush right in 200 starts at 192. Ink further left would mean the text
    // was not aligned afresh.
    EXPECT_GE(firstColumnWith(s, ink, 0, 16), 192);
    EXPECT_EQ(emu::describeControl(s), "static \"x\"");
}

TEST_F(StaticTest, PrefixUnderlinesUnlessNoPrefix) {
    start({Child{"STATIC", "&a", SS_LEFT, 10, 10, 100, 16, 1},
           Child{"STATIC", "&a", SS_LEFT | SS_NOPREFIX, 10, 30, 100, 16, 2}});
    uint32_t ink = screenColour(COLOR_WINDOWTEXT);
    // With the prefix the letter stands first and its underline fills the
    // bottom rows; without, '&' takes the first cell.
    EXPECT_LT(lastColumnWith(control(0), ink, 0, 16), 8);
    EXPECT_GE(lastColumnWith(control(1), ink, 0, 16), 8);
    int under = 0;
    // Counts columns, not pixels: the || makes a column add 1 at most, even when both rows have
    // ink.
    for (int x = 0; x < 8; ++x) under += pixel(control(0), x, 15) == ink || pixel(control(0), x, 14) == ink;
    EXPECT_GE(under, 6);
    EXPECT_EQ(SendMessage(control(0), WM_GETDLGCODE, 0, 0), DLGC_STATIC);
}

TEST_F(StaticTest, IconNamedByTheTextFromTheProgramsResources) {
    HWND s = start(Child{"STATIC", "HALF", SS_ICON, 20, 20, 10, 10, 1});
    RECT r;
    GetClientRect(s, &r);
    EXPECT_EQ(r.right, 32);   // an icon static takes the icon's size
    EXPECT_EQ(r.bottom, 32);
    uint32_t black = 0;
    EXPECT_EQ(pixel(s, 0, 0), black);
    EXPECT_EQ(pixel(s, 15, 31), black);
    EXPECT_NE(pixel(s, 16, 0), black);   // the icon's right half is transparent
    EXPECT_NE(SendMessage(s, STM_GETICON, 0, 0), 0);
    EXPECT_EQ(emu::describeControl(s), "static icon \"HALF\"");
}

TEST_F(StaticTest, RectanglesAndFrames) {
    struct Case {
        DWORD style;
        int colour;
        bool filled;
    };
    const Case cases[] = {
        {SS_BLACKRECT, COLOR_WINDOWFRAME, true},  {SS_GRAYRECT, COLOR_BACKGROUND, true},
        {SS_WHITERECT, COLOR_WINDOW, true},       {SS_BLACKFRAME, COLOR_WINDOWFRAME, false},
        {SS_GRAYFRAME, COLOR_BACKGROUND, false},  {SS_WHITEFRAME, COLOR_WINDOW, false},
    };
    std::vector<Child> kids;
    for (int i = 0; i < 6; ++i) kids.push_back(Child{"STATIC", "", cases[i].style, 10 + i * 30, 10, 20, 20, i + 1});
    start(kids);
    for (int i = 0; i < 6; ++i) {
        HWND s = control(static_cast<size_t>(i));
        EXPECT_EQ(pixel(s, 0, 0), screenColour(cases[i].colour)) << i;
        // (19, 19) is the last pixel of a 20 by 20 control, so both ends of the diagonal are
        // checked.
        EXPECT_EQ(pixel(s, 19, 19), screenColour(cases[i].colour)) << i;
        if (cases[i].filled) {
            EXPECT_EQ(pixel(s, 10, 10), screenColour(cases[i].colour)) << i;
        }
    }
    EXPECT_EQ(pixel(control(3), 10, 10), screenColour(COLOR_WINDOW));   // the parent shows inside
}

// The pointer over a standard control takes the control's shape, whatever
// shape it had before (a sizing border's), and the edit's is the I-beam.
using ControlCursor = StaticTest;

TEST_F(ControlCursor, ThePointerTakesEachControlsShape) {
    start({Child{"EDIT", "text", WS_BORDER, 10, 10, 100, 24, 1}, Child{"BUTTON", "OK", BS_PUSHBUTTON, 10, 50, 100, 24, 2},
           Child{"LISTBOX", "", WS_BORDER, 10, 90, 100, 60, 3}, Child{"STATIC", "label", SS_LEFT, 10, 160, 100, 20, 4},
           Child{"COMBOBOX", "", CBS_DROPDOWNLIST, 150, 10, 100, 80, 5}});
    struct At {
        size_t control;
        const char* shape;
    } cases[] = {{0, "IDC_IBEAM"}, {1, "IDC_ARROW"}, {2, "IDC_ARROW"}, {3, "IDC_ARROW"}, {4, "IDC_ARROW"}};
    RECT frame;
    GetWindowRect(parent(), &frame);
    for (const At& a : cases) {
        SCOPED_TRACE(a.shape + std::string(" over control ") + std::to_string(a.control));
        // The border comes before every control because four of the five expect the arrow: without
        // it, a shape left over from the previous control would pass.
        testsupport::moveAt(POINT{frame.left, static_cast<int16_t>((frame.top + frame.bottom) / 2)});
        ASSERT_EQ(emu::cursorName(), "IDC_SIZEWE") << "the left border first";
        testsupport::moveAt(testsupport::centreOf(control(a.control)));
        EXPECT_EQ(emu::cursorName(), a.shape);
    }
}

}  // namespace
