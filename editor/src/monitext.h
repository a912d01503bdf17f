// The monitor view's text: a report cut into the pieces appended to the
// monitor edit, and how much older text goes before a piece.
#pragma once
#include <string>
#include <vector>

constexpr size_t MONITER_CHUNK = 1014;    // bytes of a report taken per piece
constexpr long MONITER_KEEP = 1750;       // characters the edit is kept below

// The report's pieces, each "\n" written as "\r\n"; with crlf the last piece
// ends with a line break. An empty report with crlf is one line break.
std::vector<std::string> moniterChunks(const char* text, bool crlf);

// Characters to delete from the start of the edit before a piece of n bytes
// is appended, when its last line begins at lastLine.
inline long moniterDropCount(long lastLine, size_t n) {
    return lastLine + static_cast<long>(n) > MONITER_KEEP ? lastLine / 2 : 0;
}
