// The focus rectangle every control draws: every other pixel of its outline
// inverted, so drawing it again takes it away.
#include "platform/win.h"

void DrawFocusRect(HDC hdc, const RECT* r) {
    if (!r || r->right <= r->left || r->bottom <= r->top) return;
    for (int x = r->left; x < r->right; ++x) {
        if ((x - r->left) % 2) continue;
        PatBlt(hdc, x, r->top, 1, 1, DSTINVERT);
        if (r->bottom - 1 > r->top) PatBlt(hdc, x, r->bottom - 1, 1, 1, DSTINVERT);
    }
    for (int y = r->top + 1; y < r->bottom - 1; ++y) {
        if ((y - r->top) % 2) continue;
        PatBlt(hdc, r->left, y, 1, 1, DSTINVERT);
        if (r->right - 1 > r->left) PatBlt(hdc, r->right - 1, y, 1, 1, DSTINVERT);
    }
}
