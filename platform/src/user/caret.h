// The caret: one for the desktop, owned by one window, drawn by inverting
// its rectangle in the owner's client area (so drawing it twice takes it
// away). It does not blink: under the virtual clock a blink would make
// snapshots depend on the time.
#pragma once
#include "platform/win.h"

namespace emu::user {

struct CaretState {
    HWND owner = 0;
    int16_t width = 0, height = 0;
    POINT pos{0, 0};
    int hidden = 1;             // HideCaret levels; shown at 0
    bool drawn = false;         // its pixels are inverted on the screen now
    bool paintHidden = false;   // taken away while its owner paints
    HDC dc = 0;                 // the context it inverts with

    void reset();
};

CaretState& caret();

// BeginPaint takes the caret away and EndPaint brings it back, so that a
// window paints under it without leaving its inverted pixels behind.
void hideCaretWhilePainting(HWND hwnd);
void showCaretAfterPainting(HWND hwnd);
// The window moved or changed size: the pixels the caret inverted are gone.
void caretWindowMoved(HWND hwnd);
void caretWindowGone(HWND hwnd);

}  // namespace emu::user
