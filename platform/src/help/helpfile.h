// The help viewer's files: a plain code page 932 text whose lines starting
// with one to three '#' and a blank are headings (the contents), every other
// line being text shown as it is. Read and laid out apart from any window.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace emu::help {

struct HelpHeading {
    int level;            // 1 to 3, the number of '#'
    std::string title;    // code page 932, blanks trimmed
    size_t line;          // its line in HelpDoc::lines
};

struct HelpDoc {
    std::vector<std::string> lines;   // as shown: line ends cut, tabs expanded, headings without their '#'
    std::vector<bool> heading;        // per line
    std::vector<HelpHeading> headings;
};

// The most of a help file the viewer reads; the rest is not shown.
constexpr size_t kMaxHelpBytes = 1 << 20;

// Reads the bytes of a help file. A line ends at "\r\n", "\n" or "\r"; tabs
// stop every 8 columns (a double-byte character is 2 columns wide); other
// control characters show as blanks, and so does a lead byte whose next byte
// is no trail byte; a lead byte without its trail byte at a line's end is
// dropped.
HelpDoc parseHelp(const std::string& bytes);

// One row on the screen: the part [start, end) of a line.
struct HelpRow {
    size_t line;
    size_t start, end;
};
// The lines broken into rows of at most columns columns (at least 1): after
// the last blank that fits, else where the next character would not fit;
// never inside a double-byte character. An empty line is one empty row.
std::vector<HelpRow> layoutHelp(const HelpDoc& doc, int columns);
// The first row of a line (rows.size() when past the end).
size_t rowOfLine(const std::vector<HelpRow>& rows, size_t line);

}  // namespace emu::help
