// The focus from field to field, as the dialog manager's Tab does.
#include "win3/dlgs.h"

#include "platform/windlg.h"

void mvNxtItm(HWND container) {
    bool previous = GetKeyState(VK_SHIFT) < 0;
    HWND next = GetNextDlgTabItem(container, GetFocus(), previous ? TRUE : FALSE);
    if (next) SetFocus(next);
}
