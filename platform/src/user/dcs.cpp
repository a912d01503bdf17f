// GetDC, GetWindowDC, ReleaseDC, BeginPaint and EndPaint over GDI's display
// contexts (gdi/dc.h): USER decides where a context's origin lies and which
// pixels it may touch, GDI clips to them.
#include <algorithm>

#include "caret.h"
#include "dcs.h"
#include "desktop.h"
#include "gdi/dc.h"
#include "windows.h"

namespace emu::user {
namespace {

// At most this many contexts wait for reuse; one given back when 16 are idle is deleted instead.
constexpr size_t kIdleKept = 16;

// Takes the context returned last, or makes one when none is idle, and records the loan so that
// giveBack can recognise it. The callers set its origin and clip afterwards.
HDC lend(HWND hwnd) {
    DcPool& p = dcPool();
    HDC dc;
    if (!p.idle.empty()) {
        dc = p.idle.back();
        p.idle.pop_back();
        gdi::resetDCState(dc);
    } else {
        dc = gdi::createDisplayDC();
        if (!dc) return 0;
    }
    p.lent.push_back(DcLoan{dc, hwnd});
    return dc;
}

// Only a context on loan is accepted. A second release of the same one finds no loan and answers
// false, so it can't enter the idle list twice and be lent to two users.
bool giveBack(HDC dc) {
    DcPool& p = dcPool();
    auto it = std::find_if(p.lent.begin(), p.lent.end(), [&](const DcLoan& l) { return l.dc == dc; });
    if (it == p.lent.end()) return false;
    p.lent.erase(it);
    if (p.idle.size() < kIdleKept) p.idle.push_back(dc);
    else gdi::deleteDisplayDC(dc);
    return true;
}

Region wholeScreen() {
    return Region(RECT{0, 0, static_cast<int16_t>(gdi::screenWidth()),
                       static_cast<int16_t>(gdi::screenHeight())});
}

// A private context is not entered as a loan and keeps its drawing state, but its origin and clip
// are still refreshed on each call, as the window may have moved or been covered.
HDC clientDC(Window* w) {
    HDC dc = w->ownDC ? w->ownDC : lend(w->hwnd);
    if (dc)
        gdi::setDCGeometry(dc, clientOrigin(w),
                           visibleRegion(w, true, w->style & WS_CLIPCHILDREN));
    return dc;
}

}  // namespace

DcPool& dcPool() {
    static auto* p = new DcPool;   // never destroyed: in use until the very end
    return *p;
}

void DcPool::reset() {
    for (HDC dc : idle) gdi::deleteDisplayDC(dc);
    // Contexts still on loan are deleted too, so handles that programs hold are dead after this.
    for (const DcLoan& l : lent) gdi::deleteDisplayDC(l.dc);
    if (desktop) gdi::deleteDisplayDC(desktop);
    *this = DcPool{};
}

HDC getFrameDC(HWND hwnd) {
    Window* w = win(hwnd);
    if (!w) return 0;
    HDC dc = lend(hwnd);
    if (!dc) return 0;
    Region vis = visibleRegion(w, false, false);
    // With the client area cut out of the clip, frame drawing can't spill over the window's
    // contents.
    vis.subtract(clientOnScreen(w));
    RECT r = windowOnScreen(w);
    gdi::setDCGeometry(dc, POINT{r.left, r.top}, vis);
    return dc;
}

void fillDesktop(const Region& area) {
    if (area.empty()) return;
    DcPool& p = dcPool();
    if (!p.desktop && !(p.desktop = gdi::createDisplayDC())) return;
    gdi::setDCGeometry(p.desktop, POINT{0, 0}, area);
    // One fill of the bounding rectangle is enough for an area of any shape, because the context
    // is clipped to the area itself.
    RECT b = area.bounds();
    FillRect(p.desktop, &b, static_cast<HBRUSH>(COLOR_BACKGROUND + 1));
}

void releaseWindowDCs(HWND hwnd) {
    // The handles are collected first because giveBack erases from lent, which would upset a loop
    // over it.
    std::vector<HDC> mine;
    for (const DcLoan& l : dcPool().lent)
        if (l.hwnd == hwnd) mine.push_back(l.dc);
    for (HDC dc : mine) giveBack(dc);
}

}  // namespace emu::user

using namespace emu::user;

HDC GetDC(HWND hwnd) {
    if (!deskUp()) return 0;
    if (hwnd == 0) {
        HDC dc = lend(0);
        if (dc) emu::gdi::setDCGeometry(dc, POINT{0, 0}, wholeScreen());
        return dc;
    }
    Window* w = win(hwnd);
    return w ? clientDC(w) : 0;
}

HDC GetWindowDC(HWND hwnd) {
    if (!deskUp()) return 0;
    if (hwnd == 0) return GetDC(0);
    Window* w = win(hwnd);
    if (!w) return 0;
    HDC dc = lend(hwnd);
    if (!dc) return 0;
    RECT r = windowOnScreen(w);
    emu::gdi::setDCGeometry(dc, POINT{r.left, r.top},
                            visibleRegion(w, false, w->style & WS_CLIPCHILDREN));
    return dc;
}

int ReleaseDC(HWND hwnd, HDC hdc) {
    if (!deskUp() || !hdc) return 0;
    if (Window* w = win(hwnd); w && w->ownDC == hdc) return 1;   // a private context stays
    return giveBack(hdc) ? 1 : 0;
}

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps) {
    Window* w = win(hwnd);
    if (!w || !ps) return 0;
    *ps = PAINTSTRUCT{};
    hideCaretWhilePainting(hwnd);
    if (w->frameDirty) {
        // Cleared before the send, so that a BeginPaint made while the frame is being drawn
        // doesn't ask for it again.
        w->frameDirty = false;
        SendMessage(hwnd, WM_NCPAINT, 1, 0);
        // The handler may have destroyed the window, so the pointer is looked up again before it
        // is used.
        if (!(w = win(hwnd))) return 0;
    }
    // The update state is copied and cleared before WM_ERASEBKGND is sent. Whatever is invalidated
    // from then on counts for the next paint instead of being lost.
    Region update = w->update;
    bool erase = w->erase;
    w->update.clear();
    w->erase = false;
    setNeedsPaint(w, false);
    HDC dc = clientDC(w);
    if (!dc) return 0;
    POINT o = clientOrigin(w);
    Region clip = update;
    // The update region is in client coordinates and the clip in screen coordinates. With the
    // client origin at (100, 50), an update of (0, 0)-(20, 10) becomes (100, 50)-(120, 60).
    clip.offset(o.x, o.y);
    clip.intersect(visibleRegion(w, true, w->style & WS_CLIPCHILDREN));
    emu::gdi::setDCGeometry(dc, o, clip);
    ps->hdc = dc;
    ps->rcPaint = update.bounds();
    ps->fErase = TRUE;
    if (erase && !update.empty()) ps->fErase = SendMessage(hwnd, WM_ERASEBKGND, dc, 0) ? FALSE : TRUE;
    else if (!erase) ps->fErase = FALSE;
    return dc;
}

void EndPaint(HWND hwnd, const PAINTSTRUCT* ps) {
    // The context is returned before the caret comes back, since the caret inverts what the
    // finished painting left on the screen.
    if (ps && ps->hdc) ReleaseDC(hwnd, ps->hdc);
    showCaretAfterPainting(hwnd);
}
