/*
 * Changes the text and moves the caret by whole characters. An edit works out its byte range and
 * hands it to replace, which saves what undo needs, puts the caret behind the new bytes and fills
 * last for the repaint; undo alone swaps the bytes itself. Moves end in moveTo, which empties
 * last. Lines here are those between line breaks, not the rows a window wraps them into.
 */
#include "memotext.h"

#include "platform/win.h"

namespace memo {
namespace {

bool isLeadByte(unsigned char c) { return IsDBCSLeadByte(c) != 0; }

// Where the line holding pos starts, and where it ends (its "\n" or the end).
size_t lineStart(const std::string& t, size_t pos) {
    // The search starts one before pos, so a break at pos still belongs to this line: in "ab\ncd"
    // offset 2 gives 0 and offset 3 gives 3.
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
    // A second byte can have the value of a first byte, so a character's start shows only when
    // walking forward from a known boundary; a pos of 1 inside a two-byte character at 0 gives 0.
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

void TextModel::replace(size_t at, size_t count, const char* bytes, size_t n, bool typing) {
    // Typing on where the last typing ended grows that change, so that one
    // undo takes back the whole run.
    if (typing && count == 0 && undo_.valid && undo_.typing && at == undo_.at + undo_.added) {
        // With "a" typed at 5 and "b" at 6 the run is at 5 with 2 added; removed, caret and anchor
        // stay those from before the first character.
        undo_.added += n;
    } else {
        undo_.at = at;
        undo_.removed.assign(text, at, count);
        undo_.added = n;
        undo_.caret = caret;
        undo_.anchor = anchor;
        undo_.typing = typing;
        undo_.valid = true;
    }
    text.replace(at, count, bytes, n);
    caret = anchor = at + n;
    last = TextChange{at, count, n};
}

void TextModel::moveTo(size_t pos, bool extend) {
    caret = pos;
    if (!extend) anchor = pos;
    last = TextChange{};
}

void TextModel::typeByte(unsigned char c) {
    last = TextChange{};
    if (lead != 0) {
        const char pair[2] = {static_cast<char>(lead), static_cast<char>(c)};
        lead = 0;
        replace(selStart(), selEnd() - selStart(), pair, 2, true);
        return;
    }
    if (isLeadByte(c)) {
        lead = c;
        return;
    }
    const char one = static_cast<char>(c);
    replace(selStart(), selEnd() - selStart(), &one, 1, true);
}

void TextModel::insert(const std::string& s) {
    lead = 0;
    last = TextChange{};
    size_t whole = 0;
    while (whole < s.size()) {
        const size_t n = isLeadByte(static_cast<unsigned char>(s[whole])) ? 2 : 1;
        if (whole + n > s.size()) break;
        whole += n;
    }
    if (whole == 0) return;
    replace(selStart(), selEnd() - selStart(), s.data(), whole, false);
}

void TextModel::backspace() {
    lead = 0;
    last = TextChange{};
    if (hasSelection()) {
        replace(selStart(), selEnd() - selStart(), "", 0, false);
        return;
    }
    if (caret == 0) return;
    // The byte at caret - 1 ends the character before: after a two-byte one the walk stops two
    // back, after a line break it stops on the break.
    const size_t start = boundaryBefore(text, lineStart(text, caret - 1), caret - 1);
    replace(start, caret - start, "", 0, false);
}

void TextModel::del() {
    lead = 0;
    last = TextChange{};
    if (hasSelection()) {
        replace(selStart(), selEnd() - selStart(), "", 0, false);
        return;
    }
    if (caret < text.size()) replace(caret, charLen(text, caret), "", 0, false);
}

void TextModel::undo() {
    lead = 0;
    last = TextChange{};
    if (!undo_.valid) return;
    Undo back;
    back.at = undo_.at;
    // The opposite change is built before the text is touched: undoing "abc" typed over "x" at 5
    // sets last to 5, 3, 1, and back keeps "abc" for the next undo. Its typing stays false, so
    // later typing starts a new record.
    back.removed.assign(text, undo_.at, undo_.added);
    back.added = undo_.removed.size();
    back.caret = caret;
    back.anchor = anchor;
    back.valid = true;
    text.replace(undo_.at, undo_.added, undo_.removed);
    caret = undo_.caret;
    anchor = undo_.anchor;
    last = TextChange{back.at, back.removed.size(), back.added};
    undo_ = std::move(back);
}

void TextModel::left(bool extend) {
    moveTo(caret > 0 ? boundaryBefore(text, lineStart(text, caret - 1), caret - 1) : 0, extend);
}

void TextModel::right(bool extend) { moveTo(caret < text.size() ? caret + charLen(text, caret) : caret, extend); }

void TextModel::up(bool extend) {
    const size_t start = lineStart(text, caret);
    // The byte at start - 1 is the break that ends the line above. The column counts bytes from
    // the caret's present place, so passing a short line forgets a longer column.
    moveTo(start == 0 ? caret : atColumn(text, lineStart(text, start - 1), caret - start), extend);
}

void TextModel::down(bool extend) {
    const size_t start = lineStart(text, caret);
    const size_t end = lineEnd(text, caret);
    moveTo(end >= text.size() ? caret : atColumn(text, end + 1, caret - start), extend);
}

void TextModel::home(bool extend) { moveTo(lineStart(text, caret), extend); }
void TextModel::end(bool extend) { moveTo(lineEnd(text, caret), extend); }
void TextModel::textStart(bool extend) { moveTo(0, extend); }
void TextModel::textEnd(bool extend) { moveTo(text.size(), extend); }

int TextModel::line() const {
    int n = 1;
    for (size_t i = 0; i < caret; ++i)
        if (text[i] == '\n') ++n;
    return n;
}

int TextModel::column() const { return static_cast<int>(caret - lineStart(text, caret)) + 1; }

}  // namespace memo
