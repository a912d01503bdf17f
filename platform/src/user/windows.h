// The window tree: the windows of the desktop, their z-order, and which of
// them has the focus, is active or holds the capture.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gdi/region.h"
#include "platform/win.h"
#include "windowlist.h"

namespace emu::user {

using gdi::Region;

constexpr int kMaxWindows = 2048;
constexpr HWND kFirstHwnd = 0x0100;   // hwnd = kFirstHwnd + 4 * slot

struct Task;

struct Window {
    HWND hwnd = 0;
    std::string className;
    std::string text;
    DWORD style = 0;
    HWND parent = 0;   // children only
    HWND owner = 0;    // top-level windows only
    WORD id = 0;
    HINSTANCE hInstance = 0;
    Task* task = nullptr;
    int16_t x = 0, y = 0, cx = 0, cy = 0;   // relative to the parent's client area (screen for top-level)
    int16_t rx = 0, ry = 0, rcx = 0, rcy = 0;   // placement to restore after minimize/maximize
    RECT client{};              // the client area in window coordinates (WM_NCCALCSIZE)
    POINT iconPos{-1, -1};      // where it lies while minimised (-1: not placed yet)
    bool restoreMaximized = false;   // minimised from the maximised state
    HMENU menu = 0;             // top-level windows: the menu bar
    UINT classStyle = 0;
    HICON classIcon = 0;
    HCURSOR classCursor = 0;
    HBRUSH classBackground = 0;
    HDC ownDC = 0;              // CS_OWNDC: the window's private context
    WNDPROC proc = nullptr;
    bool needsPaint = false;    // a WM_PAINT is due
    Region update;              // client coordinates
    bool erase = false;         // the update area's background is still to be erased
    bool frameDirty = false;    // the non-client area is to be drawn again
    bool captionActive = false; // WM_NCACTIVATE's last word: drawn in the active colours
    bool destroying = false;
    bool notifying = false;   // the CBT hooks are being told of its destruction
    uint32_t seq = 0;   // creation order
    std::vector<BYTE> extra;
    std::vector<HWND> children;   // z-order, front (newest) first
    void* data = nullptr;   // the class's own state, released with the window
    WNDDATARELEASE release = nullptr;
};

struct WindowTree {
    std::array<std::unique_ptr<Window>, kMaxWindows> windows;
    int nextSlot = 0;
    uint32_t windowSeq = 0;
    std::vector<HWND> topZ;   // top-level windows, front first
    HWND focus = 0, active = 0, capture = 0;
    bool clickActivating = false;   // the activation under way comes from a press
    int paintPending = 0;     // windows waiting for WM_PAINT

    void reset();   // every window freed without messages, its data released
};

WindowTree& tree();

Window* win(HWND h);        // null for a handle that is not a window
// Pre-order, front (newest) child first.
void collectTree(HWND h, std::vector<HWND>* out);
// The screen position of the window's top-left corner (frame included).
void screenOrigin(const Window* w, int* x, int* y);
RECT windowOnScreen(const Window* w);
RECT clientOnScreen(const Window* w);
POINT clientOrigin(const Window* w);
// Visible on the screen: it and every ancestor shown.
bool shownOnScreen(const Window* w);
void destroyTaskWindows(Task* t);

inline LPARAM packPoint(int a, int b) {
    return static_cast<LPARAM>(static_cast<uint32_t>(static_cast<uint16_t>(a)) |
                               (static_cast<uint32_t>(static_cast<uint16_t>(b)) << 16));
}

// ---- focus.cpp
// After the active window goes: its owner when it can be active, else the
// front visible top-level window.
void activateNext(HWND gone, HWND owner);
void dropFocusInside(HWND h);

// ---- invalidate.cpp
void setNeedsPaint(Window* w, bool on);
// Marks the window's client and frame, and all its descendants', for painting.
void invalidateTree(HWND h);
// A part of the screen was laid open: every window showing there paints it
// again, and the desktop's own background is filled at once.
void exposeScreen(const Region& area);
// Adds a part of the client (client coordinates) to the update area.
void addUpdate(Window* w, const Region& clientArea, bool erase);

// ---- visible.cpp
// The screen pixels of the window (whole, or only its client area) that no
// window above covers, inside its parents' clients; children taken out when
// clipChildren.
Region visibleRegion(const Window* w, bool clientOnly, bool clipChildren);
// Everything a window covers on the screen, its descendants included.
Region coveredRegion(const Window* w);

// ---- zorder.cpp
// Moves a window within its siblings (front when after is HWND_TOP, back for
// HWND_BOTTOM, else just behind after) and lays open what that uncovers.
void placeInZOrder(Window* w, HWND after);
// The one place windows move, size, show and hide; SetWindowPos's semantics.
// kSendSize: WM_SIZE even when the client's size stayed (a change of state).
constexpr UINT kSendSize = 0x8000;
bool setWindowPos(HWND hwnd, HWND after, int x, int y, int cx, int cy, UINT flags);
// The client area anew from WM_NCCALCSIZE.
void recalcClient(Window* w);

// ---- placement.cpp
// WM_GETMINMAXINFO's numbers before the window changes them.
MINMAXINFO defaultMinMax(const Window* w);

}  // namespace emu::user
