// The list box's state record and what its parts share: the requests
// (listbox.cpp), the mouse, keys and scrolling (listboxinput.cpp), painting and
// the describer (listboxpaint.cpp), the folder listing (listboxdir.cpp). The
// combo box keeps its rows in a list box and drives its drop-down list
// through the calls at the end.
#pragma once
#include <string>

#include "lbrows.h"
#include "platform/win.h"

namespace emu::controls {

struct ListBox {
    HWND hwnd = 0;
    DWORD style = 0;
    LbRows rows;
    int sel = -1;          // the selected row, -1 none
    int caret = 0;         // the row with the focus rectangle
    int top = 0;           // the first visible row
    int itemHeight = 16;
    int hExtent = 0;       // the horizontal extent in pixels
    int xOffset = 0;       // pixels scrolled to the left
    HFONT font = 0;
    bool focused = false;
    bool tracking = false;    // the left button is held over us (capture)
    // A combo box's drop-down list: notifications go to the combo, a press
    // takes no focus, the pointer is tracked until a row is chosen.
    HWND combo = 0;
    bool dropped = false;          // tracking as a dropped list
    bool comboButtonDown = false;
    // The scroll bars' ranges and positions as last set.
    int vMax = 0, hMax = 0;
    bool updatingBars = false;
    // Told not to redraw (WM_SETREDRAW FALSE), the list leaves its bars as
    // they are while rows come and go, and sets them once redrawing is on.
    bool barsStale = false;
};

ListBox* listBoxOf(HWND hwnd);
void lbNotify(ListBox& lb, int code);

// Geometry and scrolling
int lbVisibleRows(const ListBox& lb);   // whole rows the client shows, at least 1
int lbClientWidth(const ListBox& lb);
void lbUpdateBars(ListBox& lb);
void lbSetTop(ListBox& lb, int top);
void lbEnsureVisible(ListBox& lb, int index);
void lbScroll(ListBox& lb, bool vertical, WPARAM request, int thumb);
// Selection from the input: moves caret and selection, notifies on a change.
void lbSelectByInput(ListBox& lb, int index);
void lbSetSel(ListBox& lb, int index);   // no notification
void lbInvalidateRow(ListBox& lb, int index);

LRESULT lbMouse(ListBox& lb, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT lbKey(ListBox& lb, WPARAM vk);
LRESULT lbChar(ListBox& lb, WPARAM ch);
void lbPaint(ListBox& lb);
void lbMeasure(ListBox& lb);
int lbDir(ListBox& lb, UINT attrs, LPCSTR pattern);
std::string describeListBox(HWND hwnd);

// ---- For the combo box ---------------------------------------------------------------
// Notifications of a drop-down list to its combo box beyond LBN_*: the
// pointer chose a row (released over it), or the list was left (a press
// outside it).
constexpr int kLbnComboChoose = 0x7F01;
constexpr int kLbnComboCancel = 0x7F02;
void listBoxAttachCombo(HWND list, HWND combo);
// The pointer goes to the list until a row is chosen or the list is left;
// buttonDown: the press that opened it is still held.
void listBoxTrackDropped(HWND list, bool buttonDown);

}  // namespace emu::controls
