// SetCursor, GetCursor, ShowCursor, and the system's shapes USER sets over
// frames: the system's own cursors, loaded as any program loads them.
#include "cursor.h"

#include "desktop.h"
#include "gdi/image.h"

namespace emu::user {

CursorState& cursorState() {
    static auto* c = new CursorState;   // never destroyed: in use until the very end
    return *c;
}

// Instance 0 makes LoadCursor look in the system's module, where these numbers are mapped to the
// script's names. Repeated calls are cheap: the loader answers the same handle while its image is
// intact.
HCURSOR systemCursor(SystemCursor which) {
    LPCSTR name = IDC_ARROW;
    switch (which) {
    case SystemCursor::Arrow: name = IDC_ARROW; break;
    case SystemCursor::SizeWE: name = IDC_SIZEWE; break;
    case SystemCursor::SizeNS: name = IDC_SIZENS; break;
    case SystemCursor::SizeNWSE: name = IDC_SIZENWSE; break;
    case SystemCursor::SizeNESW: name = IDC_SIZENESW; break;
    case SystemCursor::SizeAll: name = IDC_SIZE; break;
    }
    return LoadCursor(0, name);
}

}  // namespace emu::user

using namespace emu::user;

// Answers the cursor set before, so that a caller can put it back; 0 means none was set or no
// desktop is up.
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
    // The count is not clamped: two hides from 0 give -2, and it takes two shows before the cursor
    // is drawn again.
    c.shown += show ? 1 : -1;
    return c.shown;
}

std::string emu::cursorName() {
    if (!deskUp()) return "";
    const emu::gdi::Image* im = emu::gdi::image(cursorState().current);
    return im ? im->name : "";
}

bool emu::cursorPicture(CursorPicture* picture) {
    // On every false return the caller's picture is left unwritten.
    if (!deskUp() || cursorState().shown < 0) return false;
    const emu::gdi::Image* im = emu::gdi::image(cursorState().current);
    // An empty image is refused.
    if (!im || im->width <= 0 || im->height <= 0) return false;
    *picture = CursorPicture{im->width, im->height, im->hotX, im->hotY, im->pixels.data()};
    return true;
}
