// GDI's handle table: pens, brushes, the font and display contexts share one
// handle space (0x0400, 0x0402, ...), so that SelectObject and DeleteObject
// can tell what a handle holds. Stock objects take the first slots.
#pragma once
#include <cstdint>
#include <vector>

#include "gdi/region.h"
#include "platform/win.h"

namespace emu::gdi {

struct Pen {
    int style = PS_SOLID;
    int width = 1;
    COLORREF colour = 0;
};

struct Brush {
    bool hollow = false;
    COLORREF colour = 0;
};

// What SaveDC keeps and resetDCState restores.
struct DCState {
    HPEN pen = 0;
    HBRUSH brush = 0;
    HFONT font = 0;
    COLORREF textColour = RGB(0, 0, 0);
    COLORREF bkColour = RGB(255, 255, 255);
    int bkMode = OPAQUE;
    UINT align = TA_LEFT | TA_TOP;
    int rop2 = R2_COPYPEN;
    POINT pos{0, 0};
};

struct DC {
    POINT origin{0, 0};
    Region visible;   // screen pixels, inside the screen
    DCState state;
    std::vector<DCState> saved;
};

// A logical rectangle of the context on the screen.
inline RECT onScreen(const DC& dc, const RECT& r) {
    return RECT{
        static_cast<int16_t>(r.left + dc.origin.x), static_cast<int16_t>(r.top + dc.origin.y),
        static_cast<int16_t>(r.right + dc.origin.x), static_cast<int16_t>(r.bottom + dc.origin.y)};
}

DCState defaultDCState();
void resetObjects();

DC* dcOf(HDC hdc);             // null for a handle that is no display context
const Pen* penOf(HGDIOBJ h);   // null unless a pen
const Brush* brushOf(HGDIOBJ h);
bool isFont(HGDIOBJ h);

}   // namespace emu::gdi
