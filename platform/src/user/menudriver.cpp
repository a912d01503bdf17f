// The driver's view of menus on screen: where the items of
// a bar and of the open popups lie.
#include "menutrack.h"
#include "menuview.h"
#include "platform/driverres.h"
#include "windows.h"

namespace emu {


std::string menuPlainText(const std::string& itemText) { return user::menuPlainText(itemText); }
char menuMnemonic(const std::string& itemText) { return user::menuMnemonic(itemText); }

MenuOnScreen menuBarOnScreen(HWND frame) {
    // This is also the answer for a frame without a menu: handle 0 and no items.
    MenuOnScreen out{0, {}};
    HMENU bar = GetMenu(frame);
    user::Menu* m = user::menuOf(bar);
    if (!m) return out;
    user::BarPlace p = user::barPlaceOf(frame, bar);
    out.menu = bar;
    // Adds the window's origin to the bar's offset within it. With an origin of 100 and a bar
    // starting at 4, an item from 0 to 40 lies at 104 to 144 on the screen.
    int x = p.origin.x + p.bar.left, y = p.origin.y + p.bar.top;
    for (RECT r : user::layoutBar(*m, p.bar.right - p.bar.left).items)
        out.items.push_back(RECT{static_cast<int16_t>(r.left + x), static_cast<int16_t>(r.top + y),
                                 static_cast<int16_t>(r.right + x), static_cast<int16_t>(r.bottom + y)});
    return out;
}

std::vector<MenuOnScreen> openMenus() {
    std::vector<MenuOnScreen> out;
    // The popups' item rectangles are passed on as the tracking keeps them, with no offset added.
    for (const user::OpenPopup& p : user::openPopups()) out.push_back(MenuOnScreen{p.menu, p.items});
    return out;
}

}  // namespace emu
