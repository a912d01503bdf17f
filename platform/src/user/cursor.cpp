// SetCursor, GetCursor, ShowCursor, and the system's shapes. The shapes are
// pictures (gdi/image.h) with their IDC_ names, made when first wanted; a
// program's own cursors are whatever handles it sets.
#include "cursor.h"

#include "desktop.h"
#include "gdi/image.h"

namespace emu::user {
namespace {

// An outline of the shape's idea, 16 x 16, with its hot spot; the pointer is
// drawn only on snapshots that ask for it.
gdi::Image picture(SystemCursor which) {
    gdi::Image im;
    im.width = 16;
    im.height = 16;
    im.pixels.assign(256, 0);
    auto dot = [&](int x, int y) {
        if (x >= 0 && y >= 0 && x < 16 && y < 16) im.pixels[static_cast<size_t>(y * 16 + x)] = 0xFF000000;
    };
    im.hotX = im.hotY = 7;
    switch (which) {
    case SystemCursor::Arrow:
        im.name = "IDC_ARROW";
        im.hotX = im.hotY = 0;
        for (int y = 0; y < 12; ++y) {
            dot(0, y);
            dot(y, y);
        }
        for (int x = 0; x < 12; ++x) dot(x, 11);
        break;
    case SystemCursor::SizeWE:
        im.name = "IDC_SIZEWE";
        for (int x = 1; x < 15; ++x) dot(x, 7);
        break;
    case SystemCursor::SizeNS:
        im.name = "IDC_SIZENS";
        for (int y = 1; y < 15; ++y) dot(7, y);
        break;
    case SystemCursor::SizeNWSE:
        im.name = "IDC_SIZENWSE";
        for (int i = 1; i < 15; ++i) dot(i, i);
        break;
    case SystemCursor::SizeNESW:
        im.name = "IDC_SIZENESW";
        for (int i = 1; i < 15; ++i) dot(15 - i, i);
        break;
    case SystemCursor::SizeAll:
        im.name = "IDC_SIZE";
        for (int i = 1; i < 15; ++i) {
            dot(i, 7);
            dot(7, i);
        }
        break;
    }
    return im;
}

}  // namespace

CursorState& cursorState() {
    static auto* c = new CursorState;   // never destroyed: in use until the very end
    return *c;
}

HCURSOR systemCursor(SystemCursor which) {
    CursorState& c = cursorState();
    HCURSOR* slot = nullptr;
    switch (which) {
    case SystemCursor::Arrow: slot = &c.arrow; break;
    case SystemCursor::SizeWE: slot = &c.sizeWE; break;
    case SystemCursor::SizeNS: slot = &c.sizeNS; break;
    case SystemCursor::SizeNWSE: slot = &c.sizeNWSE; break;
    case SystemCursor::SizeNESW: slot = &c.sizeNESW; break;
    case SystemCursor::SizeAll: slot = &c.sizeAll; break;
    }
    if (!*slot || !gdi::image(*slot)) *slot = gdi::createImage(picture(which));
    return *slot;
}

}  // namespace emu::user

using namespace emu::user;

HCURSOR SetCursor(HCURSOR cursor) {
    if (!deskUp()) return 0;
    CursorState& c = cursorState();
    HCURSOR old = c.current;
    c.current = cursor;
    return old;
}

HCURSOR GetCursor() { return deskUp() ? cursorState().current : 0; }

int ShowCursor(BOOL show) {
    if (!deskUp()) return 0;
    CursorState& c = cursorState();
    c.shown += show ? 1 : -1;
    return c.shown;
}
