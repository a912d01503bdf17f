// Display contexts as USER hands them out: common contexts from a small
// pool (reset to the defaults when handed out again), a window's private
// context (CS_OWNDC, never reset), the screen's, and the one the platform
// draws frames and the desktop's background with. Each is clipped to the
// visible part of its window when it is handed out.
#pragma once
#include <vector>

#include "gdi/region.h"
#include "platform/win.h"

namespace emu::user {

struct DcLoan {
    HDC dc = 0;
    HWND hwnd = 0;
};

struct DcPool {
    std::vector<HDC> idle;       // common contexts ready to be handed out
    std::vector<DcLoan> lent;    // common contexts out
    HDC desktop = 0;             // the platform's own, for the desktop's background

    void reset();   // every context of the pool deleted
};

DcPool& dcPool();

// A common context of the window's whole rectangle without its client area:
// what the frame is drawn with. Give it back with ReleaseDC.
HDC getFrameDC(HWND hwnd);
// Fills that part of the screen with the desktop's colour.
void fillDesktop(const gdi::Region& area);
// Contexts still lent to a window that goes come back to the pool.
void releaseWindowDCs(HWND hwnd);

}  // namespace emu::user
