// Drawing the frame: borders, the caption in the active or inactive
// colours, the system-menu box, the minimise and maximise boxes, the menu
// bar (menubar.h), the window scroll bars (scrollbar.h); a minimised window as its icon
// with its title under it. Also SetMenu, GetMenu and DrawMenuBar, which
// change the frame.
#include <algorithm>

#include "dcs.h"
#include "frame.h"
#include "gdi/image.h"
#include "menubar.h"
#include "scrollbar.h"
#include "windows.h"

namespace emu::user {
namespace {

// Paints a window's frame from the parts frameOf gives, back to front: border, caption with its
// boxes and title, menu bar, scroll bars and corner. The small helpers reduce this to filled
// rectangles, using a system colour's index plus one as the brush, so there is no brush to create
// or delete. A minimised window takes a separate path that draws its icon and title. SetMenu and
// DrawMenuBar paint nothing themselves; they ask setWindowPos to work the frame out again.
HBRUSH sysBrush(int index) { return static_cast<HBRUSH>(index + 1); }

void fill(HDC dc, const RECT& r, int colour) { FillRect(dc, &r, sysBrush(colour)); }

void frameLine(HDC dc, const RECT& r) { FrameRect(dc, &r, sysBrush(COLOR_WINDOWFRAME)); }

// x2 is not drawn, as in a RECT: from 10 to 14 fills pixels 10 to 13.
void hline(HDC dc, int x1, int x2, int y, int colour) {
    RECT r{static_cast<int16_t>(x1), static_cast<int16_t>(y), static_cast<int16_t>(x2),
           static_cast<int16_t>(y + 1)};
    fill(dc, r, colour);
}

void vline(HDC dc, int x, int y1, int y2, int colour) {
    RECT r{static_cast<int16_t>(x), static_cast<int16_t>(y1), static_cast<int16_t>(x + 1),
           static_cast<int16_t>(y2)};
    fill(dc, r, colour);
}

// A raised button face with a triangle pointing up or down (or both).
void captionButton(HDC dc, const RECT& r, bool up, bool down) {
    fill(dc, r, COLOR_BTNFACE);
    // The highlights stop one pixel short and the shadows run the full edge, so the top right and
    // bottom left corners are shadow.
    hline(dc, r.left, r.right - 1, r.top, COLOR_BTNHIGHLIGHT);
    vline(dc, r.left, r.top, r.bottom - 1, COLOR_BTNHIGHLIGHT);
    hline(dc, r.left, r.right, r.bottom - 1, COLOR_BTNSHADOW);
    vline(dc, r.right - 1, r.top, r.bottom, COLOR_BTNSHADOW);
    int cx = (r.left + r.right) / 2;
    int cy = (r.top + r.bottom) / 2;
    // Each triangle is four rows, 1, 3, 5 and 7 pixels wide, starting at its tip. With both, the
    // upper one fills rows cy - 5 to cy - 2 and the lower cy + 1 to cy + 4, leaving two clear rows
    // between them.
    for (int i = 0; i < 4; ++i) {
        if (up && down) {
            hline(dc, cx - i, cx + i + 1, cy - 5 + i, COLOR_BTNTEXT);
            hline(dc, cx - i, cx + i + 1, cy + 4 - i, COLOR_BTNTEXT);
        } else if (up) {
            hline(dc, cx - i, cx + i + 1, cy - 2 + i, COLOR_BTNTEXT);
        } else {
            hline(dc, cx - i, cx + i + 1, cy + 1 - i, COLOR_BTNTEXT);
        }
    }
}

void sysMenuBox(HDC dc, const RECT& r) {
    fill(dc, r, COLOR_BTNFACE);
    int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
    RECT bar{static_cast<int16_t>(cx - 6), static_cast<int16_t>(cy - 1), static_cast<int16_t>(cx + 6),
             static_cast<int16_t>(cy + 2)};
    fill(dc, bar, COLOR_BTNHIGHLIGHT);
    frameLine(dc, bar);
    // The shadow lies just outside the bar, one pixel right and down, and its two lines meet at
    // the corner.
    hline(dc, bar.left + 1, bar.right + 1, bar.bottom, COLOR_BTNSHADOW);
    vline(dc, bar.right, bar.top + 1, bar.bottom + 1, COLOR_BTNSHADOW);
    // Drawn at r.right, outside the box: this is the column frameLayout leaves free between the
    // box and the title.
    vline(dc, r.right, r.top, r.bottom, COLOR_WINDOWFRAME);
}

// The picture drawn for a minimised window whose class has no icon.
void plainIcon(HDC dc, int x, int y) {
    RECT r{static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<int16_t>(x + 32),
           static_cast<int16_t>(y + 32)};
    fill(dc, r, COLOR_WINDOW);
    frameLine(dc, r);
    RECT bar{r.left, r.top, r.right, static_cast<int16_t>(r.top + 6)};
    fill(dc, bar, COLOR_ACTIVECAPTION);
    frameLine(dc, bar);
}

void paintIconic(HDC dc, Window* w, bool active) {
    RECT cell{0, 0, w->cx, w->cy};
    fill(dc, cell, COLOR_BACKGROUND);
    // The icon stays in its cell when the title widens the window.
    int ix = w->iconPos.x >= 0 ? w->iconPos.x + (kIconCellWidth - 32) / 2 - w->x : (w->cx - 32) / 2, iy = 2;
    // Falls back to the plain picture when the class has no icon or its handle yields no image.
    if (w->classIcon && gdi::image(w->classIcon)) DrawIcon(dc, ix, iy, w->classIcon);
    else plainIcon(dc, ix, iy);
    // The text starts two pixels below the 32-pixel icon, at 36, which leaves 16 rows of a
    // 52-pixel cell: the height of the strip behind an active title.
    RECT text{0, static_cast<int16_t>(iy + 34), w->cx, w->cy};
    // GetTextExtent packs the height in the high word and the width in the low one; the cast keeps
    // the width.
    int width = static_cast<int16_t>(GetTextExtent(dc, w->text.c_str(), static_cast<int>(w->text.size())));
    if (active) {
        // The strip leaves one pixel on each side of the text: a width of 40 in a 76-pixel window
        // gives 17 to 59. A title wider than the window gets a strip cut to the window.
        int l = std::max(0, (w->cx - width) / 2 - 1);
        RECT back{static_cast<int16_t>(l), text.top, static_cast<int16_t>(std::min<int>(w->cx, l + width + 2)),
                  static_cast<int16_t>(text.top + 16)};
        fill(dc, back, COLOR_ACTIVECAPTION);
        SetTextColor(dc, GetSysColor(COLOR_CAPTIONTEXT));
    } else {
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    }
    SetBkMode(dc, TRANSPARENT);
    DrawText(dc, w->text.c_str(), -1, &text, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);
}

}  // namespace

void paintFrame(HWND hwnd, bool active) {
    Window* w = win(hwnd);
    if (!w || !shownOnScreen(w)) return;
    HDC dc = getFrameDC(hwnd);
    if (!dc) return;
    // Must branch off before the layout, since frameOf gives a minimised window only empty parts.
    // Each way out from here has to release the DC.
    if (w->style & WS_MINIMIZE) {
        paintIconic(dc, w, active);
        ReleaseDC(hwnd, dc);
        return;
    }
    FrameParts f;
    frameOf(w, &f);
    RECT all{0, 0, w->cx, w->cy};
    if (f.thick) {
        // Fills the whole window rectangle, so it has to come before the caption, bars and corner
        // that are drawn over it.
        fill(dc, all, active ? COLOR_ACTIVEBORDER : COLOR_INACTIVEBORDER);
        frameLine(dc, all);
        // The inner line is the innermost pixel of the border. With border 4 and width 200 the
        // RECT runs from 3 to 197, so the lines are at 0 and 3 on the left, 196 and 199 on the
        // right, with two pixels of border colour between.
        RECT inner{static_cast<int16_t>(f.border - 1), static_cast<int16_t>(f.border - 1),
                   static_cast<int16_t>(w->cx - f.border + 1), static_cast<int16_t>(w->cy - f.border + 1)};
        frameLine(dc, inner);
    } else if (f.border > 1) {
        fill(dc, all, active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
        frameLine(dc, all);
        RECT inner{static_cast<int16_t>(f.border - 1), static_cast<int16_t>(f.border - 1),
                   static_cast<int16_t>(w->cx - f.border + 1), static_cast<int16_t>(w->cy - f.border + 1)};
        frameLine(dc, inner);
    } else if (f.border == 1) {
        frameLine(dc, all);
    }
    if (f.caption.right > f.caption.left) {
        fill(dc, f.caption, active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
        // This row is counted in the caption's height but left out of its RECT, so it has to be
        // drawn separately.
        hline(dc, f.caption.left, f.caption.right, f.caption.bottom, COLOR_WINDOWFRAME);
        if (f.sysBox.right > f.sysBox.left) sysMenuBox(dc, f.sysBox);
        // Picks the leftmost box present, since the dividing line goes just before it.
        RECT boxes = f.minBox.right > f.minBox.left ? f.minBox : f.maxBox;
        if (boxes.right > boxes.left) vline(dc, boxes.left - 1, boxes.top, boxes.bottom, COLOR_WINDOWFRAME);
        if (f.minBox.right > f.minBox.left) captionButton(dc, f.minBox, false, true);
        // A maximised window shows both triangles, matching frameButtonDown, which then sends
        // SC_RESTORE.
        if (f.maxBox.right > f.maxBox.left)
            captionButton(dc, f.maxBox, true, (w->style & WS_MAXIMIZE) != 0);
        SetTextColor(dc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
        SetBkMode(dc, TRANSPARENT);
        RECT t = f.title;
        DrawText(dc, w->text.c_str(), -1, &t, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    if (f.menuBar.bottom > f.menuBar.top) paintMenuBar(dc, f.menuBar, w->menu);
    paintWindowBars(hwnd, dc);   // scrollbar.h
    if (f.corner.right > f.corner.left) fill(dc, f.corner, COLOR_BTNFACE);
    ReleaseDC(hwnd, dc);
}

}  // namespace emu::user

using namespace emu::user;

// Refused for a window with a parent, as frameLayout gives a child no menu bar. The previous menu
// is only replaced here, not destroyed.
BOOL SetMenu(HWND hwnd, HMENU menu) {
    Window* w = win(hwnd);
    if (!w || w->parent) return FALSE;
    w->menu = menu;
    // The zero position and size are ignored because of SWP_NOMOVE and SWP_NOSIZE;
    // SWP_FRAMECHANGED is what makes the client area fit the new bar.
    setWindowPos(hwnd, 0, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    return TRUE;
}

HMENU GetMenu(HWND hwnd) {
    Window* w = win(hwnd);
    return w && !w->parent ? w->menu : 0;
}

void DrawMenuBar(HWND hwnd) {
    Window* w = win(hwnd);
    if (!w || w->parent) return;
    // The bar may have changed its rows: the client area is worked out again.
    setWindowPos(hwnd, 0, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}
