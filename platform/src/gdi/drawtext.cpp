// DrawText: lines broken at line ends and, with DT_WORDBREAK, at blanks and
// around double-byte characters (Japanese has no blanks between words), never
// before a closing mark nor after an opening one (platform/kinsoku.h), each
// line aligned in the rectangle, the character after '&' underlined.
#include <algorithm>
#include <cstring>
#include <vector>

#include "gdi/dc.h"
#include "gdi/font.h"
#include "gdi/objects.h"
#include "gdi/raster.h"
#include "platform/kinsoku.h"

using namespace emu::gdi;

namespace {

// One character as drawn.
struct Unit {
    int pos = 0;   // its bytes in the text
    int bytes = 1;
    int width = 0;   // tabs get theirs during layout
    bool underline = false;
    bool blank = false;
    bool tab = false;
    bool wide = false;
    bool lineEnd = false;
    bool closing = false;   // may not begin a line
    bool opening = false;   // may not end one
};

struct Line {
    int first = 0, last = 0;   // units [first, last)
    int width = 0;
};

std::vector<Unit> readUnits(const char* text, int n, UINT format) {
    std::vector<Unit> units;
    bool prefix = !(format & DT_NOPREFIX);
    bool single = format & DT_SINGLELINE;
    bool underlineNext = false;
    for (int i = 0; i < n;) {
        Unit u;
        u.pos = i;
        u.bytes = charBytes(text, n, i);
        char c = text[i];
        if (prefix && c == '&' && !underlineNext) {
            ++i;
            if (i < n && text[i] == '&') {   // "&&" is one '&'
                u.pos = i;
                u.width = kFontNarrow;
                units.push_back(u);
                ++i;
            } else {
                underlineNext = true;
            }
            continue;
        }
        if (!single && (c == '\r' || c == '\n')) {
            u.lineEnd = true;
            u.width = 0;
            if (c == '\r' && i + 1 < n && text[i + 1] == '\n') u.bytes = 2;
            units.push_back(u);
            i += u.bytes;
            underlineNext = false;
            continue;
        }
        u.width = charWidth(u.bytes);
        u.wide = u.bytes == 2;
        u.blank = c == ' ';
        u.tab = c == '\t' && (format & DT_EXPANDTABS);
        u.blank = u.blank || u.tab;
        u.underline = underlineNext;
        const auto b0 = static_cast<unsigned char>(c);
        const auto b1 = u.bytes == 2 ? static_cast<unsigned char>(text[i + 1]) : static_cast<unsigned char>(0);
        u.closing = kinsoku::closing(b0, b1);
        u.opening = kinsoku::opening(b0, b1);
        underlineNext = false;
        units.push_back(u);
        i += u.bytes;
    }
    return units;
}

// A break may come before unit j: after blanks, and before or after a
// double-byte character; not before a closing mark nor after an opening one.
bool breakBefore(const std::vector<Unit>& u, int j) {
    if (j == 0 || u[j].blank) return false;
    if (u[j].closing || u[j - 1].opening) return false;
    return u[j - 1].blank || u[j].wide || u[j - 1].wide;
}

std::vector<Line> layout(std::vector<Unit>& units, UINT format, int maxWidth) {
    int tabWidth = kFontNarrow * ((format & DT_TABSTOP) ? std::max(1, int(format >> 8)) : 8);
    bool wrap = (format & DT_WORDBREAK) && !(format & DT_SINGLELINE);
    std::vector<Line> lines;
    int count = static_cast<int>(units.size());
    int i = 0;
    while (i < count) {
        Line line;
        line.first = i;
        int w = 0;       // up to the end of the last unit placed
        int inked = 0;   // without the blanks at the end
        int lastBreak = -1, inkedAtBreak = 0;
        int j = i;
        bool wrapped = false;
        for (; j < count && !units[j].lineEnd; ++j) {
            Unit& u = units[j];
            if (u.tab) u.width = tabWidth - w % tabWidth;
            if (j > i && breakBefore(units, j)) {
                lastBreak = j;
                inkedAtBreak = inked;
            }
            if (wrap && !u.blank && w + u.width > maxWidth && lastBreak > i) {
                wrapped = true;
                break;
            }
            w += u.width;
            if (!u.blank) inked = w;
        }
        if (wrapped) {
            line.last = lastBreak;
            line.width = inkedAtBreak;
            // Trailing blanks of the broken line are not drawn.
            while (line.last > line.first && units[line.last - 1].blank)
                --line.last;
            i = lastBreak;
        } else {
            line.last = j;
            line.width = wrap ? inked : w;
            if (wrap)
                while (line.last > line.first && units[line.last - 1].blank)
                    --line.last;
            i = j < count ? j + 1 : j;   // past the line end
        }
        lines.push_back(line);
        // A broken line's successor starts at its first non-blank.
        if (wrapped)
            while (i < count && units[i].blank)
                ++i;
    }
    return lines;
}

}   // namespace

int DrawText(HDC hdc, LPCSTR text, int count, RECT* rect, UINT format) {
    DC* dc = dcOf(hdc);
    if (!dc || !rect || !text) return 0;
    int n = count < 0 ? static_cast<int>(std::strlen(text)) : count;
    std::vector<Unit> units = readUnits(text, n, format);
    std::vector<Line> lines = layout(units, format, rect->right - rect->left);
    int height = static_cast<int>(lines.size()) * kFontHeight;
    if (format & DT_CALCRECT) {
        int widest = 0;
        for (const Line& l : lines)
            widest = std::max(widest, l.width);
        rect->right = static_cast<int16_t>(rect->left + widest);
        rect->bottom = static_cast<int16_t>(rect->top + height);
        return height;
    }
    int top = rect->top;
    if (format & DT_SINGLELINE) {
        if (format & DT_VCENTER)
            top = rect->top + (rect->bottom - rect->top - kFontHeight) / 2;
        else if (format & DT_BOTTOM)
            top = rect->bottom - kFontHeight;
    }
    Region clip = dc->visible;
    if (!(format & DT_NOCLIP)) {
        RECT r = onScreen(*dc, *rect);
        clip.intersect(r);
    }
    uint32_t ink = toPixel(dc->state.textColour);
    uint32_t paper = toPixel(dc->state.bkColour);
    for (size_t k = 0; k < lines.size(); ++k) {
        const Line& l = lines[k];
        int x = rect->left;
        if (format & DT_CENTER)
            x = rect->left + (rect->right - rect->left - l.width) / 2;
        else if (format & DT_RIGHT)
            x = rect->right - l.width;
        int sx = x + dc->origin.x;
        int sy = top + static_cast<int>(k) * kFontHeight + dc->origin.y;
        if (dc->state.bkMode == OPAQUE && l.width > 0) {
            RECT cell{static_cast<int16_t>(sx), static_cast<int16_t>(sy),
                      static_cast<int16_t>(sx + l.width), static_cast<int16_t>(sy + kFontHeight)};
            fillArea(clip, cell, paper, rop3Code(PATCOPY));
        }
        for (int j = l.first; j < l.last; ++j) {
            const Unit& u = units[j];
            if (!u.tab) drawChar(text + u.pos, u.bytes, sx, sy, ink, clip);
            if (u.underline)
                for (int c = 0; c < u.width; ++c)
                    plot(clip, sx + c, sy + kUnderlineRow, ink, R2_COPYPEN);
            sx += u.width;
        }
    }
    if ((format & DT_SINGLELINE) && (format & (DT_VCENTER | DT_BOTTOM)))
        return top - rect->top + height;
    return height;
}
