// The client window's layout: each view placed for a size, the separators
// dragged with a rubber line, the texts painted beside the controls.
#include <algorithm>
#include <cstring>

#include "clientwnd.h"
#include "editor.h"
#include "platform/wingdi.h"
#include "swivel_txt/texts.h"

namespace {
RECT rectOf(long l, long t, long r, long b) {
    return RECT{static_cast<int16_t>(l), static_cast<int16_t>(t), static_cast<int16_t>(r),
                static_cast<int16_t>(b)};
}
bool inside(const RECT& r, const TPoint& p) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}
}  // namespace

int CclientWindow::headerLines(TStatic* header, int width) const {
    char text[100];
    const int n = header->GetText(text, sizeof text);
    RECT r = rectOf(0, 0, std::max(1, width), 0);
    DrawText(hdc, text, n, &r, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    const int charH = std::max(1, baseFont.lineHeight - 4);
    return std::clamp((r.bottom + charH - 1) / charH, 1, 3);
}

void CclientWindow::resizeOfSwivel(long width, long height) {
    if (width <= 0) {
        RECT c = GetClientRect();
        width = c.right, height = c.bottom;
    }
    if (height > 0 && (separateLine < 50 || separateLine > width - 50))
        separateLine = static_cast<int16_t>(width * 2 / 5);
    separateLineRect = rectOf(separateLine - baseFont.halfChrWidth, 0,
                              separateLine + baseFont.halfChrWidth, height);
    const int itemH = std::max(1, proLb->GetItemHeight(0));
    // A header that does not fit on one line gets the lines it needs, and the
    // lists start below them: never a sliver of a second line.
    const int lines = std::max(headerLines(runTitleSt, separateLineRect.left),
                               headerLines(partsTitleSt, width - separateLineRect.right));
    const int titleH = baseFont.lineHeight + (lines - 1) * (baseFont.lineHeight - 4);
    runTitleSt->MoveWindow(rectOf(0, 0, separateLineRect.left, titleH), true);
    partsTitleSt->MoveWindow(rectOf(separateLineRect.right, 0, width, titleH), true);
    const RECT lb = rectOf(runTitleSize.cx, titleH + 1, separateLineRect.left, height - 1);
    proLb->MoveWindow(lb, true);
    RECT inner = proLb->GetClientRect();
    runCkbRows = static_cast<int16_t>(inner.bottom / itemH);
    if (runCkbRows > runCkbCnt) {
        runCkbRows = std::min<int16_t>(runCkbRows, RUNCKB_MAX);
        for (int row = runCkbCnt; row < runCkbRows; ++row) {
            runCkb[row] = new swivelCheckBox(this, ID_RUNCKB + row, "", 0, 0, 0, 0);
            runCkb[row]->Create();
        }
        runCkbCnt = std::max(runCkbCnt, runCkbRows);
    }
    runCkbRows = std::min<int16_t>(runCkbRows, RUNCKB_MAX);
    const int x = runTitleSize.cx / 2 - itemH / 2;
    for (int i = 0; i < runCkbRows; ++i) {
        runCkb[i]->MoveWindow(x, lb.top + i * itemH, itemH, itemH, true);
        runCkb[i]->Show(SW_SHOW);
    }
    const int rows = std::max(0, proLb->GetCount());
    for (int i = std::min<int>(runCkbRows, rows); i < runCkbCnt; ++i) runCkb[i]->Show(SW_HIDE);
    partsLb->MoveWindow(rectOf(separateLineRect.right, lb.top, width, lb.bottom), true);
    setRunCkb();
}

void CclientWindow::resizeOfKeyset(long width, long height) {
    const int rowH = baseFont.lineHeight + 6;
    const int itemH = keysetSrcLb->GetItemHeight(0);
    if (width <= 0) {
        RECT c = GetClientRect();
        width = c.right, height = c.bottom;
    }
    if (height > 0) {
        auto out = [&](int16_t x) { return x < 50 || x > width - 50; };
        if (out(keysetSeparateLine[0])) keysetSeparateLine[0] = static_cast<int16_t>(width * 2 / 5);
        if (out(keysetSeparateLine[1])) keysetSeparateLine[1] = static_cast<int16_t>(width * 4 / 5);
        if (keysetSeparateLine[0] > keysetSeparateLine[1]) {
            keysetSeparateLine[0] = static_cast<int16_t>(width * 2 / 5);
            keysetSeparateLine[1] = static_cast<int16_t>(width * 4 / 5);
        }
    }
    const int half0 = textWidth(swivel_txt::TXT_ARROW_MARK, 5) / 2;
    keysetSeparateLineRect[0] = rectOf(keysetSeparateLine[0] - half0, 6 * rowH, keysetSeparateLine[0] + half0, height);
    const int half1 = textWidth(swivel_txt::TXT_CMT_MARK, 4) / 2;
    keysetSeparateLineRect[1] = rectOf(keysetSeparateLine[1] - half1, 6 * rowH, keysetSeparateLine[1] + half1, height);

    int labelW = 0;
    for (TStatic* s : {keysetNamSt, keysetExeSt, keysetProNamSt, keysetCmtSt}) {
        char text[200];
        int n = s->GetText(text, sizeof text);
        labelW = std::max(labelW, textWidth(text, n));
    }
    labelW += baseFont.chrWidth;

    int y = 2;
    filNamSt->MoveWindow(rectOf(0, y, width, y + rowH - 2), true);
    struct Row {
        TStatic* label;
        TWindow* field;
        int bottom;   // below the row's top
    };
    const Row rows[] = {{keysetNamSt, keysetNamCb, 10 * itemH},
                        {keysetExeSt, keysetExeCb, 10 * itemH},
                        {keysetProNamSt, keysetProNamCb, 10 * itemH},
                        {keysetCmtSt, keysetCmtEdt, itemH + 7}};
    for (const Row& r : rows) {
        y += rowH;
        r.label->MoveWindow(rectOf(0, y + 4, labelW, y + rowH), true);
        r.field->MoveWindow(rectOf(labelW + baseFont.chrWidth, y, width, y + r.bottom), true);
    }
    y += rowH;
    const RECT& s0 = keysetSeparateLineRect[0];
    const RECT& s1 = keysetSeparateLineRect[1];
    keysetSrcSt->MoveWindow(rectOf(0, y + 4, s0.left, y + rowH), true);
    keysetSrcLb->MoveWindow(rectOf(0, y + rowH, s0.left, height), true);
    // A header wider than its column takes the mark columns beside it too,
    // which hold nothing on the header's row.
    RECT dstHead = rectOf(s0.right, y + 2, s1.left, y + rowH - 2);
    {
        char text[64];
        const int n = keysetDstSt->GetText(text, sizeof text);
        if (textWidth(text, n) > dstHead.right - dstHead.left)
            dstHead = rectOf(s0.left, y + 2, s1.right, y + rowH - 2);
    }
    keysetDstSt->MoveWindow(dstHead, true);
    keysetDstLb->MoveWindow(rectOf(s0.right, y + rowH, s1.left, height), true);
    keysetKeyCmtSt->MoveWindow(rectOf(s1.right, y + 2, width, y + rowH - 2), true);
    keysetKeyCmtLb->MoveWindow(rectOf(s1.right, y + rowH, width, height), true);
}

void CclientWindow::resizeOfDelLdFil(long width, long height) {
    if (width <= 0) {
        RECT c = GetClientRect();
        width = c.right, height = c.bottom;
    }
    const int top = baseFont.lineHeight + 6;
    delLdFilLb->MoveWindow(0, top, static_cast<int>(width), static_cast<int>(height) - top, true);
}

void CclientWindow::resizeOfMoniter(long width, long height) {
    if (width <= 0) {
        RECT c = GetClientRect();
        width = c.right, height = c.bottom;
    }
    moniterEdt->MoveWindow(0, 0, static_cast<int>(width), static_cast<int>(height), true);
}

void CclientWindow::Paint(HDC dc, bool, const RECT&) {
    SetBkMode(dc, TRANSPARENT);
    if (partsNo == PARTS_KEYSET) {
        const int itemH = std::max(1, keysetSrcLb->GetItemHeight(0));
        const int rows = keysetSrcLb->GetClientRect().bottom / itemH;
        const struct {
            const char* text;
            int count;
            const RECT& at;
        } marks[] = {{swivel_txt::TXT_ARROW_MARK, 5, keysetSeparateLineRect[0]},
                     {swivel_txt::TXT_CMT_MARK, 4, keysetSeparateLineRect[1]}};
        for (const auto& m : marks)
            for (int i = 0; i < rows; ++i) TextOut(dc, m.at.left, m.at.top + 3 + i * itemH, m.text, m.count);
    } else if (partsNo == PARTS_LDFIL) {
        const char* t = swivel_txt::TXT_LDFIL_TITLE;
        TextOut(dc, 0, 0, t, static_cast<int>(std::strlen(t)));
    }
}

// ---- Separators ----------------------------------------------------------------------

void CclientWindow::dpSeparateLine(int x, const RECT& rect) {
    // The context made anew for the whole client area, over the controls:
    // the one kept from painting may still be clipped to the last repaint.
    HDC dc = GetDC();
    const int old = SetROP2(dc, R2_NOT);
    MoveTo(dc, x, rect.top);
    LineTo(dc, x, rect.bottom);
    SetROP2(dc, old);
    ReleaseDC(dc);
}

bool CclientWindow::EvSetCursor(HWND window, UINT hitTest, UINT mouseMsg) {
    if (window == HWindow && hitTest == HTCLIENT) {
        POINT p{};
        GetCursorPos(&p);
        ScreenToClient(HWindow, &p);
        const TPoint at(p.x, p.y);
        const bool onLine = (partsNo == PARTS_SELECT && inside(separateLineRect, at)) ||
                            (partsNo == PARTS_KEYSET &&
                             (inside(keysetSeparateLineRect[0], at) || inside(keysetSeparateLineRect[1], at)));
        if (onLine) {
            SetCursor(sizeCursor);
            return true;
        }
    }
    return TWindow::EvSetCursor(window, hitTest, mouseMsg);
}

void CclientWindow::EvLButtonDown(UINT, const TPoint& point) {
    RECT* hit = nullptr;
    if (partsNo == PARTS_SELECT) {
        if (inside(separateLineRect, point)) hit = &separateLineRect;
    } else if (partsNo == PARTS_KEYSET) {
        for (int16_t i = 0; i < 2 && !hit; ++i)
            if (inside(keysetSeparateLineRect[i], point)) {
                hit = &keysetSeparateLineRect[i];
                dragLineNo = i;
            }
    }
    if (!hit) return;
    SetCapture(HWindow);
    dpSeparateLine(point.x, *hit);
    dragLineX = static_cast<int16_t>(point.x);
    dragLineRect = hit;
}

void CclientWindow::EvMouseMove(UINT, const TPoint& point) {
    if (dragLineX < 0 || !dragLineRect) return;
    dpSeparateLine(dragLineX, *dragLineRect);
    dpSeparateLine(point.x, *dragLineRect);
    dragLineX = static_cast<int16_t>(point.x);
}

void CclientWindow::EvLButtonUp(UINT, const TPoint& point) {
    int16_t* target = partsNo == PARTS_SELECT   ? &separateLine
                      : partsNo == PARTS_KEYSET ? &keysetSeparateLine[dragLineNo]
                                                : nullptr;
    if (!target || dragLineX < 0) return;
    ReleaseCapture();
    if (dragLineRect) dpSeparateLine(dragLineX, *dragLineRect);
    dragLineX = -1;
    dragLineRect = nullptr;
    // Out-of-range positions are replaced by the layout that follows.
    *target = static_cast<int16_t>(point.x);
    resizeOfParts();
    Invalidate(true);
}
