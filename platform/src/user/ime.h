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
    // The key-down the input method took last, which DispatchMessage then
    // keeps from its window, and the keys whose press it took: their release
    // is its own too.
    MSG taken{};
    bool hasTaken = false;
    std::array<bool, 256> takenDown{};

    void reset();   // frees the blocks it kept
};

ImeState& ime();

// Offers a key-down's character to the input method; true when it took it.
bool imeTakesKey(BYTE vk, int ch);
// A key-down as TranslateMessage meets it: true when the input method takes
// it for itself (a character it composes, the Enter, Backspace or Esc of a
// composition, and the Kanji key, which opens and closes it, while it is
// enabled); the window then never gets that key's down nor its up.
bool imeTakesKeyMessage(const MSG& m, int ch);
// DispatchMessage asks: a key message the input method took, not for the window.
bool imeKeepsFromWindow(const MSG& m);
void imeToggle();
bool imePostString(const char* s, size_t len);

}  // namespace emu::user
