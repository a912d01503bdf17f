// Reading a stream whole, but never more than a bound: a device or a pipe
// that never ends is refused instead of filling the memory.
#pragma once
#include <cstddef>
#include <istream>
#include <string>

namespace sim {

constexpr size_t kScriptMax = 16u << 20;       // a script, from a file or standard input
constexpr size_t kDefinitionMax = 8u << 20;    // a definition file

// Appends what in holds to *text; false as soon as that passes max bytes.
inline bool readBounded(std::istream& in, std::string* text, size_t max) {
    char buf[65536];
    while (in.read(buf, sizeof buf) || in.gcount() > 0) {
        text->append(buf, static_cast<size_t>(in.gcount()));
        if (text->size() > max) return false;
    }
    return true;
}

}  // namespace sim
