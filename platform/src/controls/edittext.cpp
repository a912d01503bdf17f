// The edit's text model: characters, lines, selection and undo over code
// page 932 bytes.
#include "controls/edittext.h"

#include <algorithm>
#include <utility>

#include "platform/win.h"

namespace emu::controls {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }
// No trail byte is below 0x40, so the position after such a byte always
// lies between characters.
bool below40(char c) { return static_cast<unsigned char>(c) < 0x40; }

}  // namespace

int EditText::charLen(int pos) const {
    if (pos < 0 || pos >= size()) return 0;
    // pos must be a character boundary, since a trail byte can look like a lead byte. A lead byte
    // that ends the text counts as one byte, so no step runs past the end.
    if (IsDBCSLeadByte(static_cast<BYTE>(text[pos])) && pos + 1 < size()) return 2;
    return 1;
}

int EditText::lineStartBefore(int pos) const {
    // Walks back to just after the nearest byte below 0x40, a boundary that is certain without
    // reading from the top; this need not be a line's start. In "ab cd" from 5 it stops at 3,
    // after the blank.
    int i = pos - 1;
    while (i >= 0 && !below40(text[i]))
        --i;
    return i + 1;
}

int EditText::snap(int pos) const {
    // A byte seen alone cannot be told for lead or trail, so this walks forward from a certain
    // boundary. For the bytes 83 5C 41, snap(1) starts at 0, finds a two-byte character reaching
    // past 1, and answers 0.
    pos = std::clamp(pos, 0, size());
    int p = lineStartBefore(pos);
    while (p < pos) {
        int n = charLen(p);
        if (p + n > pos) break;
        p += n;
    }
    // A line break is one character: never stand between its two bytes.
    if (multiLine && p > 0 && p < size() && text[p - 1] == '\r' && text[p] == '\n') --p;
    return p;
}

int EditText::next(int pos) const {
    pos = snap(pos);
    if (pos >= size()) return size();
    if (multiLine && text.compare(pos, 2, "\r\n") == 0) return pos + 2;
    return pos + charLen(pos);
}

int EditText::prev(int pos) const {
    pos = snap(pos);
    if (pos <= 0) return 0;
    if (multiLine && pos >= 2 && text.compare(pos - 2, 2, "\r\n") == 0) return pos - 2;
    // One byte back may be the middle of a double-byte character; snap moves on to its start.
    return snap(pos - 1);
}

int EditText::wordRight(int pos) const {
    int p = snap(pos);
    if (p >= size()) return p;
    if (text[p] == '\r' || text[p] == '\n') return next(p);
    // A double-byte character is a word by itself; other characters run on to a blank, a line
    // break or a double-byte one. Blanks that follow belong to the step: from 0 in "ab  cd" it
    // goes to 4.
    if (charLen(p) == 2) {
        p = next(p);
    } else {
        while (p < size() && !isBlank(text[p]) && text[p] != '\r' && text[p] != '\n' && charLen(p) == 1)
            ++p;
    }
    while (p < size() && isBlank(text[p]))
        ++p;
    return p;
}

int EditText::wordLeft(int pos) const {
    int p = snap(pos);
    int start = p;
    // Looking at the single byte before p is enough here, as a blank is below 0x40 and so never a
    // trail byte.
    while (p > 0 && isBlank(text[p - 1]))
        --p;
    if (p > 0) {
        int q = prev(p);
        if (charLen(q) == 2) {
            p = q;
        } else {
            while (p > 0) {
                q = prev(p);
                char c = text[q];
                if (charLen(q) == 2 || isBlank(c) || c == '\r' || c == '\n') break;
                p = q;
            }
        }
    }
    // If nothing was passed, as right after a line break, one character back is taken so that the
    // caret still moves.
    return p == start ? prev(start) : p;
}

int EditText::width(int pos, int x) const {
    if (password) return narrow;
    if (text[pos] == '\t') {
        int stop = std::max(1, tabChars * narrow);
        // A tab fills up to the next stop, so its width depends on x: with stops every 64 pixels
        // it is 44 wide at 20, and a full 64 at 64.
        return stop - x % stop;
    }
    return charLen(pos) == 2 ? wide : narrow;
}

