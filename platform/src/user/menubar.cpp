// A frame's menu bar: its items left to right in rows, their drawing, and
// where the bar was last painted (the tracking finds its items there).
#include <algorithm>
#include <vector>

#include "gdi/dc.h"
#include "menubar.h"
#include "menuview.h"
#include "windows.h"

namespace emu::user {
namespace {

constexpr int kBarPad = 8;   // blank at each side of a bar item's text

// Holds at most one place for a menu, since paintMenuBar replaces the entry it finds.
std::vector<BarPlace>& places() {
    static auto* p = new std::vector<BarPlace>;
    return *p;
}

// The width the label takes in the system font, '&' marks left out.
int labelWidth(const std::string& label) {
    if (label.empty()) return 0;
    // The context serves only for measuring: DT_CALCRECT sets the rectangle and draws nothing.
    HDC dc = gdi::createDisplayDC();
    RECT r{0, 0, 0, 0};
    DrawText(dc, label.c_str(), static_cast<int>(label.size()), &r, DT_CALCRECT | DT_SINGLELINE);
    gdi::deleteDisplayDC(dc);
    return r.right - r.left;
}

RECT rectOf(int l, int t, int r, int b) {
    return RECT{static_cast<int16_t>(l), static_cast<int16_t>(t), static_cast<int16_t>(r),
                static_cast<int16_t>(b)};
}

}  // namespace

// Without a tab find gives npos, and substr then returns the whole text.
std::string menuLabel(const std::string& text) { return text.substr(0, text.find('\t')); }

std::string menuAccel(const std::string& text) {
    size_t tab = text.find('\t');
    return tab == std::string::npos ? std::string() : text.substr(tab + 1);
}

char menuMnemonic(const std::string& text) {
    std::string label = menuLabel(text);
    for (const char* p = label.c_str(); *p; p = AnsiNext(p)) {
        if (*p != '&') continue;
        // A doubled '&' is a literal one; p moves to the second so that the loop steps past both.
        // "A && &b" therefore gives 'B'.
        if (p[1] == '&') {
            ++p;
            continue;
        }
        char c = p[1];
        // There is no mnemonic when the '&' ends the label or stands before a double-byte
        // character.
        if (!c || IsDBCSLeadByte(static_cast<BYTE>(c))) return 0;
        return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    }
    return 0;
}

// Gives the label as it is seen: "&Save && Quit\tCtrl+Q" becomes "Save & Quit".
std::string menuPlainText(const std::string& text) {
    std::string label = menuLabel(text), out;
    for (const char* p = label.c_str(); *p;) {
        const char* next = AnsiNext(p);
        if (*p == '&') {
            if (p[1] == '&') out += '&';
            p = p[1] == '&' ? p + 2 : next;
            continue;
        }
        // Copies the whole character, which keeps the two bytes of a double-byte one together.
        out.append(p, next);
        p = next;
    }
    return out;
}

bool selectable(const MenuItem& it) { return !(it.flags & MF_SEPARATOR); }
// A greyed or disabled item is still selectable but cannot be chosen.
bool choosable(const MenuItem& it) {
    return selectable(it) && !(it.flags & (MF_GRAYED | MF_DISABLED));
}

// The rectangles count from the bar's own corner, and there is one for each item in order, so an
// index into the layout is also an index into the menu.
MenuLayout layoutBar(const Menu& m, int width) {
    MenuLayout l;
    const int rowHeight = GetSystemMetrics(SM_CYMENU);
    int x = 0, row = 0;
    for (const MenuItem& it : m.items) {
        int w = labelWidth(menuLabel(it.text)) + 2 * kBarPad;
        // A short bar wraps: an item that would pass its right edge starts a row.
        bool wrap = x > 0 && (x + w > width || (it.flags & (MF_MENUBARBREAK | MF_MENUBREAK)));
        // In a bar 100 wide, items of 60, 30 and 40 take 0 to 60 and 60 to 90, and the third
        // starts row 1, since 90 + 40 passes 100. An item wider than the bar makes no empty row,
        // as wrapping needs x > 0.
        if (wrap) {
            x = 0;
            ++row;
        }
        l.items.push_back(rectOf(x, row * rowHeight, x + w, (row + 1) * rowHeight));
        x += w;
    }
    // A menu without items still gets one row.
    l.rows = row + 1;
    l.width = width;
    l.height = l.rows * rowHeight;
    return l;
}

int menuItemAt(const MenuLayout& l, POINT rel) {
    for (size_t i = 0; i < l.items.size(); ++i) {
        const RECT& r = l.items[i];
        // The right and bottom edges are left out, so a point on the border of two items belongs
        // to only one of them.
        if (rel.x >= r.left && rel.x < r.right && rel.y >= r.top && rel.y < r.bottom)
            return static_cast<int>(i);
    }
    return -1;
}

void drawBar(HDC hdc, const RECT& bar, const Menu& m, const MenuLayout& l, int hilite) {
    // FillRect takes a system colour plus one in place of a brush handle.
    FillRect(hdc, &bar, static_cast<HBRUSH>(COLOR_MENU + 1));
    // A line under the bar parts it from the client area.
    RECT line = rectOf(bar.left, bar.bottom - 1, bar.right, bar.bottom);
    FillRect(hdc, &line, static_cast<HBRUSH>(COLOR_WINDOWFRAME + 1));
    // With an opaque background the text would paint over the highlight behind it.
    int old = SetBkMode(hdc, TRANSPARENT);
    for (size_t i = 0; i < m.items.size() && i < l.items.size(); ++i) {
        const MenuItem& it = m.items[i];
        RECT r = l.items[i];
        r.left = static_cast<int16_t>(r.left + bar.left);
        r.right = static_cast<int16_t>(std::min<int>(r.right + bar.left, bar.right));
        r.top = static_cast<int16_t>(r.top + bar.top);
        // Items are cut off one pixel above the bar's bottom, or the highlight would cover the
        // line drawn there.
        r.bottom = static_cast<int16_t>(std::min<int>(r.bottom + bar.top, bar.bottom - 1));
        bool lit = static_cast<int>(i) == hilite;
        if (lit) FillRect(hdc, &r, static_cast<HBRUSH>(COLOR_HIGHLIGHT + 1));
        // Grey wins over the highlight colour. An item that is only disabled keeps the normal text
        // colour.
        int colour = (it.flags & MF_GRAYED) ? COLOR_GRAYTEXT
                     : lit                  ? COLOR_HIGHLIGHTTEXT
                                            : COLOR_MENUTEXT;
        SetTextColor(hdc, GetSysColor(colour));
        std::string label = menuLabel(it.text);
        DrawText(hdc, label.c_str(), static_cast<int>(label.size()), &r,
                 DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    SetBkMode(hdc, old);
}

void resetMenuBars() { places().clear(); }

// A painted place is found by the menu alone. The frame matters only for a bar not yet painted,
// for which the place is taken as one row across the window's top.
BarPlace barPlaceOf(HWND frame, HMENU menu) {
    for (const BarPlace& p : places())
        if (p.menu == menu) return p;
    BarPlace p;
    p.menu = menu;
    if (Window* w = win(frame)) {
        int x, y;
        screenOrigin(w, &x, &y);
        p.origin = POINT{static_cast<int16_t>(x), static_cast<int16_t>(y)};
        p.bar = rectOf(0, 0, w->cx, GetSystemMetrics(SM_CYMENU));
    }
    return p;
}

void repaintBar(HWND frame, HMENU menu) {
    Menu* m = menuOf(menu);
    if (!m) return;
    BarPlace p = barPlaceOf(frame, menu);
    HDC dc = GetWindowDC(frame);
    if (!dc) return;
    // The bar is drawn in its last place but laid out afresh, so changed texts show at once, while
    // the height stays as it was until the frame paints again.
    drawBar(dc, p.bar, *m, layoutBar(*m, p.bar.right - p.bar.left), trackedBarItem(menu));
    ReleaseDC(frame, dc);
}

int menuBarRows(HMENU menu, int width) {
    Menu* m = menuOf(menu);
    // Counts with the same layout the painting uses, so the room the frame leaves fits the rows
    // drawn.
    return m ? layoutBar(*m, width).rows : 0;
}

void paintMenuBar(HDC windowDc, const RECT& bar, HMENU menu) {
    Menu* m = menuOf(menu);
    if (!m) return;
    // GetDCOrg packs the context's screen origin with x in the low word and y in the high word.
    DWORD org = GetDCOrg(windowDc);
    BarPlace place{menu, bar,
                   POINT{static_cast<int16_t>(org & 0xFFFF), static_cast<int16_t>(org >> 16)}};
    auto& all = places();
    auto at = std::find_if(all.begin(), all.end(), [&](const BarPlace& p) { return p.menu == menu; });
    if (at != all.end())
        *at = place;
    else
        all.push_back(place);
    // Places of menus since destroyed are dropped as others are painted.
    all.erase(std::remove_if(all.begin(), all.end(), [](const BarPlace& p) { return !menuOf(p.menu); }),
              all.end());
    // The place is stored before this, so a lookup made during the drawing already finds the new
    // one.
    drawBar(windowDc, bar, *m, layoutBar(*m, bar.right - bar.left), trackedBarItem(menu));
}

}  // namespace emu::user
