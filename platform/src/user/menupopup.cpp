// Popup menus on screen: the windows of the platform's class "#32768" that
// show a popup's items over every other window, their layout and drawing.
#include <algorithm>

#include "gdi/dc.h"
#include "menutrack.h"
#include "menuview.h"
#include "systemclass.h"
#include "windows.h"

namespace emu::user {
namespace {

constexpr int kCheckColumn = kPopupMargin;
constexpr int kAccelGap = 16;

int textWidth(HDC dc, const std::string& s) {
    if (s.empty()) return 0;
    RECT r{0, 0, 0, 0};
    DrawText(dc, s.c_str(), static_cast<int>(s.size()), &r, DT_CALCRECT | DT_SINGLELINE);
    return r.right - r.left;
}

RECT rectOf(int l, int t, int r, int b) {
    return RECT{static_cast<int16_t>(l), static_cast<int16_t>(t), static_cast<int16_t>(r),
                static_cast<int16_t>(b)};
}

void line(HDC dc, int x1, int y1, int x2, int y2) {
    MoveTo(dc, x1, y1);
    LineTo(dc, x2, y2);
}

// A tick in the check column, centred on the item's middle row.
void drawCheck(HDC dc, const RECT& r) {
    int x = r.left + 4, y = (r.top + r.bottom) / 2;
    for (int i = 0; i < 2; ++i) {
        line(dc, x, y - 1 + i, x + 3, y + 2 + i);
        line(dc, x + 3, y + 2 + i, x + 9, y - 4 + i);
    }
}

// A small solid triangle pointing right in the arrow column.
void drawArrow(HDC dc, const RECT& r) {
    int x = r.right - kPopupMargin + 5, y = (r.top + r.bottom) / 2;
    for (int i = 0; i < 4; ++i) line(dc, x + i, y - 3 + i, x + i, y + 4 - i);
}

LRESULT popupProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
    // The tracker window takes the input; the popups only draw themselves
    // when shown or uncovered.
    if (trackInput(msg, wParam, lParam)) return 0;
    if (msg == WM_PAINT) paintPopupWindow(h, trackedHilite(h));
    return DefWindowProc(h, msg, wParam, lParam);
}

HMENU shownMenu(HWND popup) {
    return static_cast<HMENU>(reinterpret_cast<uintptr_t>(GetWindowData(popup)));
}

// The driver's words for a popup window: the items it shows.
std::string describePopup(HWND popup) { return dumpMenu(shownMenu(popup)); }

const bool kRegistered = [] {
    WNDCLASS wc{};
    wc.lpfnWndProc = popupProc;
    wc.lpszClassName = kPopupClass;
    addSystemClass(wc, describePopup);
    return true;
}();

}  // namespace

MenuLayout layoutPopup(const Menu& m) {
    MenuLayout l;
    HDC dc = gdi::createDisplayDC();
    int labels = 0, accels = 0;
    for (const MenuItem& it : m.items) {
        labels = std::max(labels, textWidth(dc, menuLabel(it.text)));
        accels = std::max(accels, textWidth(dc, menuAccel(it.text)));
    }
    gdi::deleteDisplayDC(dc);
    const int itemHeight = GetSystemMetrics(SM_CYMENU);
    int inner = kCheckColumn + labels + (accels ? kAccelGap + accels : 0) + kPopupMargin;
    int y = kPopupBorder;
    for (const MenuItem& it : m.items) {
        int h = (it.flags & MF_SEPARATOR) ? kSeparatorHeight : itemHeight;
        l.items.push_back(rectOf(kPopupBorder, y, kPopupBorder + inner, y + h));
        y += h;
    }
    l.width = inner + 2 * kPopupBorder;
    l.height = y + kPopupBorder;
    return l;
}

void drawPopup(HDC dc, const Menu& m, const MenuLayout& l, int hilite) {
    RECT all = rectOf(0, 0, l.width, l.height);
    FillRect(dc, &all, static_cast<HBRUSH>(COLOR_MENU + 1));
    FrameRect(dc, &all, static_cast<HBRUSH>(COLOR_WINDOWFRAME + 1));
    int oldMode = SetBkMode(dc, TRANSPARENT);
    for (size_t i = 0; i < m.items.size() && i < l.items.size(); ++i) {
        const MenuItem& it = m.items[i];
        const RECT& r = l.items[i];
        if (it.flags & MF_SEPARATOR) {
            RECT s = rectOf(r.left, (r.top + r.bottom) / 2, r.right, (r.top + r.bottom) / 2 + 1);
            FillRect(dc, &s, static_cast<HBRUSH>(COLOR_MENUTEXT + 1));
            continue;
        }
        bool lit = static_cast<int>(i) == hilite;
        if (lit) FillRect(dc, &r, static_cast<HBRUSH>(COLOR_HIGHLIGHT + 1));
        COLORREF colour = GetSysColor((it.flags & MF_GRAYED) ? COLOR_GRAYTEXT
                                      : lit                  ? COLOR_HIGHLIGHTTEXT
                                                             : COLOR_MENUTEXT);
        SetTextColor(dc, colour);
        HPEN pen = CreatePen(PS_SOLID, 1, colour);
        HGDIOBJ oldPen = SelectObject(dc, pen);
        RECT text = rectOf(r.left + kCheckColumn, r.top, r.right - kPopupMargin, r.bottom);
        std::string label = menuLabel(it.text), accel = menuAccel(it.text);
        DrawText(dc, label.c_str(), static_cast<int>(label.size()), &text,
                 DT_LEFT | DT_VCENTER | DT_SINGLELINE);
        if (!accel.empty())
            DrawText(dc, accel.c_str(), static_cast<int>(accel.size()), &text,
                     DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        if (it.flags & MF_CHECKED) drawCheck(dc, r);
        if (it.flags & MF_POPUP) drawArrow(dc, r);
        SelectObject(dc, oldPen);
        DeleteObject(pen);
    }
    SetBkMode(dc, oldMode);
}

HWND openPopupWindow(HWND owner, HMENU menu, POINT at) {
    Menu* m = menuOf(menu);
    if (!m) return 0;
    MenuLayout l = layoutPopup(*m);
    // Kept on the screen: moved left or up where it would pass the edge.
    int x = std::max(0, std::min<int>(at.x, gdi::screenWidth() - l.width));
    int y = std::max(0, std::min<int>(at.y, gdi::screenHeight() - l.height));
    HWND h = CreateWindow(kPopupClass, "", WS_POPUP, x, y, l.width, l.height, owner, 0, 0, nullptr);
    if (!h) return 0;
    // The menu it shows rides in its data slot (a menu handle needs no release).
    SetWindowData(h, reinterpret_cast<void*>(static_cast<uintptr_t>(menu)), nullptr);
    // In front of every window, shown without taking the activation.
    auto& z = tree().topZ;
    z.erase(std::remove(z.begin(), z.end(), h), z.end());
    z.insert(z.begin(), h);
    ShowWindow(h, SW_SHOWNA);
    paintPopupWindow(h, trackedHilite(h));
    return h;
}

void paintPopupWindow(HWND popup, int hilite) {
    Menu* m = menuOf(shownMenu(popup));
    if (!m) return;
    HDC dc = GetWindowDC(popup);
    if (!dc) return;
    drawPopup(dc, *m, layoutPopup(*m), hilite);
    ReleaseDC(popup, dc);
}

HWND openTrackerWindow(HWND owner) {
    // At 0,0 and of no size: its client coordinates are screen coordinates.
    return CreateWindow(kPopupClass, "", WS_POPUP, 0, 0, 0, 0, owner, 0, 0, nullptr);
}

}  // namespace emu::user
