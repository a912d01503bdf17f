// Menus: built from a program's template and by the menu calls, changed by
// position and by command, and shown as the driver lists them.
#include <cstring>

#include "resdesk.h"
#include "user/menudata.h"

namespace restest {
namespace {

// Uses ResDesk unchanged. app_ is the instance whose menus are loaded, bare_ one in which menu 300
// is not found, and root_ the folder from which the desktop can be booted again.
class Menus : public ResDesk {};

// Also checks that the returned length matches the text, so callers need to compare only the
// string. Texts must fit 63 characters and the NUL.
std::string itemText(HMENU m, UINT item, UINT flags) {
    char buf[64];
    int n = GetMenuString(m, item, buf, sizeof buf, flags);
    EXPECT_EQ(n, static_cast<int>(std::strlen(buf)));
    return buf;
}

TEST_F(Menus, LoadMenuBuildsTheBarAndItsPopups) {
    HMENU bar = LoadMenu(app_, MAKEINTRESOURCE(300));
    ASSERT_NE(bar, 0);
    ASSERT_EQ(GetMenuItemCount(bar), 6);
    EXPECT_EQ(itemText(bar, 0, MF_BYPOSITION), "\xCC\xA7\xB2\xD9(&F)");  // ﾌｧｲﾙ(&F)
    HMENU file = GetSubMenu(bar, 0);
    ASSERT_NE(file, 0);
    EXPECT_EQ(GetMenuItemCount(file), 6);
    // A popup and a position past the end give the same answer, so GetSubMenu is needed to tell
    // them apart.
    EXPECT_EQ(GetMenuItemID(bar, 0), 0xFFFF);  // a popup
    EXPECT_EQ(GetMenuItemID(bar, 1), 306);
    EXPECT_EQ(GetMenuItemID(bar, 6), 0xFFFF);  // past the end
    EXPECT_EQ(GetSubMenu(bar, 1), 0);
    EXPECT_EQ(GetMenuItemID(file, 4), 0);  // the separator
    EXPECT_EQ(GetMenuState(file, 4, MF_BYPOSITION), MF_SEPARATOR);
    for (UINT id : {301, 302, 303, 304})
        EXPECT_EQ(GetMenuState(bar, id, MF_BYCOMMAND), MF_GRAYED) << id;
    EXPECT_EQ(GetMenuState(bar, 305, MF_BYCOMMAND), MF_DISABLED);
    EXPECT_EQ(GetMenuState(bar, 309, MF_BYCOMMAND), MF_ENABLED);
    // For a popup the high byte holds its number of items: two items give 0x0200, joined with the
    // flags in the low byte.
    EXPECT_EQ(GetMenuState(bar, 3, MF_BYPOSITION), (2u << 8) | MF_POPUP);  // 削除 with two items
    // Asking twice must give one handle, not a new menu for each call.
    EXPECT_EQ(GetSubMenu(bar, 3), GetSubMenu(bar, 3));
    EXPECT_NE(LoadMenu(app_, MAKEINTRESOURCE(300)), bar);  // each load a menu of its own
}

TEST_F(Menus, TheDriverListsItemsWithTheirIdsAndStates) {
    // The other tests load the same menu as "MAIN", so resource names are found without regard to
    // case.
    HMENU bar = LoadMenu(app_, "main");
    ASSERT_NE(bar, 0);
    // Each popup level is indented by two blanks, and the tab in the item text is printed as a
    // backslash and "t". The item's real text, read below, has the tab itself.
    EXPECT_EQ(emu::menuText(bar),
              "\"&File\" popup enabled\n"
              "  \"&Open\\tCtrl+O\" 10 enabled checked\n"
              "  \"&Recent\" popup enabled\n"
              "    \"&1 A.DEF\" 21 enabled\n"
              "    \"&2 B.DEF\" 22 greyed\n"
              "  separator\n"
              "  \"E&xit\" 11 enabled\n"
              "\"&View\" 30 enabled\n");
    EXPECT_EQ(itemText(bar, 10, MF_BYCOMMAND), "&Open\tCtrl+O");
    EXPECT_EQ(emu::menuText(0), "");
}

TEST_F(Menus, EnableMenuItemAnswersThePreviousStateByPositionAndByCommand) {
    HMENU bar = LoadMenu(app_, "MAIN");
    HMENU file = GetSubMenu(bar, 0);
    // The steps run in order on one menu, so each answer is the state an earlier step or the
    // template left. Item 1 goes from enabled to greyed, then disabled, then enabled again, and
    // every call reports the state before it. Reordering the rows breaks the expected answers.
    struct Step {
        HMENU menu;
        UINT item;
        UINT flags;
        int answer;
        UINT stateAfter;  // GetMenuState of the same item
    } steps[] = {
        {bar, 1, MF_BYPOSITION | MF_GRAYED, MF_ENABLED, MF_GRAYED},
        {bar, 1, MF_BYPOSITION | MF_DISABLED, MF_GRAYED, MF_DISABLED},
        {bar, 1, MF_BYPOSITION | MF_ENABLED, MF_DISABLED, MF_ENABLED},
        {bar, 30, MF_BYCOMMAND | MF_GRAYED, MF_ENABLED, MF_GRAYED},
        // By command, two popups deep.
        {bar, 22, MF_BYCOMMAND | MF_ENABLED, MF_GRAYED, MF_ENABLED},
        {bar, 21, MF_BYCOMMAND | MF_GRAYED | MF_DISABLED, MF_ENABLED, MF_GRAYED | MF_DISABLED},
        // A popup item by position keeps its item count in the state.
        {bar, 0, MF_BYPOSITION | MF_GRAYED, MF_ENABLED, (4u << 8) | MF_POPUP | MF_GRAYED},
        // The check mark is left alone.
        {file, 0, MF_BYPOSITION | MF_GRAYED, MF_ENABLED, MF_GRAYED | MF_CHECKED},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << "item " << s.item << " flags " << s.flags);
        EXPECT_EQ(EnableMenuItem(s.menu, s.item, s.flags), s.answer);
        // Only the bit that selects position or command is passed on; the state bits in the flags
        // are meant for EnableMenuItem.
        EXPECT_EQ(GetMenuState(s.menu, s.item, s.flags & MF_BYPOSITION), s.stateAfter);
    }
    EXPECT_EQ(EnableMenuItem(bar, 2, MF_BYPOSITION | MF_GRAYED), -1);  // no third item
    // A missing item answers -1, which cannot be mistaken for MF_ENABLED, whose value is 0.
    EXPECT_EQ(EnableMenuItem(bar, 99, MF_BYCOMMAND | MF_GRAYED), -1);
    EXPECT_EQ(EnableMenuItem(0, 0, MF_BYPOSITION), -1);
    EXPECT_EQ(GetMenuState(bar, 99, MF_BYCOMMAND), 0xFFFF);
    // By command the search does not reach menus outside this one.
    EXPECT_EQ(EnableMenuItem(file, 30, MF_BYCOMMAND | MF_GRAYED), -1);
}

TEST_F(Menus, CheckMenuItemAnswersThePreviousCheck) {
    HMENU bar = LoadMenu(app_, "MAIN");
    // The template loads item 10 checked, so the first call reports that, and the second reports
    // the change made by the first.
    EXPECT_EQ(CheckMenuItem(bar, 10, MF_BYCOMMAND | MF_UNCHECKED), MF_CHECKED);
    EXPECT_EQ(CheckMenuItem(bar, 10, MF_BYCOMMAND | MF_UNCHECKED), MF_UNCHECKED);
    EXPECT_EQ(CheckMenuItem(bar, 21, MF_BYCOMMAND | MF_CHECKED), MF_UNCHECKED);
    // The returned state holds the check mark alone, as item 21 is enabled.
    EXPECT_EQ(GetMenuState(bar, 21, MF_BYCOMMAND), MF_CHECKED);
    EXPECT_EQ(CheckMenuItem(GetSubMenu(bar, 0), 3, MF_BYPOSITION | MF_CHECKED),
              MF_UNCHECKED);  // the separator
    EXPECT_EQ(CheckMenuItem(bar, 77, MF_BYCOMMAND | MF_CHECKED), -1);
    EXPECT_EQ(GetMenuState(bar, 22, MF_BYCOMMAND), MF_GRAYED);  // its neighbour untouched
}

TEST_F(Menus, BuiltByCallsAndChangedInPlace) {
    HMENU bar = CreateMenu();
    HMENU pop = CreatePopupMenu();
    ASSERT_TRUE(bar && pop && bar != pop);
    EXPECT_TRUE(AppendMenu(pop, MF_STRING, 1, "One"));
    EXPECT_TRUE(AppendMenu(pop, MF_SEPARATOR, 0, nullptr));
    EXPECT_TRUE(AppendMenu(pop, MF_STRING | MF_CHECKED | MF_GRAYED, 3, "Three"));
    // With MF_POPUP the id argument carries the handle of the popup.
    EXPECT_TRUE(AppendMenu(bar, MF_POPUP, pop, "&Pop"));
    EXPECT_TRUE(AppendMenu(bar, MF_STRING, 9, "&Nine"));
    // A refused call must add nothing: a number that is no menu, a menu inside itself, and an
    // unknown target are tried, and the listing below shows no trace of them.
    EXPECT_FALSE(AppendMenu(bar, MF_POPUP, 0x1234, "no menu"));
    EXPECT_FALSE(AppendMenu(pop, MF_POPUP, pop, "itself"));
    EXPECT_FALSE(AppendMenu(0x1234, MF_STRING, 1, "x"));
    // By command the search also enters popups, and the new item lands in the menu where the id
    // was found, not on the bar.
    EXPECT_TRUE(InsertMenu(bar, 3, MF_BYCOMMAND, 2, "Two"));      // before Three, inside the popup
    EXPECT_TRUE(InsertMenu(bar, 0, MF_BYPOSITION, 8, "&Eight"));  // first on the bar
    EXPECT_TRUE(InsertMenu(bar, 0xFFFF, MF_BYPOSITION, 10, "Ten"));  // appended
    EXPECT_FALSE(InsertMenu(bar, 77, MF_BYCOMMAND, 4, "x"));
    // The item gets the new id 11 as well as new text, so command 1 no longer exists afterwards.
    EXPECT_TRUE(ModifyMenu(bar, 1, MF_BYCOMMAND | MF_GRAYED, 11, "Eleven"));
    EXPECT_EQ(emu::menuText(bar),
              "\"&Eight\" 8 enabled\n"
              "\"&Pop\" popup enabled\n"
              "  \"Eleven\" 11 greyed\n"
              "  separator\n"
              "  \"Two\" 2 enabled\n"
              "  \"Three\" 3 greyed checked\n"
              "\"&Nine\" 9 enabled\n"
              "\"Ten\" 10 enabled\n");
    // Deleting by command reaches into the popup too; the second try finds nothing and fails.
    EXPECT_TRUE(DeleteMenu(bar, 2, MF_BYCOMMAND));
    EXPECT_FALSE(DeleteMenu(bar, 2, MF_BYCOMMAND));
    EXPECT_TRUE(RemoveMenu(bar, 0, MF_BYPOSITION));
    // The bar had Eight, Pop, Nine and Ten and lost Eight. The popup had four items and lost Two,
    // so both end with three.
    EXPECT_EQ(GetMenuItemCount(bar), 3);
    EXPECT_EQ(GetMenuItemCount(pop), 3);
    EXPECT_EQ(GetMenuItemCount(0x1234), -1);
}

TEST_F(Menus, DestroyingAMenuDestroysItsPopupsButRemovingKeepsThem) {
    // Counted relative to the start, so menus that the desktop itself may hold do not matter.
    int before = emu::user::liveMenuCount();
    HMENU bar = LoadMenu(app_, "MAIN");  // the bar, File and Recent
    ASSERT_NE(bar, 0);
    EXPECT_EQ(emu::user::liveMenuCount(), before + 3);
    HMENU file = GetSubMenu(bar, 0);
    HMENU recent = GetSubMenu(file, 1);
    // RemoveMenu only detaches the popup. It then no longer goes with the bar, and the test has to
    // destroy it itself, or the count at the end would be one too high.
    EXPECT_TRUE(RemoveMenu(file, 1, MF_BYPOSITION));
    EXPECT_TRUE(IsMenu(recent));
    EXPECT_TRUE(DestroyMenu(bar));
    EXPECT_FALSE(IsMenu(bar));
    EXPECT_FALSE(IsMenu(file));
    EXPECT_TRUE(IsMenu(recent));
    EXPECT_FALSE(DestroyMenu(bar));
    EXPECT_TRUE(DestroyMenu(recent));
    EXPECT_EQ(emu::user::liveMenuCount(), before);
    // A popup replaced by ModifyMenu goes as DeleteMenu would take it.
    bar = LoadMenu(app_, "MAIN");
    file = GetSubMenu(bar, 0);
    // Replacing a popup item with a plain one destroys the popup, so the old handle must not be
    // used afterwards.
    EXPECT_TRUE(ModifyMenu(bar, 0, MF_BYPOSITION, 5, "Five"));
    EXPECT_FALSE(IsMenu(file));
    EXPECT_EQ(GetMenuItemID(bar, 0), 5);
}

TEST_F(Menus, MissingMenusAndANewDesktopGiveNone) {
    EXPECT_EQ(LoadMenu(app_, MAKEINTRESOURCE(301)), 0);
    EXPECT_EQ(LoadMenu(app_, "NONE"), 0);
    EXPECT_EQ(LoadMenu(bare_, MAKEINTRESOURCE(300)), 0);
    // Instance 0 stands for the system's resources instead of a program's.
    HMENU sys = LoadMenu(0, "SYSMENU");  // the system's own
    ASSERT_NE(sys, 0);
    EXPECT_EQ(GetMenuItemCount(GetSubMenu(sys, 0)), 7);
    EXPECT_EQ(GetMenuItemID(GetSubMenu(sys, 0), 6), 0xF060);
    HMENU bar = LoadMenu(app_, "MAIN");
    // Menus do not outlive the desktop. The sys and bar menus are left alive on purpose, so after
    // the new boot on the same root the count of 0 shows that both are gone.
    emu::shutdownDesktop();
    emu::DesktopConfig c;
    c.root = root_.string();
    ASSERT_TRUE(emu::bootDesktop(c));
    EXPECT_FALSE(IsMenu(bar));
    EXPECT_EQ(emu::user::liveMenuCount(), 0);
}

}  // namespace
}  // namespace restest
