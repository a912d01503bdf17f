// The desktop's clipboard: who holds it open, who owns its data, and the
// data itself, one global block per format.
#pragma once
#include <array>

#include "platform/win.h"

namespace emu::user {

struct ClipboardState {
    static constexpr int kFormats = 4;
    struct Entry {
        UINT format = 0;
        HGLOBAL block = 0;
    };
    bool open = false;
    HWND opener = 0;   // the window that opened it (0: a program without one)
    HWND owner = 0;    // the window that emptied it last
    std::array<Entry, kFormats> data{};

    // Frees the blocks it owns; the kernel must still be up.
    void reset();
};

ClipboardState& clipboard();

}  // namespace emu::user
