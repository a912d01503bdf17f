// The frame's parts and the hit test over them.
#include <algorithm>

#include "frame.h"
#include "menubar.h"
#include "gdi/dc.h"
#include "windows.h"

namespace emu::user {
namespace {

// Divides a window's rectangle into frame parts and tells which part a point hits. frameLayout
// works inwards: the border, then the caption, the menu bar and the scroll bars each take their
// share, and the client area is what remains. frameHitTest asks frameOf for the same parts that
// painting uses, so a press lands on what is drawn there. Minimised windows have no parts;
// freeIconCell finds them a place on the screen instead.
RECT box(int l, int t, int r, int b) {
    return RECT{static_cast<int16_t>(l), static_cast<int16_t>(t), static_cast<int16_t>(r),
                static_cast<int16_t>(b)};
}

// Right and bottom are outside, so adjoining parts never share a pixel and an all-zero RECT holds
// no point.
bool inside(const RECT& r, int x, int y) {
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

}  // namespace

void frameLayout(DWORD style, bool child, HMENU menu, int cx, int cy, FrameParts* f) {
    *f = FrameParts{};
    // WS_CAPTION is WS_BORDER and WS_DLGFRAME together, so both bits must be set; testing for
    // either would give every bordered window a caption.
    bool caption = (style & WS_CAPTION) == WS_CAPTION;
    if (style & WS_THICKFRAME) {
        f->border = GetSystemMetrics(SM_CXFRAME);
        f->thick = true;
    } else if ((style & WS_CAPTION) == WS_DLGFRAME) {
        f->border = GetSystemMetrics(SM_CXDLGFRAME);
    } else if (style & WS_BORDER) {
        f->border = GetSystemMetrics(SM_CXBORDER);
    }
    int b = f->border;
    // The max keeps a window smaller than its borders from turning inside out: cx 6 with border 4
    // gives right 4, an empty width, not 2.
    int left = b, top = b, right = std::max(b, cx - b), bottom = std::max(b, cy - b);
    if (caption) {
        int h = GetSystemMetrics(SM_CYCAPTION);   // the bar and the line under it
        f->caption = box(left, top, right, top + h - 1);
        int boxW = GetSystemMetrics(SM_CXSIZE);
        int tl = left, tr = right;
        if (style & WS_SYSMENU) {
            f->sysBox = box(left, top, left + boxW, top + h - 1);
            tl = left + boxW + 1;   // a line between the box and the title
        }
        if (style & WS_MAXIMIZEBOX && !child) {
            f->maxBox = box(tr - boxW, top, tr, top + h - 1);
            tr -= boxW;
        }
        if (style & WS_MINIMIZEBOX && !child) {
            f->minBox = box(tr - boxW, top, tr, top + h - 1);
            tr -= boxW;
        }
        // Gives up one column of the title for the line paintFrame draws left of the boxes.
        if (tr != right) --tr;   // the line before the boxes
        f->title = box(tl, top, std::max(tl, tr), top + h - 1);
        top += h;
    }
    if (!child && menu) {
        int rows = menuBarRows(menu, right - left);
        if (rows > 0) {
            f->menuBar = box(left, top, right, top + rows * GetSystemMetrics(SM_CYMENU));
            top = f->menuBar.bottom;
        }
    }
    // In a short window the caption and menu may reach past the bottom; pulling top back makes the
    // client area empty, not negative.
    top = std::min(top, bottom);
    int vw = GetSystemMetrics(SM_CXVSCROLL), hh = GetSystemMetrics(SM_CYHSCROLL);
    int cr = right, cb = bottom;
    // A scroll bar that does not fit in the remaining room is left out, and the client area keeps
    // that room.
    if (style & WS_VSCROLL && right - left >= vw) cr = right - vw;
    if (style & WS_HSCROLL && bottom - top >= hh) cb = bottom - hh;
    if (cr != right) f->vscroll = box(cr, top, right, cb);
    if (cb != bottom) f->hscroll = box(left, cb, cr, bottom);
    if (cr != right && cb != bottom) f->corner = box(cr, cb, right, bottom);
    f->client = box(left, top, std::max(left, cr), std::max(top, cb));
}

void frameOf(const Window* w, FrameParts* parts) {
    if (w->style & WS_MINIMIZE) {
        *parts = FrameParts{};
        return;
    }
    frameLayout(w->style, w->parent != 0, w->menu, w->cx, w->cy, parts);
}

int frameHitTest(const Window* w, POINT screen) {
    RECT wr = windowOnScreen(w);
    int x = screen.x - wr.left, y = screen.y - wr.top;
    if (x < 0 || y < 0 || x >= w->cx || y >= w->cy) return HTNOWHERE;
    if (w->style & WS_MINIMIZE) return HTCAPTION;
    if (inside(w->client, x, y)) return HTCLIENT;
    FrameParts f;
    frameOf(w, &f);
    // The boxes lie within the caption, so they must be tested before it.
    if (inside(f.sysBox, x, y)) return HTSYSMENU;
    if (inside(f.minBox, x, y)) return HTMINBUTTON;
    if (inside(f.maxBox, x, y)) return HTMAXBUTTON;
    if (inside(f.caption, x, y)) return HTCAPTION;
    if (inside(f.menuBar, x, y)) return HTMENU;
    if (inside(f.vscroll, x, y)) return HTVSCROLL;
    if (inside(f.hscroll, x, y)) return HTHSCROLL;
    if (inside(f.corner, x, y)) return f.thick ? HTGROWBOX : HTNOWHERE;
    if (f.border == 0) return HTNOWHERE;
    // Without a sizing border, or when maximised, the answer is HTBORDER, on which frameButtonDown
    // does nothing.
    if (!f.thick || (w->style & WS_MAXIMIZE)) return HTBORDER;
    // Near a corner (within a caption's height of it) the border sizes both ways.
    int c = GetSystemMetrics(SM_CYCAPTION) + f.border;
    bool l = x < f.border, r = x >= w->cx - f.border, t = y < f.border, b = y >= w->cy - f.border;
    bool nearL = x < c, nearR = x >= w->cx - c, nearT = y < c, nearB = y >= w->cy - c;
    // With border 4 and caption height 20, c is 24: the point (2, 15) is on the left border near
    // the top and gives HTTOPLEFT, while (2, 60) in a tall window gives HTLEFT.
    if ((t && nearL) || (l && nearT)) return HTTOPLEFT;
    if ((t && nearR) || (r && nearT)) return HTTOPRIGHT;
    if ((b && nearL) || (l && nearB)) return HTBOTTOMLEFT;
    if ((b && nearR) || (r && nearB)) return HTBOTTOMRIGHT;
    if (l) return HTLEFT;
    if (r) return HTRIGHT;
    if (t) return HTTOP;
    if (b) return HTBOTTOM;
    return HTNOWHERE;
}

// Cells are numbered from the bottom left. On a 640 by 480 screen a row holds 8, so cell 0 is at
// (0, 428) and cell 8 at (0, 376). Only a visible minimised window exactly at a cell's position
// takes it.
POINT freeIconCell(const Window* except) {
    int sw = gdi::screenWidth(), sh = gdi::screenHeight();
    int perRow = std::max(1, sw / kIconCellWidth);
    for (int n = 0;; ++n) {
        int x = (n % perRow) * kIconCellWidth;
        int y = sh - kIconCellHeight * (1 + n / perRow);
        bool taken = false;
        for (HWND h : tree().topZ) {
            Window* o = win(h);
            if (o && o != except && (o->style & WS_MINIMIZE) && (o->style & WS_VISIBLE) &&
                o->x == x && o->y == y)
                taken = true;
        }
        // A row above the screen is accepted even if taken, which ends the search when the screen
        // is full.
        if (!taken || y < 0) return POINT{static_cast<int16_t>(x), static_cast<int16_t>(y)};
    }
}

}  // namespace emu::user

namespace emu::user {

FrameKeys& frameKeys() {
    static auto* k = new FrameKeys;   // never destroyed: in use until the very end
    return *k;
}

}  // namespace emu::user
