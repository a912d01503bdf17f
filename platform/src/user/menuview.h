// Menus as the screen shows them: where a bar's and a popup's items lie, how
// they are drawn, and the popup windows that show them.
#pragma once
#include <string>
#include <vector>

#include "menudata.h"
#include "platform/win.h"
#include "platform/wingdi.h"

namespace emu::user {

// The popup windows' class, the platform's own.
constexpr const char* kPopupClass = "#32768";
constexpr int kPopupBorder = 1;
constexpr int kSeparatorHeight = 8;
constexpr int kPopupMargin = 16;   // the check mark's column at the left, the arrow's at the right

// Each item's rectangle, relative to the bar's or the popup window's top-left.
struct MenuLayout {
    std::vector<RECT> items;
    int width = 0;
    int height = 0;
    int rows = 0;   // bars only
};

// The text before the tab (what is drawn at the left), and after it.
std::string menuLabel(const std::string& text);
std::string menuAccel(const std::string& text);
// The character after a single '&', upper-cased (ASCII); 0 for none.
char menuMnemonic(const std::string& text);
// The text without its '&' marks ("&&" is one '&'), the tab part left out.
std::string menuPlainText(const std::string& text);

MenuLayout layoutBar(const Menu& m, int width);
MenuLayout layoutPopup(const Menu& m);
// The item under a point relative to the layout's top-left; -1 none.
int menuItemAt(const MenuLayout& l, POINT rel);
bool selectable(const MenuItem& it);   // not a separator
bool choosable(const MenuItem& it);    // neither greyed nor disabled

// Drawing: bar is in the context's coordinates; a popup is drawn with its
// window's top-left at the context's 0,0. hilite: the item shown open, or -1.
void drawBar(HDC hdc, const RECT& bar, const Menu& m, const MenuLayout& l, int hilite);
void drawPopup(HDC hdc, const Menu& m, const MenuLayout& l, int hilite);

// ---- menupopup.cpp: the popup windows
// A popup window of the menu, owned by owner, top-most, shown at the screen
// point without being activated.
HWND openPopupWindow(HWND owner, HMENU menu, POINT at);
// Draws it with the item hilite highlighted (-1 none).
void paintPopupWindow(HWND popup, int hilite);
// The tracker's own hidden window, which holds the capture and the keyboard
// while a menu is tracked.
HWND openTrackerWindow(HWND owner);

// ---- menutrack.cpp: the tracking, for the popup windows' painting
// The item the tracking highlights in the menu shown by that popup window (-1).
int trackedHilite(HWND popup);
// The bar item shown open while the bar's menu is tracked (-1).
int trackedBarItem(HMENU bar);

// ---- menubar.cpp: where the frames' bars were last painted
struct BarPlace {
    HMENU menu = 0;
    RECT bar{};       // in the frame's window coordinates
    POINT origin{};   // the screen point of the frame's window 0,0
};
// At boot: no bar painted yet.
void resetMenuBars();
// Where the frame's bar of that menu was last painted; before it ever was,
// the top of the frame's window.
BarPlace barPlaceOf(HWND frame, HMENU menu);
// Draws the bar again where it was last painted (a highlight moved).
void repaintBar(HWND frame, HMENU menu);

}  // namespace emu::user
