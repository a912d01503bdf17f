// How a list box looks (rows, the selected one highlighted, the focus
// rectangle on the caret row, grey when disabled) and what it holds in words.
#include <string>

#include "listbox.h"

namespace emu::controls {

void lbMeasure(ListBox& lb) {
    HDC dc = GetDC(lb.hwnd);
    if (!dc) return;
    HGDIOBJ old = lb.font ? SelectObject(dc, lb.font) : 0;
    TEXTMETRIC tm{};
    if (GetTextMetrics(dc, &tm) && tm.tmHeight > 0) lb.itemHeight = tm.tmHeight + tm.tmExternalLeading;
    if (old) SelectObject(dc, old);
    ReleaseDC(lb.hwnd, dc);
}

void lbPaint(ListBox& lb) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(lb.hwnd, &ps);
    if (!dc) return;
    RECT client;
    GetClientRect(lb.hwnd, &client);
    HGDIOBJ oldFont = lb.font ? SelectObject(dc, lb.font) : 0;
    HWND parent = GetParent(lb.hwnd);
    HBRUSH back = 0;
    if (parent && !lb.combo)
        back = static_cast<HBRUSH>(SendMessage(parent, WM_CTLCOLOR, dc, MAKELPARAM(lb.hwnd, CTLCOLOR_LISTBOX)));
    if (!back) back = static_cast<HBRUSH>(COLOR_WINDOW + 1);
    FillRect(dc, &client, back);
    bool enabled = IsWindowEnabled(lb.hwnd);
    SetBkMode(dc, TRANSPARENT);
    int visible = lbVisibleRows(lb) + 1;   // a part row at the bottom too
    for (int i = lb.top; i < lb.rows.count() && i < lb.top + visible; ++i) {
        RECT r{0, static_cast<int16_t>((i - lb.top) * lb.itemHeight), client.right,
               static_cast<int16_t>((i - lb.top + 1) * lb.itemHeight)};
        bool selected = i == lb.sel;
        if (selected) FillRect(dc, &r, static_cast<HBRUSH>(COLOR_HIGHLIGHT + 1));
        int colour = !enabled ? COLOR_GRAYTEXT : selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT;
        SetTextColor(dc, GetSysColor(colour));
        const std::string& t = lb.rows.at(i).text;
        ExtTextOut(dc, 2 - lb.xOffset, r.top, ETO_CLIPPED, &r, t.c_str(), static_cast<UINT>(t.size()),
                   nullptr);
        if (i == lb.caret && lb.focused) DrawFocusRect(dc, &r);
    }
    if (lb.rows.count() == 0 && lb.focused) {
        RECT r{0, 0, client.right, static_cast<int16_t>(lb.itemHeight)};
        DrawFocusRect(dc, &r);
    }
    if (oldFont) SelectObject(dc, oldFont);
    EndPaint(lb.hwnd, &ps);
}

std::string describeListBox(HWND hwnd) {
    ListBox* lb = listBoxOf(hwnd);
    if (!lb) return {};
    std::string out = "rows " + std::to_string(lb->rows.count()) + ", selection " +
                      std::to_string(lb->sel) + ", top " + std::to_string(lb->top);
    // Rows wider than the list: how far it is scrolled sideways, of how far it can be.
    if (lb->hMax > 0) out += ", sideways " + std::to_string(lb->xOffset) + " of " + std::to_string(lb->hMax);
    for (int i = 0; i < lb->rows.count(); ++i) {
        const LbRow& r = lb->rows.at(i);
        out += "\n" + std::to_string(i) + " \"" + r.text + "\" data " +
               std::to_string(static_cast<long long>(r.data));
    }
    return out;
}

}  // namespace emu::controls
