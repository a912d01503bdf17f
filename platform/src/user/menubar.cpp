// TEMPORARY: a stand-in for the menu bar until its own painting and
// tracking arrive behind menubar.h. A frame with a menu gets one row of
// bar, drawn empty; tracking does nothing yet.
#include "menubar.h"

namespace emu::user {

int menuBarRows(HMENU menu, int) { return menu ? 1 : 0; }

void paintMenuBar(HDC windowDc, const RECT& bar, HMENU) {
    FillRect(windowDc, &bar, static_cast<HBRUSH>(COLOR_MENU + 1));
    RECT line{bar.left, static_cast<int16_t>(bar.bottom - 1), bar.right, bar.bottom};
    FillRect(windowDc, &line, static_cast<HBRUSH>(COLOR_WINDOWFRAME + 1));
}

void trackMenuBarMouse(HWND, POINT) {}
void trackMenuBarKey(HWND, BYTE) {}
void trackSystemMenu(HWND, POINT, bool) {}

}  // namespace emu::user
