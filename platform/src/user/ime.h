// The desktop's one input method (WINNLS).
#pragma once
#include <array>
#include <cstddef>

#include "platform/win.h"

namespace emu::user {

constexpr int kCompositionSize = 256;
constexpr int kKeptCommits = 16;

struct ImeState {
    bool enabled = true;
    bool opened = false;
    char composition[kCompositionSize]{};
    int compositionLen = 0;
    std::array<HGLOBAL, kKeptCommits> commits{};
    int commitNext = 0;

    void reset();   // frees the blocks it kept
};

ImeState& ime();

// Offers a key-down's character to the input method; true when it took it.
bool imeTakesKey(BYTE vk, int ch);
void imeToggle();
bool imePostString(const char* s, size_t len);

}  // namespace emu::user
