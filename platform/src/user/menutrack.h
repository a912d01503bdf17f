// The menu tracking's side for the rest of USER and the driver: the tracker
// window's input, what is open now.
#pragma once
#include <vector>

#include "platform/win.h"

namespace emu::user {

// The tracker window's input while a menu is tracked; false when none is.
bool trackInput(UINT msg, WPARAM wParam, LPARAM lParam);
// A menu changed (an item enabled, greyed, checked): drawn again where it is
// open now.
void redrawTrackedMenu(HMENU menu);

// The popups open now, the root first: each item's rectangle on the screen.
struct OpenPopup {
    HMENU menu;
    HWND window;
    std::vector<RECT> items;
};
std::vector<OpenPopup> openPopups();

}  // namespace emu::user
