// The message box drawn for real: a modal dialog built in code with the
// caption, the icon, the text wrapped at word breaks and the buttons of its
// style, answered by a button (mouse, Enter, Esc, mnemonics) or, under the
// driver, from the queued answers once the desktop is idle. USER keeps the
// record of every box; this draws it and runs it.
#include <algorithm>
#include <cstring>

#include "dialog.h"
#include "platform_dlg_txt/texts.h"
#include "user/modal.h"
#include "user/msgbox.h"

namespace emu::dlg {
namespace {

constexpr int kMargin = 16;          // around the contents and between the rows
constexpr int kIconSize = 32;
constexpr int kButtonHeight = 28;    // 14 dialog units
constexpr int kButtonMinWidth = 80;  // 40 dialog units
constexpr int kButtonPad = 24;       // beside the widest label
constexpr int kButtonGap = 16;
constexpr UINT kTextFormat = DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS;

struct Box {
    user::OpenBox* open = nullptr;
    HICON icon = 0;
    RECT text{};   // client coordinates
    const int* ids = nullptr;
    int count = 0;
};

const char* labelOf(int id) {
    switch (id) {
    case IDOK: return platform_dlg_txt::TXT_OK;
    case IDCANCEL: return platform_dlg_txt::TXT_CANCEL;
    case IDABORT: return platform_dlg_txt::TXT_ABORT;
    case IDRETRY: return platform_dlg_txt::TXT_RETRY;
    case IDIGNORE: return platform_dlg_txt::TXT_IGNORE;
    case IDYES: return platform_dlg_txt::TXT_YES;
    default: return platform_dlg_txt::TXT_NO;
    }
}

HICON iconOf(UINT style) {
    switch (style & 0xF0) {
    case MB_ICONHAND: return LoadIcon(0, IDI_HAND);
    case MB_ICONQUESTION: return LoadIcon(0, IDI_QUESTION);
    case MB_ICONEXCLAMATION: return LoadIcon(0, IDI_EXCLAMATION);
    case MB_ICONASTERISK: return LoadIcon(0, IDI_ASTERISK);
    default: return 0;
    }
}

Box* boxOf(HWND h) {
    Dialog* d = dialogOf(h);
    return d ? static_cast<Box*>(d->box) : nullptr;
}

// A label's width as drawn, its '&' not counted.
int labelWidth(HDC dc, const char* label) {
    RECT r{0, 0, 0, 0};
    DrawText(dc, label, -1, &r, DT_CALCRECT | DT_SINGLELINE);
    return r.right - r.left;
}

BOOL boxProc(HWND h, UINT m, WPARAM w, LPARAM) {
    Box* b = boxOf(h);
    if (!b) return FALSE;
    switch (m) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(h, &ps);
        if (b->icon) DrawIcon(dc, kMargin, kMargin, b->icon);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        RECT r = b->text;
        DrawText(dc, b->open->rec.text.c_str(), -1, &r, kTextFormat);
        EndPaint(h, &ps);
        return TRUE;
    }
    case WM_COMMAND: {
        int id = w;
        bool has = std::find(b->ids, b->ids + b->count, id) != b->ids + b->count;
        // Esc and Close: Cancel where the box has it, OK on a box of OK alone.
        if (!has && id == IDCANCEL && b->count == 1) {
            id = IDOK;
            has = true;
        }
        if (has) user::answerBox(b->open, id);
        return TRUE;
    }
    default:
        return FALSE;
    }
}

