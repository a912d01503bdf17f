// What a program received, in words: key names as the notation writes them,
// characters and input-method strings in quotes, one line per moment.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace sim {

// One message a program took from its queue, with the virtual time it took it.
struct Message {
    unsigned message = 0;
    unsigned wParam = 0;
    uint32_t lParam = 0;
    std::string text;   // WM_IME_REPORT: the result string (code page 932)
    uint32_t time = 0;
};

// For each virtual key, the character it types unshifted on the layout in use
// (0 for none): the name of a key the notation names by its character.
using TypedChars = std::array<char, 256>;

// "↓Ctrl", "↑J", "'a'", "\"こんにちは\"", "(swallowed)" for a key message whose
// key the engine took away; the message number in hex for anything else.
std::string messageWord(const Message& m, const TypedChars& typed);

// The messages as lines of words, a new line whenever the time moves on and
// long lines wrapped. With times each line starts with its time in ms since
// the first message.
std::vector<std::string> receivedWords(const std::vector<Message>& messages,
                                       const TypedChars& typed, bool times);

}  // namespace sim
