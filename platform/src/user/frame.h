// The frame of a window: the parts of its non-client area as its style makes
// them, in window coordinates, the hit test over them, their painting and the
// modal loops that move and size a window with the mouse.
#pragma once
#include "platform/win.h"

namespace emu::user {

struct Window;

// An empty RECT (all zero) is a part the window does not have.
struct FrameParts {
    int border = 0;      // 0, 1 (WS_BORDER), or 4 (WS_THICKFRAME, WS_DLGFRAME)
    bool thick = false;  // a sizing border
    RECT caption{};      // the whole caption bar, boxes included
    RECT sysBox{}, minBox{}, maxBox{};
    RECT title{};        // where the caption's text goes
    RECT menuBar{};
    RECT vscroll{}, hscroll{}, corner{};
    RECT client{};
};

// The frame for a window of that style and size (menu: its menu bar or 0).
void frameLayout(DWORD style, bool child, HMENU menu, int cx, int cy, FrameParts* parts);
void frameOf(const Window* w, FrameParts* parts);
// WM_NCHITTEST's default answer for a screen point.
int frameHitTest(const Window* w, POINT screen);

// A minimised window is its icon cell at the bottom of the screen: the icon
// with its title under it.
constexpr int kIconCellWidth = 76;
constexpr int kIconCellHeight = 52;
// The next free cell (left to right along the bottom, then the row above).
POINT freeIconCell(const Window* except);

// Alt pressed and released with nothing between enters the menu bar.
struct FrameKeys {
    bool altAlone = false;
    void reset() { *this = FrameKeys{}; }
};
FrameKeys& frameKeys();

// ---- framepaint.cpp
// WM_NCPAINT's default: borders, caption, boxes, menu bar, scroll bars, or
// the icon and its title when minimised.
void paintFrame(HWND hwnd, bool active);

// ---- framedrag.cpp
// WM_SYSCOMMAND's default.
void systemCommand(HWND hwnd, WPARAM command, LPARAM lParam);
// WM_NCLBUTTONDOWN's default.
void frameButtonDown(HWND hwnd, int hit, POINT screen);
void frameDoubleClick(HWND hwnd, int hit, POINT screen);

}  // namespace emu::user
