// What the editor's fields tell the window that holds them: the commands of
// Tab and Enter, and the message a field answers with its own Enter
// notification. Shared by the combo box here and the controls built on it.
#pragma once
#include "platform/win.h"
#include "platform/winctl.h"

constexpr UINT CM_CTRLITMTAB = 2904;      // Tab typed in a field
constexpr UINT CM_CTRLITMRETURN = 2905;   // Enter typed in a field
constexpr UINT WM_ENTERKEY = WM_USER + 1000;

namespace win3 {

// A command to the field's parent: wParam the code, lParam 0.
inline void sendCommand(HWND field, UINT code) {
    if (HWND parent = GetParent(field)) SendMessage(parent, WM_COMMAND, code, 0);
}

// A notification on behalf of a control to the control's parent: wParam
// its id, lParam its handle and the code.
inline void sendNotify(HWND control, UINT code) {
    if (HWND parent = GetParent(control))
        SendMessage(parent, WM_COMMAND, static_cast<WPARAM>(GetWindowWord(control, GWW_ID)),
                    MAKELPARAM(control, code));
}

}  // namespace win3
