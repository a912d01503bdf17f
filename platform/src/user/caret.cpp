// The caret's calls and its drawing.
#include "caret.h"

#include "desktop.h"
#include "gdi/dc.h"
#include "windows.h"

namespace emu::user {
namespace {

// Toggles the caret's pixels and flips drawn with them, so a second call with the same position,
// size and owner restores the screen. When the owner is gone or no context can be made, it returns
// with drawn unchanged.
void invert() {
    CaretState& c = caret();
    Window* w = win(c.owner);
    if (!w) return;
    if (!c.dc && !(c.dc = gdi::createDisplayDC())) return;
    // Origin and clip are set anew each time, because the owner may have moved or been covered
    // since the last inversion.
    gdi::setDCGeometry(c.dc, clientOrigin(w), visibleRegion(w, true, w->style & WS_CLIPCHILDREN));
    RECT r{c.pos.x, c.pos.y, static_cast<int16_t>(c.pos.x + c.width),
           static_cast<int16_t>(c.pos.y + c.height)};
    InvertRect(c.dc, &r);
    c.drawn = !c.drawn;
}

// Call this before changing pos, width, height or owner: invert works from the current fields, so
// a later call would invert the wrong rectangle and leave the old one behind.
void takeAway() {
    if (caret().drawn) invert();
}

// The test of drawn matters as much as the others: inverting a caret that is already on the screen
// would erase it.
void bringBack() {
    CaretState& c = caret();
    if (c.owner && c.hidden == 0 && !c.paintHidden && !c.drawn) invert();
}

}  // namespace

CaretState& caret() {
    static auto* c = new CaretState;   // never destroyed: in use until the very end
    return *c;
}

void CaretState::reset() {
    if (dc) gdi::deleteDisplayDC(dc);
    *this = CaretState{};
}

void hideCaretWhilePainting(HWND hwnd) {
    CaretState& c = caret();
    if (c.owner != hwnd || c.paintHidden) return;
    takeAway();
    c.paintHidden = true;
}

void showCaretAfterPainting(HWND hwnd) {
    CaretState& c = caret();
    if (c.owner != hwnd || !c.paintHidden) return;
    c.paintHidden = false;
    bringBack();
}

// Only the flag is cleared. Inverting here would leave a mark, since there are no old pixels to
// restore.
void caretWindowMoved(HWND hwnd) {
    CaretState& c = caret();
    if (c.owner && (c.owner == hwnd || isDescendant(hwnd, c.owner))) c.drawn = false;
}

void caretWindowGone(HWND hwnd) {
    CaretState& c = caret();
    if (c.owner != hwnd) return;
    c.owner = 0;
    c.drawn = false;
    c.hidden = 1;
}

}  // namespace emu::user

using namespace emu::user;

void CreateCaret(HWND hwnd, HBITMAP, int width, int height) {
    if (!win(hwnd)) return;
    // The old caret goes first, while its own position and size are still in the state.
    DestroyCaret();
    CaretState& c = caret();
    c.owner = hwnd;
    c.width = static_cast<int16_t>(width > 0 ? width : GetSystemMetrics(SM_CXBORDER));
    c.height = static_cast<int16_t>(height > 0 ? height : GetSystemMetrics(SM_CYBORDER));
    c.pos = POINT{0, 0};
    c.hidden = 1;   // a new caret starts hidden
    c.drawn = false;
    c.paintHidden = false;
}

void DestroyCaret() {
    CaretState& c = caret();
    if (!c.owner) return;
    takeAway();
    c.owner = 0;
    c.hidden = 1;
    c.paintHidden = false;
}

void HideCaret(HWND hwnd) {
    CaretState& c = caret();
    if (!c.owner || (hwnd && hwnd != c.owner)) return;
    if (c.hidden == 0) takeAway();
    // Levels add up: after two HideCaret calls on a shown caret hidden is 2, and only the second
    // ShowCaret draws it.
    ++c.hidden;
}

void ShowCaret(HWND hwnd) {
    CaretState& c = caret();
    if (!c.owner || (hwnd && hwnd != c.owner) || c.hidden == 0) return;
    if (--c.hidden == 0) bringBack();
}

void SetCaretPos(int x, int y) {
    CaretState& c = caret();
    if (!c.owner) return;
    takeAway();
    c.pos = POINT{static_cast<int16_t>(x), static_cast<int16_t>(y)};
    bringBack();
}

void GetCaretPos(POINT* pt) {
    if (pt) *pt = caret().pos;
}
