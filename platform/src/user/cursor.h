// The pointer's shape: the cursor set last (SetCursor), the display count
// (ShowCursor), and the system's own shapes USER sets over frames.
#pragma once
#include "platform/win.h"

namespace emu::user {

struct CursorState {
    HCURSOR current = 0;
    int shown = 0;   // ShowCursor's count; drawn while >= 0

    void reset() { *this = CursorState{}; }
};

CursorState& cursorState();

enum class SystemCursor { Arrow, SizeWE, SizeNS, SizeNWSE, SizeNESW, SizeAll };
HCURSOR systemCursor(SystemCursor which);

}  // namespace emu::user
