// Menus operated as a person would: the bar and its popups through Alt, the
// mnemonics and the arrows, popups clicked with the mouse, the system menu;
// what the frame is told, and what the popups show.
#include <gtest/gtest.h>

#include <vector>

#include "platform/driver.h"
#include "platform/driverres.h"
#include "userdesk.h"

namespace {

using usertest::Desk;

// Operates menus with keys and mouse and checks both what the frame is told and what the screen
// shows. MenuTrack starts menuMain, whose frame carries the bar from buildMenu, and menuProc notes
// the messages of interest in heard(). A test sends input through tap, alt and click, which run
// the desktop until it is idle, and then reads the notes, emu::openMenus and the pixels. The notes
// and the menu handles are globals: SetUp clears the notes, and starting the program builds the
// menus anew.
struct Heard {
    UINT msg;
    WPARAM wParam;
    uint32_t lParam;
};

// One list for the window procedure and the tests, made at first use.
std::vector<Heard>& heard() {
    static std::vector<Heard> h;
    return h;
}

// Set by buildMenu when the program starts, so that the tests can tell by handle which menu is
// open.
HMENU fileMenu, editMenu, recentMenu, contextMenu;

// File: Open, Save (greyed), separator, Recent >, Exit; Edit: Copy,
// separator, Paste; Help as a command on the bar itself.
HMENU buildMenu() {
    // Separators count as positions: in File, Open is 0, Save 1, the separator 2, Recent 3 and
    // Exit 4. The tests index items by these numbers, so an item added in between shifts them.
    HMENU bar = CreateMenu();
    fileMenu = CreatePopupMenu();
    recentMenu = CreatePopupMenu();
    editMenu = CreatePopupMenu();
    AppendMenu(fileMenu, MF_STRING, 101, "&Open\tCtrl+O");
    AppendMenu(fileMenu, MF_STRING | MF_GRAYED, 102, "&Save");
    AppendMenu(fileMenu, MF_SEPARATOR, 0, nullptr);
    AppendMenu(recentMenu, MF_STRING, 111, "&One");
    AppendMenu(recentMenu, MF_STRING | MF_CHECKED, 112, "&Two");
    AppendMenu(fileMenu, MF_POPUP, recentMenu, "&Recent");
    AppendMenu(fileMenu, MF_STRING, 103, "E&xit");
    AppendMenu(editMenu, MF_STRING, 201, "&Copy");
    AppendMenu(editMenu, MF_SEPARATOR, 0, nullptr);
    AppendMenu(editMenu, MF_STRING, 202, "&Paste");
    AppendMenu(bar, MF_POPUP, fileMenu, "&File");
    AppendMenu(bar, MF_POPUP, editMenu, "&Edit");
    AppendMenu(bar, MF_STRING, 301, "&Help");
    // Hangs on no bar; the right mouse button brings it up in menuProc.
    contextMenu = CreatePopupMenu();
    AppendMenu(contextMenu, MF_STRING, 401, "&Cut");
    AppendMenu(contextMenu, MF_STRING | MF_GRAYED, 402, "&Delete");
    return bar;
}

LRESULT menuProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    // The keys' and the mouse's entries into the menu are the platform's own.
    bool entry = m == WM_SYSCOMMAND && ((w & 0xFFF0) == SC_KEYMENU || (w & 0xFFF0) == SC_MOUSEMENU);
    // WM_NULL matches no case, so these entries are neither noted nor stopped and reach
    // DefWindowProc with their real message number. The mask is needed because the low four bits
    // of a WM_SYSCOMMAND's wParam are not part of the command.
    switch (entry ? WM_NULL : m) {
    case WM_INITMENU:
    case WM_INITMENUPOPUP:
    case WM_COMMAND:
    case WM_SYSCOMMAND:
    case WM_KEYDOWN:
        heard().push_back(Heard{m, w, static_cast<uint32_t>(l)});
        // Without this return DefWindowProc would carry out SC_CLOSE and the frame would be gone
        // before the test is over.
        if (m == WM_SYSCOMMAND) return 0;   // heard, not carried out
        break;
    case WM_SYSKEYDOWN:
        // Alt+Down is the program's own (as a drop-down field's is).
        if (w == VK_DOWN) {
            heard().push_back(Heard{m, w, static_cast<uint32_t>(l)});
            // Returning without DefWindowProc is how the program takes the key for itself; other
            // keys with Alt go on to it.
            return 0;
        }
        break;
    case WM_RBUTTONDOWN: {
        // The two halves of lParam are signed client coordinates, while TrackPopupMenu wants a
        // point on the screen.
        POINT pt{static_cast<int16_t>(l & 0xFFFF), static_cast<int16_t>(l >> 16)};
        ClientToScreen(h, &pt);
        TrackPopupMenu(contextMenu, TPM_RIGHTBUTTON, pt.x, pt.y, 0, h, nullptr);
        return 0;
    }
    case WM_DESTROY:
        // Ends the GetMessage loop in menuMain, and with it the program.
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProc(h, m, w, l);
}

int menuMain(HINSTANCE hi, HINSTANCE, LPSTR, int show) {
    WNDCLASS wc{};
    wc.lpfnWndProc = menuProc;
    wc.hInstance = hi;
    wc.lpszClassName = "MenuFrame";
    RegisterClass(&wc);
    HWND h = CreateWindow("MenuFrame", "Menus", WS_OVERLAPPEDWINDOW, 100, 100, 300, 200, 0, 0, hi,
                          nullptr);
    // The bar is set before the window is shown, so the first drawing includes it.
    SetMenu(h, buildMenu());
    ShowWindow(h, show);
    MSG msg;
    while (GetMessage(&msg, 0, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return 0;
}

POINT centre(const RECT& r) {
    // The sum is an int and is halved before it is narrowed to the 16 bits of a POINT field: 10
    // and 21 give 15.
    return POINT{static_cast<int16_t>((r.left + r.right) / 2), static_cast<int16_t>((r.top + r.bottom) / 2)};
}

class MenuTrack : public Desk {
protected:
    void SetUp() override {
        Desk::SetUp();
        // The notes outlive the fixture, so those of the test before must go before the program
        // starts.
        heard().clear();
        emu::registerProgram("C:\\APPS\\MENUAPP.EXE", menuMain);
        app_ = emu::startProgram("C:\\APPS\\MENUAPP.EXE");
        frame_ = mainWindow(app_);
        ASSERT_TRUE(frame_);
    }
    // Both halves of the keystroke are queued before the program runs, so it finds press and
    // release one after the other.
    void tap(WORD vk) {
        emu::keyDown(vk);
        emu::keyUp(vk);
        emu::runUntilIdle();
    }
    // alt(0) is Alt pressed and let go alone, which enters or leaves the bar. With a key, that key
    // is tapped and handled while Alt is still down.
    void alt(WORD vk) {
        emu::keyDown(VK_MENU);
        if (vk) tap(vk);
        emu::keyUp(VK_MENU);
        emu::runUntilIdle();
    }
    // The desktop runs between press and release, so a popup opened by the press is already there
    // when the button comes up.
    void click(POINT pt, bool left = true) {
        emu::mouseMove(pt);
        emu::mouseButton(pt, left, true);
        emu::runUntilIdle();
        emu::mouseButton(pt, left, false);
        emu::runUntilIdle();
    }
    // Keeps the order in which the messages came, so a test can check the sequence as well as the
    // number.
    std::vector<Heard> heardOf(std::initializer_list<UINT> msgs) {
        std::vector<Heard> out;
        for (const Heard& h : heard())
            for (UINT m : msgs)
                if (h.msg == m) out.push_back(h);
        return out;
    }
    std::vector<UINT> commands() {
        std::vector<UINT> out;
        for (const Heard& h : heardOf({WM_COMMAND})) out.push_back(h.wParam);
        return out;
    }
    // Pixels of that colour inside the rectangle of the screen.
    int pixelsOf(const RECT& r, uint32_t colour) {
        // The rectangle is cut to the screen first, so a menu that hangs over the edge does not
        // lead to reads outside the pixels. Right and bottom are exclusive.
        auto size = emu::screenSize();
        const uint32_t* px = emu::screenPixels();
        int n = 0;
        for (int y = std::max<int>(r.top, 0); y < std::min<int>(r.bottom, size.height); ++y)
            for (int x = std::max<int>(r.left, 0); x < std::min<int>(r.right, size.width); ++x)
                n += px[y * size.width + x] == colour;
        return n;
    }
    HINSTANCE app_ = 0;
    HWND frame_ = 0;
};

// The colours looked for on the screen: the text of greyed items, and the bar behind the item that
// is lit.
constexpr uint32_t kGrey = 0x808080, kHighlight = 0x000080;

TEST_F(MenuTrack, AltAndAMnemonicThenTheItemsMnemonicChoosesIt) {
    alt('F');
    ASSERT_EQ(emu::openMenus().size(), 1u);
    EXPECT_EQ(emu::openMenus()[0].menu, fileMenu);
    tap('O');
    EXPECT_TRUE(emu::openMenus().empty());
    // Opening is told in two steps, first the whole menu and then its popup, and the command comes
    // last.
    auto h = heardOf({WM_INITMENU, WM_INITMENUPOPUP, WM_COMMAND});
    ASSERT_EQ(h.size(), 3u);
    EXPECT_EQ(h[0].msg, static_cast<UINT>(WM_INITMENU));
    EXPECT_EQ(h[0].wParam, GetMenu(frame_));
    EXPECT_EQ(h[1].msg, static_cast<UINT>(WM_INITMENUPOPUP));
    EXPECT_EQ(h[1].wParam, fileMenu);
    EXPECT_EQ(h[1].lParam, 0u);   // position 0, not the system menu
    EXPECT_EQ(h[2].msg, static_cast<UINT>(WM_COMMAND));
    EXPECT_EQ(h[2].wParam, 101);
    // The menu is left: keys reach the program again.
    tap('A');
    // Only the 'A' is counted: the 'O' pressed inside the menu did not reach the frame as a
    // WM_KEYDOWN.
    EXPECT_EQ(heardOf({WM_KEYDOWN}).size(), 1u);
}

TEST_F(MenuTrack, ArrowsMoveAcrossTheBarAndThroughAPopupSkippingSeparators) {
    // The submenu case in steps: Down opens File at Open, Up wraps to Exit, Up again reaches
    // Recent, Right opens it at One, Down moves to Two, and Enter chooses 112. In the Escape case
    // the first Escape closes the popup and the second leaves the bar, so Enter finds no menu.
    struct Case {
        const char* name;
        std::vector<WORD> keys;   // after Alt alone
        std::vector<UINT> chosen;
    } cases[] = {
        {"down opens the first item's popup", {VK_DOWN, VK_RETURN}, {101}},
        {"right then down", {VK_RIGHT, VK_DOWN, VK_RETURN}, {201}},
        {"down skips the separator", {VK_RIGHT, VK_DOWN, VK_DOWN, VK_RETURN}, {202}},
        {"up wraps to the last item", {VK_DOWN, VK_UP, VK_RETURN}, {103}},
        {"left wraps to a bar command", {VK_LEFT, VK_RETURN}, {301}},
        {"right opens a submenu", {VK_DOWN, VK_UP, VK_UP, VK_RIGHT, VK_DOWN, VK_RETURN}, {112}},
        {"right across the bar keeps the popup open", {VK_DOWN, VK_RIGHT, VK_RETURN}, {201}},
        {"a greyed item gives nothing", {VK_DOWN, VK_DOWN, VK_RETURN}, {}},
        {"escape closes one level, then leaves", {VK_DOWN, VK_ESCAPE, VK_ESCAPE, VK_RETURN}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one frame, so each starts with an empty list. Each must also leave the
        // menu, since Alt pressed in a bar that is still active would leave it instead of
        // entering.
        heard().clear();
        alt(0);
        for (WORD k : c.keys) tap(k);
        EXPECT_TRUE(emu::openMenus().empty());
        std::vector<UINT> got;
        for (const Heard& h : heardOf({WM_COMMAND})) got.push_back(h.wParam);
        EXPECT_EQ(got, c.chosen);
    }
}

TEST_F(MenuTrack, EscapeInsideASubmenuClosesOnlyIt) {
    alt('F');
    tap('R');
    ASSERT_EQ(emu::openMenus().size(), 2u);
    // Open menus are listed from the outside in, so the submenu comes after File.
    EXPECT_EQ(emu::openMenus()[1].menu, recentMenu);
    tap(VK_ESCAPE);
    ASSERT_EQ(emu::openMenus().size(), 1u);
    // With the submenu gone the key goes to File again, where X is Exit; neither item of Recent
    // has that mnemonic.
    tap('X');
    EXPECT_EQ(commands(), std::vector<UINT>{103});
    // WM_INITMENUPOPUP for the submenu: its position in File.
    auto pops = heardOf({WM_INITMENUPOPUP});
    ASSERT_EQ(pops.size(), 2u);
    EXPECT_EQ(pops[1].wParam, recentMenu);
    // The separator before Recent is counted, which makes its position 3.
    EXPECT_EQ(pops[1].lParam, 3u);
}

TEST_F(MenuTrack, AGreyedItemsMnemonicLeavesTheMenuWithoutACommand) {
    alt('F');
    tap('S');
    EXPECT_TRUE(emu::openMenus().empty());
    EXPECT_TRUE(commands().empty());
}

TEST_F(MenuTrack, AnUnknownMnemonicWithAltDoesNotEnterTheBar) {
    alt('Q');
    EXPECT_TRUE(emu::openMenus().empty());
    EXPECT_TRUE(heardOf({WM_INITMENU}).empty());
}

TEST_F(MenuTrack, AKeyThatAProgramTakesWithAltHeldKeepsAltFromEnteringTheBar) {
    alt(VK_DOWN);
    // menuProc notes WM_SYSKEYDOWN for the Down key alone, so the press of Alt itself does not add
    // to the count.
    EXPECT_EQ(heardOf({WM_SYSKEYDOWN}).size(), 1u);
    EXPECT_TRUE(emu::openMenus().empty());
    EXPECT_TRUE(heardOf({WM_INITMENU}).empty());
    alt(0);   // Alt alone still enters it
    EXPECT_EQ(heardOf({WM_INITMENU}).size(), 1u);
}

TEST_F(MenuTrack, F10EntersTheBarAndAltLeavesIt) {
    tap(VK_F10);
    EXPECT_EQ(heardOf({WM_INITMENU}).size(), 1u);
    alt(0);   // Alt alone again leaves
    // Had the bar still been active, this key would have opened the File popup.
    tap(VK_DOWN);
    EXPECT_TRUE(emu::openMenus().empty());
    EXPECT_EQ(heardOf({WM_KEYDOWN}).size(), 1u);   // the Down went to the program
}

TEST_F(MenuTrack, EnablingAnItemWhileItsPopupIsOpenRedrawsIt) {
    alt('F');
    ASSERT_EQ(emu::openMenus().size(), 1u);
    // Both rectangles are copied now and used again after the changes, to look at the same places
    // on the screen.
    RECT exitItem = emu::openMenus()[0].items[4];
    RECT saveItem = emu::openMenus()[0].items[1];
    EXPECT_EQ(pixelsOf(exitItem, kGrey), 0);
    EXPECT_GT(pixelsOf(saveItem, kGrey), 0);
    EXPECT_GT(pixelsOf(emu::openMenus()[0].items[0], kHighlight), 0);   // opened by key: first lit

    // The answer is the state before the call. Position 4 is Exit, which was enabled until now.
    EXPECT_EQ(EnableMenuItem(fileMenu, 4, MF_BYPOSITION | MF_GRAYED), MF_ENABLED);
    EXPECT_GT(pixelsOf(exitItem, kGrey), 0);
    // The call names the bar, yet item 102 is in File: a search by command goes down into the
    // popups.
    EXPECT_EQ(EnableMenuItem(GetMenu(frame_), 102, MF_BYCOMMAND | MF_ENABLED), MF_GRAYED);
    EXPECT_EQ(pixelsOf(saveItem, kGrey), 0);
    tap('X');   // greyed now: nothing
    EXPECT_TRUE(commands().empty());
}

TEST_F(MenuTrack, PopupClickedWithTheMouse) {
    POINT at{40, 60};
    ClientToScreen(frame_, &at);
    click(at, false);
    // A copy of the list, so its rectangles can still be read after the menu has closed.
    auto open = emu::openMenus();
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(open[0].menu, contextMenu);
    EXPECT_EQ(open[0].items[0].left - 1, at.x);   // its top-left at the point, inside the border
    // A greyed item clicked: the menu goes, nothing is chosen.
    click(centre(open[0].items[1]));
    EXPECT_TRUE(emu::openMenus().empty());
    EXPECT_TRUE(commands().empty());

    click(at, false);
    click(centre(emu::openMenus()[0].items[0]));
    EXPECT_EQ(commands(), std::vector<UINT>{401});

    // A click outside leaves it without a command.
    click(at, false);
    click(POINT{5, 5});
    EXPECT_TRUE(emu::openMenus().empty());
    // The list was not cleared, so the one 401 from the earlier click shows that nothing was
    // added.
    EXPECT_EQ(commands(), std::vector<UINT>{401});
    auto inits = heardOf({WM_INITMENU});
    // Three right clicks, three WM_INITMENUs, also for the two popups left without a choice; each
    // names the popup itself, as there is no bar above it.
    ASSERT_EQ(inits.size(), 3u);
    EXPECT_EQ(inits[0].wParam, contextMenu);
}

TEST_F(MenuTrack, DraggingThroughAPopupAndLettingGoOnAnItemChoosesIt) {
    POINT at{40, 60};
    ClientToScreen(frame_, &at);
    emu::mouseMove(at);
    // Pressed without a release, so click() does not serve here; the button stays down until the
    // pointer is on the item.
    emu::mouseButton(at, false, true);
    emu::runUntilIdle();
    auto open = emu::openMenus();
    ASSERT_EQ(open.size(), 1u);
    POINT item = centre(open[0].items[0]);
    emu::mouseMove(item);
    emu::runUntilIdle();
    EXPECT_GT(pixelsOf(open[0].items[0], kHighlight), 0);
    emu::mouseButton(item, false, false);
    emu::runUntilIdle();
    EXPECT_EQ(commands(), std::vector<UINT>{401});
}

TEST_F(MenuTrack, TheSystemMenuGreysWhatTheFrameCannotDoAndClosePostsScClose) {
    alt(VK_SPACE);
    auto open = emu::openMenus();
    ASSERT_EQ(open.size(), 1u);
    // A normal frame: restore greyed, the rest enabled.
    EXPECT_EQ(GetMenuState(open[0].menu, SC_RESTORE, MF_BYCOMMAND) & MF_GRAYED, MF_GRAYED);
    for (UINT sc : {SC_MOVE, SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE, SC_CLOSE})
        EXPECT_EQ(GetMenuState(open[0].menu, sc, MF_BYCOMMAND) & MF_GRAYED, 0) << sc;
    auto pops = heardOf({WM_INITMENUPOPUP});
    ASSERT_EQ(pops.size(), 1u);
    // The high word tells the system menu from others; for the File popup above, the whole lParam
    // was 0.
    EXPECT_EQ(pops[0].lParam >> 16, 1u);   // the system menu
    tap('R');   // restore: greyed, nothing
    EXPECT_TRUE(heardOf({WM_SYSCOMMAND}).empty());

    alt(VK_SPACE);
    tap('C');
    auto sys = heardOf({WM_SYSCOMMAND});
    // One message only: the SC_KEYMENU by which Alt+Space came in passes menuProc without a note.
    // As the SC_CLOSE is noted but not carried out, the frame is still there.
    ASSERT_EQ(sys.size(), 1u);
    EXPECT_EQ(sys[0].wParam, SC_CLOSE);
    EXPECT_TRUE(commands().empty());
}

TEST_F(MenuTrack, TheBarClickedThenAPopupItemClickedChoosesIt) {
    emu::MenuOnScreen bar = emu::menuBarOnScreen(frame_);
    ASSERT_EQ(bar.menu, GetMenu(frame_));
    ASSERT_EQ(bar.items.size(), 3u);
    RECT frame;
    GetWindowRect(frame_, &frame);
    EXPECT_GT(bar.items[0].top, frame.top);   // below the caption, inside the frame
    EXPECT_LT(bar.items[1].left, frame.right);
    EXPECT_GT(pixelsOf(bar.items[0], 0x000000), 0);   // its text drawn

    click(centre(bar.items[0]));   // the popup stays open after the release
    auto open = emu::openMenus();
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(open[0].menu, fileMenu);
    EXPECT_GT(pixelsOf(bar.items[0], kHighlight), 0);
    // The popup's border is one pixel, so its top edge is one above its first item and meets the
    // bottom of the bar item.
    EXPECT_EQ(open[0].items[0].top - 1, bar.items[0].bottom);   // hangs under its bar item

    // Moving across the bar with the button up switches popups.
    emu::mouseMove(centre(bar.items[1]));
    emu::runUntilIdle();
    ASSERT_EQ(emu::openMenus().size(), 1u);
    EXPECT_EQ(emu::openMenus()[0].menu, editMenu);
    // Item 2 of Edit is Paste, after Copy and the separator.
    click(centre(emu::openMenus()[0].items[2]));
    EXPECT_EQ(commands(), std::vector<UINT>{202});
    EXPECT_EQ(pixelsOf(bar.items[0], kHighlight), 0);   // the bar drawn plain again
    auto h = heardOf({WM_INITMENU, WM_INITMENUPOPUP, WM_COMMAND});
    // One WM_INITMENU covers the whole visit, while each popup has a message of its own: File,
    // then Edit with its position 1 on the bar, then the command.
    ASSERT_EQ(h.size(), 4u);
    EXPECT_EQ(h[0].msg, static_cast<UINT>(WM_INITMENU));
    EXPECT_EQ(h[1].wParam, fileMenu);
    EXPECT_EQ(h[2].wParam, editMenu);
    EXPECT_EQ(h[2].lParam, 1u);
    EXPECT_EQ(h[3].msg, static_cast<UINT>(WM_COMMAND));

    // A press on the bar, dragged down the popup and let go on an item.
    heard().clear();
    emu::mouseMove(centre(bar.items[0]));
    // The button is held down through the moves below; its release over the item makes the choice.
    emu::mouseButton(centre(bar.items[0]), true, true);
    emu::runUntilIdle();
    ASSERT_EQ(emu::openMenus().size(), 1u);
    POINT exitItem = centre(emu::openMenus()[0].items[4]);
    emu::mouseMove(exitItem);
    emu::runUntilIdle();
    emu::mouseButton(exitItem, true, false);
    emu::runUntilIdle();
    EXPECT_EQ(commands(), std::vector<UINT>{103});

    // A bar command chosen by a click, and a click on an open item closing it.
    heard().clear();
    click(centre(bar.items[2]));
    EXPECT_EQ(commands(), std::vector<UINT>{301});
    // The first click opens File, the second closes it again, so the list still holds just the
    // 301.
    click(centre(bar.items[0]));
    click(centre(bar.items[0]));
    EXPECT_TRUE(emu::openMenus().empty());
    EXPECT_EQ(commands(), std::vector<UINT>{301});
}

TEST_F(MenuTrack, TheSystemBoxClickedOpensTheSystemMenu) {
    RECT frame;
    GetWindowRect(frame_, &frame);
    // Ten pixels in from the frame's top-left corner falls on the system box.
    POINT box{static_cast<int16_t>(frame.left + 10), static_cast<int16_t>(frame.top + 10)};
    click(box);
    auto open = emu::openMenus();
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(GetMenuItemID(open[0].menu, 0), SC_RESTORE);
    EXPECT_GT(open[0].items[0].top, box.y);   // under the box
    click(centre(open[0].items[6]));   // close
    auto sys = heardOf({WM_SYSCOMMAND});
    ASSERT_EQ(sys.size(), 1u);
    EXPECT_EQ(sys[0].wParam, SC_CLOSE);
}

TEST_F(MenuTrack, TheBarIsDrawnAgainAfterSetMenuAndDrawMenuBar) {
    emu::MenuOnScreen bar = emu::menuBarOnScreen(frame_);
    // Kept from before the change, so that all later comparisons look at the same piece of the
    // screen, however the bar is laid out by then.
    RECT second = bar.items[1];
    auto pixels = [&] {
        std::vector<uint32_t> px;
        auto size = emu::screenSize();
        for (int y = second.top; y < second.bottom; ++y)
            for (int x = second.left; x < second.right; ++x) px.push_back(emu::screenPixels()[y * size.width + x]);
        return px;
    };
    auto before = pixels();
    ModifyMenu(GetMenu(frame_), 1, MF_BYPOSITION | MF_POPUP, editMenu, "&Wide edit menu");
    EXPECT_EQ(pixels(), before);   // not until the bar is drawn again
    DrawMenuBar(frame_);
    emu::runUntilIdle();
    EXPECT_NE(pixels(), before);
    // The longer text makes the item wider, so the layout has been worked out again as well as the
    // drawing.
    EXPECT_GT(emu::menuBarOnScreen(frame_).items[1].right, second.right);

    HMENU other = CreateMenu();
    AppendMenu(other, MF_STRING, 501, "&Go");
    // Fetched before SetMenu, after which GetMenu would answer the new bar. The replaced menu is
    // not destroyed by SetMenu, so the test does that itself below.
    HMENU old = GetMenu(frame_);
    ASSERT_TRUE(SetMenu(frame_, other));
    emu::runUntilIdle();
    EXPECT_EQ(emu::menuBarOnScreen(frame_).items.size(), 1u);
    // The last row is left out, as a line drawn along the bottom of the bar would count as black
    // text.
    RECT aboveLine{second.left, second.top, second.right, static_cast<int16_t>(second.bottom - 1)};
    EXPECT_EQ(pixelsOf(aboveLine, 0x000000), 0);   // where Edit was, nothing is written now
    DestroyMenu(old);
    // Go is a command on the bar itself, so its mnemonic chooses it at once, with no popup to
    // open; it also shows that keys follow the new menu.
    alt('G');
    EXPECT_EQ(commands(), std::vector<UINT>{501});
}

}  // namespace
