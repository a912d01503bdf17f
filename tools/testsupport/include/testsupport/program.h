// The pieces of a small test program: its window class and its message loop.
#pragma once
#include "platform/driver.h"

namespace testsupport {

// A class of the program's own on a system-colour background.
inline void addClass(HINSTANCE hi, WNDPROC proc, const char* name, int background = COLOR_WINDOW) {
    WNDCLASS wc{};
    wc.lpfnWndProc = proc;
    wc.hInstance = hi;
    wc.hbrBackground = static_cast<HBRUSH>(background + 1);
    wc.lpszClassName = name;
    RegisterClass(&wc);
}

// The program's loop until WM_QUIT, a modeless dialog's keys (when one is
// open) through IsDialogMessage.
inline int messageLoop(HWND* modeless = nullptr) {
    MSG m;
    while (GetMessage(&m, 0, 0, 0)) {
        if (modeless && *modeless && IsDialogMessage(*modeless, &m)) continue;
        TranslateMessage(&m);
        DispatchMessage(&m);
    }
    return 0;
}

}  // namespace testsupport
