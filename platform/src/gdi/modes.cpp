// A context's modes and colours, its current position, and saving them.
#include "gdi/dc.h"
#include "gdi/objects.h"

using namespace emu::gdi;

namespace {
// Reads and changes the state of the context behind a handle; a setter returns the earlier value,
// so that a caller can put it back. Plain fields go through swapField and field by member pointer.
// Positions travel as one DWORD, x in the low half and y in the high; the casts to uint16_t keep a
// negative x out of y's half, so (-1, 2) packs to 0x0002FFFF. SaveDC pushes a copy of the whole
// state and RestoreDC brings one back.
DWORD packPoint(POINT p) { return DWORD(uint16_t(p.x)) | DWORD(uint16_t(p.y)) << 16; }

// T is deduced from both the field and fail, so fail needs the field's exact type, hence UINT(0)
// for align; value has its own type and is cast.
template <typename T, typename V>
T swapField(HDC hdc, T DCState::*field, V value, T fail) {
    DC* dc = dcOf(hdc);
    if (!dc) return fail;
    T previous = dc->state.*field;
    dc->state.*field = static_cast<T>(value);
    return previous;
}
template <typename T>
T field(HDC hdc, T DCState::*f, T fail) {
    DC* dc = dcOf(hdc);
    return dc ? dc->state.*f : fail;
}
}   // namespace

COLORREF SetTextColor(HDC hdc, COLORREF c) {
    // With the top byte cleared, no colour set here can later be returned as CLR_INVALID.
    return swapField(hdc, &DCState::textColour, c & 0xFFFFFF, CLR_INVALID);
}
COLORREF GetTextColor(HDC hdc) { return field(hdc, &DCState::textColour, CLR_INVALID); }
COLORREF SetBkColor(HDC hdc, COLORREF c) {
    return swapField(hdc, &DCState::bkColour, c & 0xFFFFFF, CLR_INVALID);
}
COLORREF GetBkColor(HDC hdc) { return field(hdc, &DCState::bkColour, CLR_INVALID); }

int SetBkMode(HDC hdc, int mode) {
    // A refused mode leaves the state alone and gives the same 0 as a bad handle.
    if (mode != OPAQUE && mode != TRANSPARENT) return 0;
    return swapField(hdc, &DCState::bkMode, mode, 0);
}
int GetBkMode(HDC hdc) { return field(hdc, &DCState::bkMode, 0); }

UINT SetTextAlign(HDC hdc, UINT align) { return swapField(hdc, &DCState::align, align, UINT(0)); }
UINT GetTextAlign(HDC hdc) { return field(hdc, &DCState::align, UINT(0)); }

int SetROP2(HDC hdc, int mode) {
    if (mode < R2_BLACK || mode > R2_WHITE) return 0;
    return swapField(hdc, &DCState::rop2, mode, 0);
}
int GetROP2(HDC hdc) { return field(hdc, &DCState::rop2, 0); }

DWORD MoveTo(HDC hdc, int x, int y) {
    DC* dc = dcOf(hdc);
    if (!dc) return 0;
    DWORD previous = packPoint(dc->state.pos);
    dc->state.pos = POINT{static_cast<int16_t>(x), static_cast<int16_t>(y)};
    return previous;
}

DWORD GetCurrentPosition(HDC hdc) {
    DC* dc = dcOf(hdc);
    return dc ? packPoint(dc->state.pos) : 0;
}

int SaveDC(HDC hdc) {
    DC* dc = dcOf(hdc);
    if (!dc) return 0;
    dc->saved.push_back(dc->state);
    // The depth after the push is the level number RestoreDC takes, 1 for the first save.
    return static_cast<int>(dc->saved.size());
}

BOOL RestoreDC(HDC hdc, int saved) {
    DC* dc = dcOf(hdc);
    if (!dc) return FALSE;
    int levels = static_cast<int>(dc->saved.size());
    // Negative values count back from the newest: with three levels saved, -1 is level 3, -3 is
    // level 1, and -4 comes to 0, which is refused.
    int level = saved < 0 ? levels + 1 + saved : saved;
    if (level < 1 || level > levels) return FALSE;
    dc->state = dc->saved[level - 1];
    // The restored level goes too, with those above it: restoring 2 of 3 leaves one.
    dc->saved.resize(level - 1);
    return TRUE;
}

DWORD GetDCOrg(HDC hdc) {
    DC* dc = dcOf(hdc);
    return dc ? packPoint(dc->origin) : 0;
}

int GetDeviceCaps(HDC hdc, int index) {
    if (!dcOf(hdc)) return 0;
    int w = screenWidth(), h = screenHeight();
    switch (index) {
    case DRIVERVERSION: return 0x030A;
    case TECHNOLOGY: return DT_RASDISPLAY;
    // A width of 640 gives 162560 / 960 = 169.
    case HORZSIZE: return w * 254 / 960;   // millimetres at 96 pixels an inch
    case VERTSIZE: return h * 254 / 960;
    case HORZRES: return w;
    case VERTRES: return h;
    case BITSPIXEL: return 24;
    case PLANES: return 1;
    case NUMBRUSHES: return -1;
    case NUMPENS: return -1;
    case NUMFONTS: return 1;
    case NUMCOLORS: return -1;   // more than a palette holds
    case ASPECTX: return 36;
    case ASPECTY: return 36;
    // The diagonal of the two aspects above: 36 times the root of 2, rounded.
    case ASPECTXY: return 51;
    case LOGPIXELSX: return 96;
    case LOGPIXELSY: return 96;
    case SIZEPALETTE: return 0;
    case COLORRES: return 24;
    default: return 0;
    }
}
