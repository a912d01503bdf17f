#include "memo/memopaint.h"

namespace memo {
namespace {

constexpr int kLineHeight = 16;

// Walks the text as it lies in the window; draws it when dc is not 0, and
// answers where the caret stands.
POINT layout(HDC dc, const TextModel& m, int width) {
    POINT caret{0, 0};
    int x = 0, y = 0;
    const char* start = m.text.c_str();
    const char* end = start + m.text.size();
    for (const char* p = start; p < end;) {
        const char* next = AnsiNext(p);
        if (static_cast<size_t>(p - start) == m.caret) caret = POINT{static_cast<int16_t>(x), static_cast<int16_t>(y)};
        if (*p == '\n') {
            x = 0;
            y += kLineHeight;
            p = next;
            continue;
        }
        int n = static_cast<int>(next - p);
        int w = n > 1 ? 16 : 8;
        if (x > 0 && x + w > width) {
            x = 0;
            y += kLineHeight;
            if (static_cast<size_t>(p - start) == m.caret)
                caret = POINT{static_cast<int16_t>(x), static_cast<int16_t>(y)};
        }
        if (dc) TextOut(dc, x, y, p, n);
        x += w;
        p = next;
    }
    if (m.caret >= m.text.size()) caret = POINT{static_cast<int16_t>(x), static_cast<int16_t>(y)};
    return caret;
}

int widthOf(HWND hwnd) {
    RECT r;
    GetClientRect(hwnd, &r);
    return r.right;
}

}  // namespace

void paintText(HWND hwnd, const TextModel& text) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    layout(dc, text, widthOf(hwnd));
    EndPaint(hwnd, &ps);
}

void placeCaret(HWND hwnd, const TextModel& text) {
    POINT at = layout(0, text, widthOf(hwnd));
    SetCaretPos(at.x, at.y);
}

void textChanged(HWND hwnd, const TextModel& text) {
    InvalidateRect(hwnd, nullptr, TRUE);
    placeCaret(hwnd, text);
}

}  // namespace memo
