// The help viewer's files on arbitrary bytes: read and laid out at any width
// without a crash, every row within its line and never starting inside a
// double-byte character, every heading pointing at a heading line.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "help/helpfile.h"

namespace {

bool lead(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    int columns = data[0] % 90;
    std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    emu::help::HelpDoc doc = emu::help::parseHelp(bytes);
    if (doc.heading.size() != doc.lines.size()) std::abort();
    for (const auto& h : doc.headings)
        if (h.line >= doc.lines.size() || !doc.heading[h.line] || h.level < 1 || h.level > 3) std::abort();
    std::vector<emu::help::HelpRow> rows = emu::help::layoutHelp(doc, columns);
    size_t line = 0, at = 0;
    for (const auto& r : rows) {
        if (r.line >= doc.lines.size() || r.end > doc.lines[r.line].size() || r.start > r.end) std::abort();
        if (r.line != line) {
            if (r.line < line || at != doc.lines[line].size()) std::abort();   // a line shown whole
            line = r.line;
            at = 0;
        }
        if (r.start != at) std::abort();
        // The row starts on a character: walk the line from its start.
        for (size_t i = 0; i < r.start;) i += lead(static_cast<unsigned char>(doc.lines[r.line][i])) ? 2 : 1;
        at = r.end;
    }
    return 0;
}
