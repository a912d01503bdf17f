// Where MEMO's text lies in its window: the text cut into rows, a row ending
// at a line break or before a character that would pass the right edge. An
// edit lays out again only from the row it touched until the rows meet the
// old ones, so that a key costs what it changed and not the whole text.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "memo/memotext.h"

namespace memo {

constexpr int kRowHeight = 16;

// Rows of an edit, first to one past the last; `toEnd` when every row
// from first on may have moved (the text below shifted up or down).
struct RowSpan {
    size_t first = 0;
    size_t end = 0;
    bool toEnd = false;
};

struct TextLayout {
    std::vector<size_t> rows{0};   // the first byte of each row
    int width = 0;                 // the width laid out for, in pixels

    void reflow(const std::string& text, int width);
    RowSpan edited(const std::string& text, const TextChange& change);

    // The row showing pos: a position where a row starts belongs to it.
    size_t rowOf(size_t pos) const;
    // The bytes the row draws: from its first byte up to the next row or
    // its line break.
    size_t rowEnd(const std::string& text, size_t row) const;
    // The x in the row of pos (clipped to the row's drawn bytes).
    int xIn(const std::string& text, size_t row, size_t pos) const;
};

// The width the system font gives the character at pos, and its bytes.
size_t charBytesAt(const std::string& text, size_t pos);
inline int charPixels(size_t bytes) { return bytes > 1 ? 16 : 8; }

}  // namespace memo
