#include "memo/memolayout.h"

#include <algorithm>

#include "platform/win.h"

namespace memo {
namespace {

// Walks the text from a row's first byte and hands each following row's
// first byte to next, which answers false to stop.
template <typename Next>
void walkRows(const std::string& text, size_t from, int width, Next next) {
    const size_t n = text.size();
    int x = 0;
    for (size_t p = from; p < n;) {
        if (text[p] == '\n') {
            ++p;
            x = 0;
            if (!next(p)) return;
            continue;
        }
        const size_t len = charBytesAt(text, p);
        const int w = charPixels(len);
        if (x > 0 && x + w > width) {
            x = 0;
            if (!next(p)) return;
        }
        x += w;
        p += len;
    }
}

}  // namespace

size_t charBytesAt(const std::string& text, size_t pos) {
    return IsDBCSLeadByte(static_cast<unsigned char>(text[pos])) && pos + 1 < text.size() ? 2 : 1;
}

void TextLayout::reflow(const std::string& text, int w) {
    width = w;
    rows.assign(1, 0);
    walkRows(text, 0, width, [&](size_t s) {
        rows.push_back(s);
        return true;
    });
}

RowSpan TextLayout::edited(const std::string& text, const TextChange& c) {
    // The last row starting before the edit: what comes before it is as it
    // was, but it may now hold more or fewer of the characters after it.
    const size_t k = c.at == 0 ? 0 : static_cast<size_t>(std::upper_bound(rows.begin(), rows.end(), c.at - 1) - rows.begin()) - 1;
    std::vector<size_t> fresh;
    size_t j = k + 1;   // the old rows, searched for the one the new ones meet
    bool met = false;
    walkRows(text, rows[k], width, [&](size_t s) {
        // Past the edit the text is the old one shifted: a row starting
        // where an old one did goes on as the old rows did.
        if (s >= c.at + c.added) {
            const size_t old = s - c.added + c.removed;
            while (j < rows.size() && rows[j] < old) ++j;
            if (j < rows.size() && rows[j] == old) {
                met = true;
                return false;
            }
        }
        fresh.push_back(s);
        return true;
    });
    RowSpan span;
    span.first = k;
    span.end = k + 1 + fresh.size();
    const size_t oldCount = rows.size();
    if (met) {
        span.toEnd = j != span.end;
        std::vector<size_t> tail(rows.begin() + static_cast<long>(j), rows.end());
        for (size_t& s : tail) s = s - c.removed + c.added;
        rows.resize(k + 1);
        rows.insert(rows.end(), fresh.begin(), fresh.end());
        rows.insert(rows.end(), tail.begin(), tail.end());
    } else {
        // Laid out to the text's end: rows below moved only if there are
        // now more or fewer of them.
        span.toEnd = span.end != oldCount;
        rows.resize(k + 1);
        rows.insert(rows.end(), fresh.begin(), fresh.end());
    }
    return span;
}

size_t TextLayout::rowOf(size_t pos) const {
    return static_cast<size_t>(std::upper_bound(rows.begin(), rows.end(), pos) - rows.begin()) - 1;
}

size_t TextLayout::rowEnd(const std::string& text, size_t row) const {
    const size_t next = row + 1 < rows.size() ? rows[row + 1] : text.size();
    // A row that a line break ends draws up to the break.
    return next > rows[row] && next <= text.size() && text[next - 1] == '\n' && row + 1 < rows.size() ? next - 1 : next;
}

int TextLayout::xIn(const std::string& text, size_t row, size_t pos) const {
    const size_t stop = std::min(pos, rowEnd(text, row));
    int x = 0;
    for (size_t p = rows[row]; p < stop;) {
        const size_t len = charBytesAt(text, p);
        x += charPixels(len);
        p += len;
    }
    return x;
}

}  // namespace memo
