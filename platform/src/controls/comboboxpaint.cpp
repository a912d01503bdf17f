// How a combo box looks (the field of a drop-down list, the button with its
// arrow) and what it holds in words.
#include <string>

#include "combobox.h"
#include "listbox.h"

namespace emu::controls {

void cbPaint(ComboBox& cb) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(cb.hwnd, &ps);
    if (!dc) return;
    RECT c;
    GetClientRect(cb.hwnd, &c);
    bool enabled = IsWindowEnabled(cb.hwnd);
    // A CBS_SIMPLE box gets no field or button here, but BeginPaint and EndPaint still run: they
    // clear the update region, without which WM_PAINT would keep coming.
    if (cb.kind != CBS_SIMPLE) {
        int bw = cbButtonWidth();
        RECT field{0, 0, static_cast<int16_t>(c.right - bw), c.bottom};
        // A box with an edit of its own, other than a drop-down list, skips this block, so its
        // field is not painted here.
        if (cb.kind == CBS_DROPDOWNLIST || !cb.edit) {
            FillRect(dc, &field, static_cast<HBRUSH>(COLOR_WINDOW + 1));
            FrameRect(dc, &field, static_cast<HBRUSH>(COLOR_WINDOWFRAME + 1));
            RECT inner{2, 2, static_cast<int16_t>(field.right - 2), static_cast<int16_t>(field.bottom - 2)};
            // The highlight goes while the list is down; the focus rectangle depends on the focus
            // alone and stays.
            bool lit = cb.focused && !cb.dropped;
            if (lit) FillRect(dc, &inner, static_cast<HBRUSH>(COLOR_HIGHLIGHT + 1));
            HGDIOBJ oldFont = cb.font ? SelectObject(dc, cb.font) : 0;
            SetBkMode(dc, TRANSPARENT);
            SetTextColor(dc, GetSysColor(!enabled ? COLOR_GRAYTEXT : lit ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
            ExtTextOut(dc, inner.left + 1, inner.top + 1, ETO_CLIPPED, &inner, cb.text.c_str(),
                       static_cast<UINT>(cb.text.size()), nullptr);
            if (oldFont) SelectObject(dc, oldFont);
            if (cb.focused) DrawFocusRect(dc, &inner);
        }
        RECT button{static_cast<int16_t>(c.right - bw), 0, c.right, c.bottom};
        FillRect(dc, &button, static_cast<HBRUSH>(COLOR_BTNFACE + 1));
        FrameRect(dc, &button, static_cast<HBRUSH>(COLOR_WINDOWFRAME + 1));
        // The arrow: a small triangle pointing down, in the middle.
        int cx = (button.left + button.right) / 2, cy = c.bottom / 2 - 2;
        HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
        HGDIOBJ oldPen = SelectObject(dc, pen);
        // LineTo leaves out its end point, so the rows are 7, 5, 3 and 1 pixels wide: row 0 covers
        // cx - 3 to cx + 3.
        for (int i = 0; i < 4; ++i) {
            MoveTo(dc, cx - 3 + i, cy + i);
            LineTo(dc, cx + 4 - i, cy + i);
        }
        // The pen must be out of the context before it can be deleted.
        SelectObject(dc, oldPen);
        DeleteObject(pen);
    }
    EndPaint(cb.hwnd, &ps);
}

// A window with no combo record gives an empty string; otherwise the list box's own description
// ends the line.
std::string describeComboBox(HWND hwnd) {
    ComboBox* cb = comboOf(hwnd);
    if (!cb) return {};
    return "text \"" + cbText(*cb) + "\", " + (cb->dropped ? "dropped" : "not dropped") + ", " +
           describeListBox(cb->list);
}

}  // namespace emu::controls
