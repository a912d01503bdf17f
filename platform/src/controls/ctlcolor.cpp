// WM_CTLCOLOR as Windows 3.1 sent it: the control's context in wParam, the
// control and the kind in lParam; the parent's answer is the brush.
#include "controls/ctlcolor.h"

namespace emu::controls {

HBRUSH controlBrush(HWND hwnd, HDC dc, uint16_t kind) {
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(dc, GetSysColor(COLOR_WINDOW));
    HWND parent = GetParent(hwnd);
    HBRUSH b = 0;
    if (parent) b = static_cast<HBRUSH>(SendMessage(parent, WM_CTLCOLOR, dc, MAKELPARAM(hwnd, kind)));
    return b ? b : sysBrush(COLOR_WINDOW);
}

}  // namespace emu::controls