HWND createBox(Box* b, HWND owner) {
    const MessageBoxRecord& rec = b->open->rec;
    b->count = user::boxButtons(rec.style, &b->ids);
    b->icon = iconOf(rec.style);
    int def = std::min(static_cast<int>((rec.style >> 8) & 0x0F), b->count - 1);

    HDC dc = GetDC(0);
    int buttonW = kButtonMinWidth;
    for (int i = 0; i < b->count; ++i)
        buttonW = std::max(buttonW, labelWidth(dc, labelOf(b->ids[i])) + kButtonPad);
    ScreenSize screen = screenSize();
    int textLeft = kMargin + (b->icon ? kIconSize + kMargin : 0);
    RECT t{0, 0, static_cast<int16_t>(screen.width * 5 / 8 - textLeft - kMargin), 0};
    DrawText(dc, rec.text.c_str(), -1, &t, kTextFormat | DT_CALCRECT);
    ReleaseDC(0, dc);
    int textW = t.right - t.left, textH = t.bottom - t.top;
    int contentH = std::max(textH, b->icon ? kIconSize : 0);
    int textTop = kMargin + (contentH - textH) / 2;
    b->text = RECT{static_cast<int16_t>(textLeft), static_cast<int16_t>(textTop),
                   static_cast<int16_t>(textLeft + textW), static_cast<int16_t>(textTop + textH)};
    int rowW = b->count * buttonW + (b->count - 1) * kButtonGap;
    int clientW = std::max(textLeft + textW + kMargin, rowW + 2 * kMargin);
    int rowTop = kMargin + contentH + kMargin;
    int clientH = rowTop + kButtonHeight + kMargin;

    DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    int fx = 0, fy = 0;
    frameExtent(style, false, &fx, &fy);
    int wW = clientW + fx, wH = clientH + fy;
    int x = std::max(0, (screen.width - wW) / 2), y = std::max(0, (screen.height - wH) / 2);
    RECT wr{static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<int16_t>(x + wW),
            static_cast<int16_t>(y + wH)};
    // A box given no caption says so, as Windows did; the record keeps the caption given.
    const char* caption = rec.caption.empty() ? platform_dlg_txt::TXT_ERROR : rec.caption.c_str();
    HINSTANCE inst = GetCurrentTask();
    HWND h = createDialogWindow(inst, owner, style, caption, wr, boxProc);
    if (!h) return 0;
    Dialog* d = dialogOf(h);
    d->modal = true;
    d->messageBox = true;
    d->box = b;
    d->defId = static_cast<WORD>(b->ids[def]);
    int bx = (clientW - rowW) / 2;
    HWND defButton = 0;
    for (int i = 0; i < b->count; ++i) {
        DWORD bs = WS_CHILD | WS_VISIBLE | WS_TABSTOP | (i == 0 ? WS_GROUP : 0) |
                   (i == def ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
        HWND c = CreateWindow("BUTTON", labelOf(b->ids[i]), bs, bx + i * (buttonW + kButtonGap),
                              rowTop, buttonW, kButtonHeight, h, static_cast<HMENU>(b->ids[i]),
                              inst, nullptr);
        if (i == def) defButton = c;
    }
    d->focus = defButton;
    // A box of a program in the background does not take the keys from the
    // program the user types in; it is activated when clicked.
    HWND active = GetActiveWindow();
    if (active && GetWindowTask(active) != GetCurrentTask()) {
        ShowWindow(h, SW_SHOWNOACTIVATE);
        return h;
    }
    ShowWindow(h, SW_SHOWNORMAL);
    if (defButton && IsWindow(defButton)) focusControl(h, defButton, false);
    return h;
}

struct Running {
    user::OpenBox* open;
    HWND hwnd;
};

bool answered(void* arg) { return static_cast<Running*>(arg)->open->answered; }

bool takeMessage(MSG* m, void* arg) { return IsDialogMessage(static_cast<Running*>(arg)->hwnd, m); }

void presentBox(user::OpenBox* open, HWND owner) {
    if (owner && !IsWindow(owner)) owner = 0;
    HWND before = GetFocus();
    Box b;
    b.open = open;
    Running run{open, createBox(&b, owner)};
    user::runModalLoop(owner, answered, &run, run.hwnd ? takeMessage : nullptr);
    if (Dialog* d = dialogOf(run.hwnd)) {
        d->box = nullptr;
        DestroyWindow(run.hwnd);
    }
    returnFocus(before);
}

const bool kPresenter = [] {
    user::setBoxPresenter(presentBox);
    return true;
}();

}  // namespace
}  // namespace emu::dlg