void EditText::relayout() {
    lines.clear();
    if (!multiLine) {
        lines.push_back(EditLine{0, size(), true});
        return;
    }
    int s = 0;
    // Adds at least one line, even for empty text, and a text ending in "\r\n" gets an empty last
    // line: "ab\r\n" gives 0-2 and 4-4.
    for (;;) {
        size_t found = text.find("\r\n", static_cast<size_t>(s));
        int e = found == std::string::npos ? size() : static_cast<int>(found);
        int ls = s;
        while (wrapWidth > 0) {
            // Lay characters from ls until one that is not blank passes the
            // width; break after the last blanks or around a double-byte
            // character before it, else before that character itself.
            int x = 0, lastBreak = -1, brk = -1;
            bool prevBlank = false, prevWide = false;
            for (int p = ls; p < e;) {
                int n = charLen(p);
                bool blank = isBlank(text[p]);
                bool wideChar = n == 2;
                if (p > ls && !blank && (prevBlank || wideChar || prevWide)) lastBreak = p;
                int w = width(p, x);
                // The test p > ls keeps at least one character on each line, so even a tiny width
                // makes progress. With a width of 40 and characters of 8, "abc defg" overflows at
                // 'e' and breaks at 4, before 'd'.
                if (!blank && p > ls && x + w > wrapWidth) {
                    brk = lastBreak > ls ? lastBreak : p;
                    break;
                }
                x += w;
                prevBlank = blank;
                prevWide = wideChar;
                p += n;
            }
            if (brk < 0) break;
            lines.push_back(EditLine{ls, brk, false});
            ls = brk;
        }
        lines.push_back(EditLine{ls, e, true});
        if (e >= size()) break;
        s = e + 2;
    }
}

int EditText::lineOf(int pos) const {
    // Finds the last line that starts at or before pos, so a position on a soft break belongs to
    // the following line.
    auto it = std::upper_bound(lines.begin(), lines.end(), pos,
                               [](int p, const EditLine& l) { return p < l.start; });
    return std::max(0, static_cast<int>(it - lines.begin()) - 1);
}

int EditText::xOf(int line, int pos) const {
    const EditLine& l = lines[static_cast<size_t>(line)];
    int x = 0;
    for (int p = l.start; p < std::min(pos, l.end); p += charLen(p))
        x += width(p, x);
    return x;
}

int EditText::posAt(int line, int x) const {
    const EditLine& l = lines[static_cast<size_t>(line)];
    int cur = 0;
    for (int p = l.start; p < l.end; p += charLen(p)) {
        int w = width(p, cur);
        // The middle of a character decides: at a width of 8, x up to 3 gives the boundary before
        // it, from 4 the one after.
        if (x < cur + (w + 1) / 2) return p;
        cur += w;
    }
    return l.end;
}

void EditText::setSel(int anchorPos, int caretPos) {
    anchor = snap(anchorPos);
    caret = snap(caretPos);
    typingRun = false;
}

void EditText::replaceSel(const std::string& with, bool typing) {
    // Only the first character of a typing run saves the old state, so one undo takes back the
    // whole run.
    if (!(typing && typingRun)) {
        undoText = text;
        undoAnchor = anchor;
        undoCaret = caret;
        canUndo = true;
    }
    int s = selStart();
    text.replace(static_cast<size_t>(s), static_cast<size_t>(selEnd() - s), with);
    anchor = caret = s + static_cast<int>(with.size());
    typingRun = typing;
    relayout();
}

void EditText::setText(const std::string& t) {
    text = t;
    anchor = caret = 0;
    emptyUndo();
    relayout();
}

void EditText::undo() {
    if (!canUndo) return;
    // Text and selection trade places with the saved ones, so a second undo brings the change
    // back.
    std::swap(text, undoText);
    int a = anchor, c = caret;
    anchor = std::min(undoAnchor, size());
    caret = std::min(undoCaret, size());
    undoAnchor = a;
    undoCaret = c;
    typingRun = false;
    relayout();
    anchor = snap(anchor);
    caret = snap(caret);
}

}  // namespace emu::controls
