// What USER needs of GDI to hand out display contexts: a context knows only
// where its logical origin lies on the screen and which screen pixels it may
// touch. USER works both out from the window tree and sets them here.
#pragma once
#include <cstdint>

#include "gdi/region.h"
#include "platform/win.h"

namespace emu::gdi {

// At boot: the screen (filled with the desktop colour), the stock objects made
// anew, every context and object of the previous desktop gone.
void resetGdi(int screenWidth, int screenHeight);

int screenWidth();
int screenHeight();
// Row-major, screenWidth() * screenHeight() pixels, 0x00RRGGBB.
const uint32_t* screenPixels();

// A context with the defaults: BLACK_PEN, WHITE_BRUSH, SYSTEM_FONT, black text
// on a white opaque background, R2_COPYPEN, TA_LEFT | TA_TOP, position 0,0.
HDC createDisplayDC();
// origin: the screen point of logical 0,0; visible: the screen pixels drawing
// may touch (everything else is clipped away).
void setDCGeometry(HDC hdc, POINT origin, const Region& visible);
// Back to the defaults (a common context handed out again); a private one
// (CS_OWNDC) is never reset, so it keeps its selections and modes.
void resetDCState(HDC hdc);
void deleteDisplayDC(HDC hdc);
bool isDisplayDC(HDC hdc);

// Pens, brushes and contexts alive other than the stock objects, for leak checks.
int liveObjectCount();

}  // namespace emu::gdi
