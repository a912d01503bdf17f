// WM_CTLCOLOR as Windows 3.1 sent it (the control's context in wParam, the
// control and the kind in lParam; the parent's answer is the brush), and the
// two ways a control paints.
#include "controls/ctlpaint.h"

namespace emu::controls {

HBRUSH controlBrush(HWND hwnd, HDC dc, uint16_t kind) {
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(dc, GetSysColor(COLOR_WINDOW));
    HWND parent = GetParent(hwnd);
    HBRUSH b = 0;
    if (parent) b = static_cast<HBRUSH>(SendMessage(parent, WM_CTLCOLOR, dc, MAKELPARAM(hwnd, kind)));
    return b ? b : sysBrush(COLOR_WINDOW);
}

std::string windowText(HWND hwnd) {
    std::string s(static_cast<size_t>(GetWindowTextLength(hwnd)) + 1, '\0');
    s.resize(static_cast<size_t>(GetWindowText(hwnd, s.data(), static_cast<int>(s.size()))));
    return s;
}

LRESULT paintMessage(HWND hwnd, PaintFn paint) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    if (dc) paint(hwnd, dc);
    EndPaint(hwnd, &ps);
    return 0;
}

void paintNow(HWND hwnd, PaintFn paint) {
    if (!IsWindowVisible(hwnd)) return;
    HDC dc = GetDC(hwnd);
    if (!dc) return;
    paint(hwnd, dc);
    ReleaseDC(hwnd, dc);
}

}  // namespace emu::controls
