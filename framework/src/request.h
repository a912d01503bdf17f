// A control's request as a call: the answer as an int, the error answer when
// the object has no window.
#pragma once
#include "platform/win.h"

namespace fw {
inline int request(HWND h, UINT msg, WPARAM wp = 0, LPARAM lp = 0, int none = -1) {
    return h ? static_cast<int>(SendMessage(h, msg, wp, lp)) : none;
}
inline LPARAM textArg(const char* s) { return reinterpret_cast<LPARAM>(s); }
}  // namespace fw
