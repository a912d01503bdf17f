// A rule's destination as the program receives it: the engine's own output
// queue fed and drained as the hook and the returning messages do, and the
// notation the engine writes for codes.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "loadrecord.h"
#include "words.h"

namespace check {

// Each entry as the program takes it from its queue: the simulator's received
// message, its time left at 0.
struct Delivery {
    std::vector<sim::Message> entries;   // in the order the program gets them
    bool flooded = false;         // the flood guard cut some of it
};

Delivery deliver(const StoredRule& rule);

// The codes in the notation, UTF-8: the engine's forms (keySymStr), a key
// without a name by the character it types (vkCodeToSym).
std::string notation(const std::vector<keyCd>& codes);

// The words of an entry as the simulator shows received messages; a pause by
// its notation. typed: the character each key types unshifted.
std::string entryWord(const sim::Message& e, const std::array<char, 256>& typed);

}  // namespace check
