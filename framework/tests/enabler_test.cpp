// Command enablers: as a popup of the frame's menu opens, each item asks its
// enabler handler, the frame's or its client's; an item without one keeps
// its state.
#include <string>

#include "framework/enabler.h"
#include "fwfixture.h"
#include "platform/driverres.h"

using namespace fwtest;

namespace {

// Drives a frame with a menu and a client window, then reads back how the items end up greyed or
// checked. The frame's table holds enablers for 301, 305 and 306, the client's holds one for 303,
// and 302 has none in either. Opening the popup, by message or by mouse, sets its items from
// newAllowed and saveAllowed, which a test may change between two openings. Handlers report to the
// shared heard() list, so its entries show who was asked and which command ran.
class Client : public TWindow {
public:
    explicit Client(TWindow* parent) : TWindow(parent) {}
    bool saveAllowed = false;
    void cmSaveEnable(TCommandEnabler& ce) {
        heard().push_back("client asked " + std::to_string(ce.GetId()));
        ce.Enable(saveAllowed);
    }
    void cmSave() { heard().push_back("save"); }
    FW_RESPONSE_TABLE(Client);
};
FW_DEFINE_RESPONSE_TABLE(Client, TWindow, fw::commandEnable<&Client::cmSaveEnable>(303),
                         fw::command<&Client::cmSave>(303));

class MenuFrame : public TFrameWindow {
public:
    MenuFrame() : MenuFrame(new Client(nullptr)) {}
    explicit MenuFrame(Client* c) : TFrameWindow(nullptr, "Menus", c), client(c) {
        Attr.X = Attr.Y = 0, Attr.W = 300, Attr.H = 200;
        AssignMenu(300);
    }
    Client* client;
    bool newAllowed = true;
    void cmNewEnable(TCommandEnabler& ce) { ce.Enable(newAllowed); }
    // Enables before checking: 305 must end with MF_CHECKED alone, so the disabled state it starts
    // with has to go as well.
    void cmExitEnable(TCommandEnabler& ce) {
        ce.Enable(true);
        ce.SetCheck(TCommandEnabler::Checked);
    }
    // Refuses though 306 starts out enabled, so finding it greyed proves this ran, and a "select"
    // in heard() would mean the command got through regardless.
    void cmSelectEnable(TCommandEnabler& ce) { ce.Enable(false); }
    void cmSelect() { heard().push_back("select"); }
    FW_RESPONSE_TABLE(MenuFrame);
};
FW_DEFINE_RESPONSE_TABLE(MenuFrame, TFrameWindow,
                         fw::commandEnable<&MenuFrame::cmNewEnable>(301),
                         fw::commandEnable<&MenuFrame::cmExitEnable>(305),
                         fw::commandEnable<&MenuFrame::cmSelectEnable>(306),
                         fw::command<&MenuFrame::cmSelect>(306));

class EnablerTest : public FwDesk {
protected:
    void SetUp() override {
        FwDesk::SetUp();
        start([this](TApplication& app) { app.SetMainWindow(f_ = new MenuFrame); });
        ASSERT_NE(f_->HWindow, 0);
        popup_ = GetSubMenu(f_->GetMenu(), 0);
        ASSERT_NE(popup_, 0);
        heard().clear();
    }
    // What the menu's tracking sends as the popup opens.
    void openPopup() {
        SendMessage(f_->HWindow, WM_INITMENUPOPUP, popup_, MAKELPARAM(0, 0));
        emu::runUntilIdle();
    }
    static POINT middle(const RECT& r) {
        return POINT{static_cast<int16_t>((r.left + r.right) / 2), static_cast<int16_t>((r.top + r.bottom) / 2)};
    }
    static void clickAt(POINT p) {
        // The program runs until idle between press and release, so the menu has dealt with the
        // press before the button comes up.
        emu::mouseButton(p, true, true);
        emu::runUntilIdle();
        emu::mouseButton(p, true, false);
        emu::runUntilIdle();
    }
    // Masks off the other flag bits, so an enabled, unchecked item gives 0. For an id the popup
    // lacks GetMenuState returns -1, which masks to all three bits and equals none of the states
    // expected here.
    UINT state(UINT id) { return GetMenuState(popup_, id, MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED | MF_CHECKED); }
    MenuFrame* f_ = nullptr;
    HMENU popup_ = 0;
};

TEST_F(EnablerTest, EnablersDecideTheItemsAsThePopupOpens) {
    // As the resource has them: New and Open greyed, Save enabled, Exit disabled.
    ASSERT_EQ(state(301), MF_GRAYED);
    ASSERT_EQ(state(302), MF_GRAYED);
    ASSERT_EQ(state(303), 0u);
    openPopup();
    EXPECT_EQ(state(301), 0u);                      // the frame's enabler
    EXPECT_EQ(state(302), MF_GRAYED);               // no enabler: kept
    EXPECT_EQ(state(303), MF_GRAYED);               // the client's enabler
    EXPECT_EQ(state(305), static_cast<UINT>(MF_CHECKED));
    EXPECT_EQ(heard(), std::vector<std::string>{"client asked 303"});

    f_->newAllowed = false;
    f_->client->saveAllowed = true;
    openPopup();
    EXPECT_EQ(state(301), MF_GRAYED);
    EXPECT_EQ(state(303), 0u);
}

TEST_F(EnablerTest, TheBarsTrackingRunsTheEnablers) {
    emu::MenuOnScreen bar = emu::menuBarOnScreen(f_->HWindow);
    ASSERT_EQ(bar.items.size(), 2u);
    clickAt(middle(bar.items[0]));   // "File" opens
    ASSERT_EQ(emu::openMenus().size(), 1u);
    EXPECT_EQ(state(301), 0u);
    EXPECT_EQ(state(303), MF_GRAYED);
    // A greyed item chooses nothing.
    clickAt(middle(emu::openMenus()[0].items[2]));
    // No "save" was added; the one entry comes from the popup's opening.
    EXPECT_EQ(heard(), std::vector<std::string>{"client asked 303"});
    // The first Escape closes the popup, the second ends the tracking of the bar.
    key(VK_ESCAPE);
    key(VK_ESCAPE);
    ASSERT_TRUE(emu::openMenus().empty());

    f_->client->saveAllowed = true;
    clickAt(middle(bar.items[0]));
    ASSERT_EQ(emu::openMenus().size(), 1u);
    EXPECT_EQ(state(303), 0u);
    clickAt(middle(emu::openMenus()[0].items[2]));   // Save, handled by the client
    EXPECT_TRUE(emu::openMenus().empty());
    EXPECT_EQ(heard().back(), "save");

    // The bar's own item, greyed by its enabler as tracking began, gives nothing.
    heard().clear();
    clickAt(middle(bar.items[1]));
    key(VK_ESCAPE);
    EXPECT_TRUE(heard().empty());
    EXPECT_EQ(GetMenuState(f_->GetMenu(), 306, MF_BYCOMMAND) & MF_GRAYED, static_cast<UINT>(MF_GRAYED));
}

TEST_F(EnablerTest, SystemMenuIsLeftAlone) {
    // A high word of 1 in lParam says system menu. newAllowed is true, so had the enablers run,
    // 301 would have lost its grey.
    SendMessage(f_->HWindow, WM_INITMENUPOPUP, popup_, MAKELPARAM(0, 1));
    EXPECT_EQ(state(301), MF_GRAYED);
    EXPECT_TRUE(heard().empty());
}

TEST_F(EnablerTest, MenuBarItemsAskTheirEnablersAsTrackingBegins) {
    HMENU bar = f_->GetMenu();
    ASSERT_EQ(GetMenuState(bar, 306, MF_BYCOMMAND) & MF_GRAYED, 0u);
    // 306 sits on the bar itself, so it is settled here and not by a popup's opening; 301 would
    // turn enabled if its enabler ran now too.
    SendMessage(f_->HWindow, WM_INITMENU, bar, 0);
    EXPECT_EQ(GetMenuState(bar, 306, MF_BYCOMMAND) & MF_GRAYED, static_cast<UINT>(MF_GRAYED));
    // The popups' items wait for their popup.
    EXPECT_EQ(state(301), MF_GRAYED);
}

}  // namespace
