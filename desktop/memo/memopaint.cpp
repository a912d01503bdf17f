/*
 * Draws the rows an update touches and turns a change of the text or selection into rectangles for
 * the next paint. Painting, caret placing and change handling work on one shared layout, and cut
 * it again first when the window's width differs from its own. textChanged takes the edit out of
 * edit.last, has the layout mend its rows and only then asks it for positions; the drawing itself
 * comes later, when the window is painted.
 */
#include "memo/memopaint.h"

#include <algorithm>

namespace memo {
namespace {

int widthOf(HWND hwnd) {
    RECT r;
    GetClientRect(hwnd, &r);
    return r.right;
}

// Lays the text out again when the window's width changed.
void fit(HWND hwnd, TextModel& edit, TextLayout& layout) {
    const int w = widthOf(hwnd);
    if (w != layout.width) layout.reflow(edit.text, w);
}

// The rectangles get 16-bit coordinates: row 2047 starts at 32752, but row 2048 would start at
// 32768 and wrap to a negative top, so it stops at 32767.
int16_t rowTop(size_t row) { return static_cast<int16_t>(std::min<size_t>(row * kRowHeight, 0x7FFF)); }

// With first 2 and end 4 the head covers y 32 to 48 from fromX on, and a second rectangle 48 to 64
// at full width. With toEnd, end is ignored and the second one runs to the window's bottom, which
// also wipes rows the text no longer has.
void invalidateRows(HWND hwnd, size_t first, size_t end, bool toEnd, int fromX) {
    RECT c;
    GetClientRect(hwnd, &c);
    if (rowTop(first) >= c.bottom) return;
    RECT head{static_cast<int16_t>(fromX), rowTop(first), c.right, rowTop(first + 1)};
    InvalidateRect(hwnd, &head, TRUE);
    if (!toEnd && end <= first + 1) return;
    RECT below{0, rowTop(first + 1), c.right, toEnd ? c.bottom : rowTop(end)};
    if (below.top < below.bottom) InvalidateRect(hwnd, &below, TRUE);
}

// The run of bytes [from, to) at x on the row at y, highlighted or not.
int drawRun(HDC dc, const std::string& t, size_t from, size_t to, int x, int y, bool selected) {
    if (from >= to) return x;
    if (selected) {
        SetBkMode(dc, OPAQUE);
        SetBkColor(dc, GetSysColor(COLOR_HIGHLIGHT));
        SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    }
    TextOut(dc, x, y, t.data() + from, static_cast<int>(to - from));
    if (selected) {
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    }
    for (size_t p = from; p < to;) {
        const size_t len = charBytesAt(t, p);
        x += charPixels(len);
        p += len;
    }
    return x;
}

}  // namespace

void paintText(HWND hwnd, TextModel& edit, TextLayout& layout) {
    fit(hwnd, edit, layout);
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    const std::string& t = edit.text;
    const size_t lo = edit.selStart(), hi = edit.selEnd();
    // An update from y 20 to 40 gives first 1 and last 3, so rows 1 and 2: the top rounds down and
    // the bottom up.
    const size_t first = static_cast<size_t>(std::max<int>(ps.rcPaint.top, 0)) / kRowHeight;
    const size_t last = (static_cast<size_t>(std::max<int>(ps.rcPaint.bottom, 0)) + kRowHeight - 1) / kRowHeight;
    for (size_t row = first; row < last && row < layout.rows.size(); ++row) {
        const size_t a = layout.rows[row], b = layout.rowEnd(t, row);
        const int y = static_cast<int>(row) * kRowHeight;
        // For a row of bytes 10 to 20 and a selection of 5 to 14, m1 is 10 and m2 is 14; a row
        // outside the selection gets an empty middle run.
        const size_t m1 = std::clamp(lo, a, b), m2 = std::clamp(hi, a, b);
        int x = drawRun(dc, t, a, m1, 0, y, false);
        x = drawRun(dc, t, m1, m2, x, y, true);
        drawRun(dc, t, m2, b, x, y, false);
    }
    EndPaint(hwnd, &ps);
}

void placeCaret(HWND hwnd, TextModel& edit, TextLayout& layout) {
    fit(hwnd, edit, layout);
    const size_t row = layout.rowOf(edit.caret);
    const int x = layout.xIn(edit.text, row, edit.caret);
    SetCaretPos(x, static_cast<int>(row) * kRowHeight);
}

void textChanged(HWND hwnd, TextModel& edit, TextLayout& layout, size_t oldSelStart, size_t oldSelEnd) {
    const int w = widthOf(hwnd);
    // Taken and cleared at once, since applying one edit to the rows twice would shift them twice.
    const TextChange c = edit.last;
    edit.last = TextChange{};
    if (w != layout.width) {
        textReplaced(hwnd, edit, layout);
        return;
    }
    if (c.any()) {
        const RowSpan span = layout.edited(edit.text, c);
        invalidateRows(hwnd, span.first, span.end, span.toEnd, layout.xIn(edit.text, span.first, c.at));
    }
    // The highlight leaves the old selection and takes the new one. Beside
    // an edit (typing over a selection, an undo) everything from the first
    // of them on is drawn again; positions before the edit are as they were.
    const size_t lo = edit.selStart(), hi = edit.selEnd(), n = edit.text.size();
    const bool shown = oldSelStart != oldSelEnd || lo != hi;
    if (shown && c.any()) {
        // The old selection may reach past a text that is now shorter, hence the min with n below.
        const size_t a = std::min({oldSelStart, lo, c.at});
        invalidateRows(hwnd, layout.rowOf(std::min(a, n)), 0, true, 0);
    } else if (shown && (oldSelStart != lo || oldSelEnd != hi)) {
        const size_t a = std::min(oldSelStart, lo), b = std::max(oldSelEnd, hi);
        invalidateRows(hwnd, layout.rowOf(std::min(a, n)), layout.rowOf(std::min(b, n)) + 1, false, 0);
    }
    placeCaret(hwnd, edit, layout);
}

void textReplaced(HWND hwnd, TextModel& edit, TextLayout& layout) {
    edit.last = TextChange{};
    layout.reflow(edit.text, widthOf(hwnd));
    InvalidateRect(hwnd, nullptr, TRUE);
    placeCaret(hwnd, edit, layout);
}

}  // namespace memo
