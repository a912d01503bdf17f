// Desktop-wide hooks: WH_GETMESSAGE and WH_CBT, 32 of them.
#pragma once
#include <array>
#include <cstdint>

#include "platform/win.h"

namespace emu::user {

constexpr int kMaxHooks = 32;

struct Task;

struct Hook {
    bool used = false;
    int type = 0;
    HOOKPROC proc = nullptr;
    HHOOK handle = 0;
    Task* task = nullptr;
};

struct HookTable {
    std::array<Hook, kMaxHooks> hooks{};
    uint32_t hookSeq = 0;

    void reset() { *this = HookTable{}; }
};

HookTable& hookTable();

// The newest hook of the type first; answers what it answers, 0 without hooks.
LRESULT callHooks(int type, int code, WPARAM wParam, LPARAM lParam);
void removeTaskHooks(Task* t);

}  // namespace emu::user
