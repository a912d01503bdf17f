#include "memotext.h"

#include "platform/win.h"

namespace memo {
namespace {

bool isLeadByte(unsigned char c) { return IsDBCSLeadByte(c) != 0; }

// Where the line holding pos starts, and where it ends (its "\n" or the end).
size_t lineStart(const std::string& t, size_t pos) {
    size_t nl = pos == 0 ? std::string::npos : t.rfind('\n', pos - 1);
    return nl == std::string::npos ? 0 : nl + 1;
}
size_t lineEnd(const std::string& t, size_t pos) {
    size_t nl = t.find('\n', pos);
    return nl == std::string::npos ? t.size() : nl;
}

// The length of the character at pos.
size_t charLen(const std::string& t, size_t pos) {
    return isLeadByte(static_cast<unsigned char>(t[pos])) && pos + 1 < t.size() ? 2 : 1;
}

// The character boundary at or before pos, walking from a line's start.
size_t boundaryBefore(const std::string& t, size_t from, size_t pos) {
    size_t i = from;
    while (i < pos) {
        const size_t n = charLen(t, i);
        if (i + n > pos) break;
        i += n;
    }
    return i;
}

// The offset one column-for-column into the line starting at start.
size_t atColumn(const std::string& t, size_t start, size_t col) {
    const size_t end = lineEnd(t, start);
    return boundaryBefore(t, start, start + col < end ? start + col : end);
}

}  // namespace

void TextModel::typeByte(unsigned char c) {
    if (lead != 0) {
        const char pair[2] = {static_cast<char>(lead), static_cast<char>(c)};
        lead = 0;
        text.insert(caret, pair, 2);
        caret += 2;
        return;
    }
    if (isLeadByte(c)) {
        lead = c;
        return;
    }
    text.insert(caret, 1, static_cast<char>(c));
    ++caret;
}

void TextModel::insert(const std::string& s) {
    lead = 0;
    size_t whole = 0;
    while (whole < s.size()) {
        const size_t n = isLeadByte(static_cast<unsigned char>(s[whole])) ? 2 : 1;
        if (whole + n > s.size()) break;
        whole += n;
    }
    text.insert(caret, s, 0, whole);
    caret += whole;
}

void TextModel::backspace() {
    lead = 0;
    if (caret == 0) return;
    const size_t start = boundaryBefore(text, lineStart(text, caret - 1), caret - 1);
    text.erase(start, caret - start);
    caret = start;
}

void TextModel::del() {
    lead = 0;
    if (caret < text.size()) text.erase(caret, charLen(text, caret));
}

void TextModel::left() {
    if (caret > 0) caret = boundaryBefore(text, lineStart(text, caret - 1), caret - 1);
}

void TextModel::right() {
    if (caret < text.size()) caret += charLen(text, caret);
}

void TextModel::up() {
    const size_t start = lineStart(text, caret);
    if (start == 0) return;
    caret = atColumn(text, lineStart(text, start - 1), caret - start);
}

void TextModel::down() {
    const size_t start = lineStart(text, caret);
    const size_t end = lineEnd(text, caret);
    if (end >= text.size()) return;
    caret = atColumn(text, end + 1, caret - start);
}

void TextModel::home() { caret = lineStart(text, caret); }
void TextModel::end() { caret = lineEnd(text, caret); }

int TextModel::line() const {
    int n = 1;
    for (size_t i = 0; i < caret; ++i)
        if (text[i] == '\n') ++n;
    return n;
}

int TextModel::column() const { return static_cast<int>(caret - lineStart(text, caret)) + 1; }

}  // namespace memo
