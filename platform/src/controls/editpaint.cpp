// How an edit looks: its text in its font on the colours its parent chooses
// (WM_CTLCOLOR), the selection in the highlight colours while it has the
// focus (always with ES_NOHIDESEL), grey text when disabled; where its caret
// stands; and how far its view is scrolled.
#include <algorithm>
#include <string>

#include "controls/ctlpaint.h"
#include "controls/edit.h"

namespace emu::controls {

void measureFont(Edit& e) {
    HDC hdc = GetDC(e.hwnd);
    if (!hdc) return;
    HGDIOBJ old = SelectObject(hdc, e.font ? e.font : GetStockObject(SYSTEM_FONT));
    TEXTMETRIC tm{};
    GetTextMetrics(hdc, &tm);
    e.lineHeight = std::max<int>(1, tm.tmHeight + tm.tmExternalLeading);
    e.model.narrow = std::max<int>(1, LOWORD(GetTextExtent(hdc, "0", 1)));
    e.model.wide = std::max<int>(1, LOWORD(GetTextExtent(hdc, "\x82\xa0", 2)));
    if (old) SelectObject(hdc, old);
    ReleaseDC(e.hwnd, hdc);
}

void computeFormatRect(Edit& e) {
    RECT c;
    GetClientRect(e.hwnd, &c);
    e.format = c;
    // A pixel at each side keeps the caret visible at both ends of a line; a
    // pixel on top when there is room.
    if (c.right - c.left > 2) {
        ++e.format.left;
        --e.format.right;
    }
    if (c.bottom - c.top >= e.lineHeight + 2) ++e.format.top;
    e.model.wrapWidth = e.wraps() ? std::max(1, e.formatWidth()) : 0;
    e.model.relayout();
}

int lineLeft(const Edit& e, int line) {
    int x = e.format.left - e.xOffset;
    if (!e.multiLine()) return x;
    int room = e.formatWidth() - e.model.lineWidth(line);
    if (room <= 0) return x;
    if (e.style & ES_CENTER) return x + room / 2;
    if (e.style & ES_RIGHT) return x + room;
    return x;
}

bool scrollCaretIntoView(Edit& e) {
    const EditText& m = e.model;
    int line = m.lineOf(m.caret);
    int first = e.firstLine, xOff = e.xOffset;
    if (e.multiLine()) {
        int vis = e.visibleLines();
        e.firstLine = std::clamp(e.firstLine, 0, std::max(0, m.lineCount() - 1));
        if (line < e.firstLine) e.firstLine = line;
        if (line >= e.firstLine + vis) e.firstLine = line - vis + 1;
    }
    bool scrollsSideways = e.multiLine() ? !e.wraps() : (e.style & ES_AUTOHSCROLL) != 0;
    if (scrollsSideways) {
        int w = std::max(1, e.formatWidth());
        int cx = m.xOf(line, m.caret);
        // Sideways the view jumps by a quarter of its width, not a pixel at a time.
        if (cx < e.xOffset) e.xOffset = std::max(0, cx - w / 4);
        else if (cx > e.xOffset + w - 1) e.xOffset = cx - w + 1 + w / 4;
    } else {
        e.xOffset = 0;
    }
    return first != e.firstLine || xOff != e.xOffset;
}

void placeCaret(const Edit& e) {
    if (!e.focused) return;
    const EditText& m = e.model;
    int line = m.lineOf(m.caret);
    int x = lineLeft(e, line) + m.xOf(line, m.caret);
    int y = e.format.top + (line - e.firstLine) * e.lineHeight;
    SetCaretPos(x, y);
}

namespace {

// Sets a window bar only when it changes, so that an unchanged bar is not drawn again.
void setBar(HWND hwnd, int bar, int max, int pos) {
    int lo = 0, hi = 0;
    GetScrollRange(hwnd, bar, &lo, &hi);
    if (lo != 0 || hi != max) SetScrollRange(hwnd, bar, 0, max, TRUE);
    if (GetScrollPos(hwnd, bar) != pos) SetScrollPos(hwnd, bar, pos, TRUE);
}

}  // namespace

void updateScrollBars(const Edit& e) {
    const EditText& m = e.model;
    // A bar keeps a range even for one line, so that it stays shown.
    if (e.style & WS_VSCROLL) setBar(e.hwnd, SB_VERT, std::max(1, m.lineCount() - 1), e.firstLine);
    if (e.style & WS_HSCROLL) {
        int widest = 0;
        for (int line = 0; line < m.lineCount(); ++line)
            widest = std::max(widest, m.lineWidth(line));
        setBar(e.hwnd, SB_HORZ, std::max(1, widest / m.narrow), e.xOffset / m.narrow);
    }
}

namespace {

struct Colours {
    COLORREF text, selText;
};

// One part of a line, all selected or all not, drawn from x; tabs leave
// their room blank.
void drawRun(const Edit& e, HDC hdc, int from, int to, int line, int y, bool selected,
             const Colours& c) {
    if (from >= to) return;
    const EditText& m = e.model;
    int x0 = lineLeft(e, line) + m.xOf(line, from);
    int x1 = lineLeft(e, line) + m.xOf(line, to);
    RECT clip = e.format;
    if (selected) {
        RECT r{static_cast<int16_t>(std::max<int>(x0, clip.left)), static_cast<int16_t>(y),
               static_cast<int16_t>(std::min<int>(x1, clip.right)),
               static_cast<int16_t>(std::min<int>(y + e.lineHeight, clip.bottom))};
        if (r.left < r.right && r.top < r.bottom) FillRect(hdc, &r, sysBrush(COLOR_HIGHLIGHT));
    }
    SetTextColor(hdc, selected ? c.selText : c.text);
    int p = from;
    while (p < to) {
        if (!m.password && m.text[p] == '\t') {
            ++p;
            continue;
        }
        int q = p;
        while (q < to && (m.password || m.text[q] != '\t'))
            q += std::max(1, m.charLen(q));
        int x = lineLeft(e, line) + m.xOf(line, p);
        if (m.password) {
            int chars = 0;
            for (int i = p; i < q; i += std::max(1, m.charLen(i)))
                ++chars;
            std::string stars(static_cast<size_t>(chars), '*');
            ExtTextOut(hdc, x, y, ETO_CLIPPED, &clip, stars.data(), static_cast<UINT>(chars), nullptr);
        } else {
            ExtTextOut(hdc, x, y, ETO_CLIPPED, &clip, m.text.data() + p, static_cast<UINT>(q - p), nullptr);
        }
        p = q;
    }
}

}  // namespace

void paintEdit(HWND hwnd, HDC hdc) {
    RECT client;
    GetClientRect(hwnd, &client);
    HBRUSH brush = controlBrush(hwnd, hdc, CTLCOLOR_EDIT);
    Edit* ep = editOf(hwnd);   // the parent's handler may have destroyed it
    if (!ep) return;
    Edit& e = *ep;
    HFONT oldFont = selectControlFont(hdc, e.font);
    FillRect(hdc, &client, brush);
    Colours c{GetTextColor(hdc), GetSysColor(COLOR_HIGHLIGHTTEXT)};
    if (!IsWindowEnabled(e.hwnd)) c.text = GetSysColor(COLOR_GRAYTEXT);
    SetBkMode(hdc, TRANSPARENT);
    const EditText& m = e.model;
    bool showSel = m.hasSel() && (e.focused || (e.style & ES_NOHIDESEL));
    int s = showSel ? m.selStart() : 0, t = showSel ? m.selEnd() : 0;
    for (int line = e.firstLine; line < m.lineCount(); ++line) {
        int y = e.format.top + (line - e.firstLine) * e.lineHeight;
        if (y >= e.format.bottom) break;
        const EditLine& l = m.lines[static_cast<size_t>(line)];
        int a = std::clamp(s, l.start, l.end), b = std::clamp(t, l.start, l.end);
        drawRun(e, hdc, l.start, a, line, y, false, c);
        drawRun(e, hdc, a, b, line, y, true, c);
        drawRun(e, hdc, b, l.end, line, y, false, c);
    }
    if (oldFont) SelectObject(hdc, oldFont);
}

}  // namespace emu::controls
