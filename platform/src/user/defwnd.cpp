// What a window does by default: its text, closing, focusing when
// activated, painting (its frame, its background), the frame's mouse and
// system commands (frame.h), the pointer's shape, Alt, F10 and Alt+F4.
#include <algorithm>
#include <cstring>

#include "cursor.h"
#include "frame.h"
#include "windows.h"

using namespace emu::user;

// Goes through the window's own procedure, which may handle the text itself; a null text is sent
// as an empty string.
void SetWindowText(HWND hwnd, LPCSTR text) {
    SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : ""));
}

int GetWindowText(HWND hwnd, LPSTR buffer, int size) {
    if (!buffer || size <= 0) return 0;
    // Emptied first, so the caller has a valid string even when the window doesn't exist or its
    // procedure writes nothing.
    buffer[0] = 0;
    if (!win(hwnd)) return 0;
    return static_cast<int>(
        SendMessage(hwnd, WM_GETTEXT, static_cast<WPARAM>(std::min(size, 0xFFFF)), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLength(HWND hwnd) {
    return win(hwnd) ? static_cast<int>(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0)) : 0;
}

namespace {

HWND frameOf(HWND hwnd) { return topLevelOf(hwnd); }

// For WM_SETCURSOR, wParam names the window under the pointer. A parent asked about its child's
// hit therefore answers FALSE here, and the child goes on to choose the shape.
bool ownsHit(HWND hwnd, WPARAM under) { return under == hwnd; }

// The default pointer over a part of the window itself.
BOOL setDefaultCursor(Window* w, int hit) {
    SystemCursor shape;
    switch (hit) {
    case HTCLIENT:
        // Without a class cursor the shape is left as it is, for the program to set.
        if (!w->classCursor) return FALSE;
        SetCursor(w->classCursor);
        return TRUE;
    case HTLEFT:
    case HTRIGHT:
        shape = SystemCursor::SizeWE;
        break;
    case HTTOP:
    case HTBOTTOM:
        shape = SystemCursor::SizeNS;
        break;
    case HTTOPLEFT:
    case HTBOTTOMRIGHT:
    case HTGROWBOX:
        shape = SystemCursor::SizeNWSE;
        break;
    case HTTOPRIGHT:
    case HTBOTTOMLEFT:
        shape = SystemCursor::SizeNESW;
        break;
    default:
        shape = SystemCursor::Arrow;
        break;
    }
    SetCursor(systemCursor(shape));
    return TRUE;
}

// Each half is sign-extended, because points left of or above the origin are negative: a low word
// of 0xFFF6 gives x = -10.
POINT pointOf(LPARAM lParam) {
    return POINT{static_cast<int16_t>(lParam & 0xFFFF), static_cast<int16_t>((lParam >> 16) & 0xFFFF)};
}

}  // namespace

// Several cases send messages whose handlers may destroy the window; w must be looked up again
// before it is used after such a send.
LRESULT DefWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Window* w = win(hwnd);
    if (!w) return 0;
    switch (msg) {
    case WM_CLOSE:
        DestroyWindow(hwnd);
        return 0;
    case WM_SETTEXT:
        w->text = lParam ? reinterpret_cast<const char*>(lParam) : "";
        // The caption (or the icon's title) shows the new text.
        if (w->client.top > 0 || (w->style & WS_MINIMIZE)) paintFrame(hwnd, w->captionActive);
        return TRUE;
    case WM_GETTEXT: {
        auto* buf = reinterpret_cast<char*>(lParam);
        if (!buf || wParam == 0) return 0;
        // wParam counts the closing zero. With room for 5, "SWIVEL" is cut to "SWIV" and 4 is
        // returned.
        size_t n = std::min(w->text.size(), static_cast<size_t>(wParam) - 1);
        std::memcpy(buf, w->text.data(), n);
        buf[n] = 0;
        return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(w->text.size());
    case WM_ACTIVATE:
        // A minimized window is activated without taking the focus.
        if (wParam != WA_INACTIVE && !(w->style & WS_MINIMIZE)) SetFocus(hwnd);
        return 0;
    case WM_NCACTIVATE:
        w->captionActive = wParam != FALSE;
        paintFrame(hwnd, w->captionActive);
        return TRUE;
    case WM_NCCALCSIZE: {
        auto* p = reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam);
        if (!p) return 0;
        RECT& r = p->rgrc[0];
        FrameParts f;
        // A minimized window gets an empty client area at its top left corner.
        if (w->style & WS_MINIMIZE) {
            r.right = r.left;
            r.bottom = r.top;
            return 0;
        }
        frameLayout(w->style, w->parent != 0, w->menu, r.right - r.left, r.bottom - r.top, &f);
        // frameLayout is given only a size, so its client rectangle is relative to the window's
        // corner and is moved by r's own corner. For a window at (100, 50) and a client part
        // starting at (4, 20), the result starts at (104, 70).
        r = RECT{static_cast<int16_t>(r.left + f.client.left), static_cast<int16_t>(r.top + f.client.top),
                 static_cast<int16_t>(r.left + f.client.right),
                 static_cast<int16_t>(r.top + f.client.bottom)};
        return 0;
    }
    case WM_NCHITTEST:
        return frameHitTest(w, pointOf(lParam));
    case WM_NCPAINT:
        paintFrame(hwnd, w->captionActive);
        return 0;
    case WM_NCLBUTTONDOWN:
        // The hit code is narrowed to a signed 16-bit value because some codes, such as HTERROR,
        // are negative.
        frameButtonDown(hwnd, static_cast<int16_t>(wParam), pointOf(lParam));
        return 0;
    case WM_NCLBUTTONDBLCLK:
        frameDoubleClick(hwnd, static_cast<int16_t>(wParam), pointOf(lParam));
        return 0;
    case WM_SETCURSOR: {
        // The parent decides first; then the window's own part.
        if (w->parent && SendMessage(w->parent, WM_SETCURSOR, wParam, lParam)) return TRUE;
        // The parent's handler may have destroyed this window, hence the new lookup.
        if (!(w = win(hwnd)) || !ownsHit(hwnd, wParam)) return FALSE;
        int hit = static_cast<int16_t>(lParam & 0xFFFF);
        if (hit == HTERROR) {
            SetCursor(systemCursor(SystemCursor::Arrow));
            return TRUE;
        }
        return setDefaultCursor(w, hit);
    }
    case WM_MOUSEACTIVATE:
        if (w->parent) {
            // The parent is asked first, and any nonzero answer from it stands; otherwise the
            // window is activated and the click is kept.
            LRESULT r = SendMessage(w->parent, WM_MOUSEACTIVATE, wParam, lParam);
            if (r) return r;
        }
        return MA_ACTIVATE;
    case WM_ERASEBKGND: {
        // The 0 returned without a background brush makes BeginPaint leave fErase TRUE, which
        // tells the program that erasing is still its job.
        if (!w->classBackground || !wParam) return 0;
        RECT r;
        GetClientRect(hwnd, &r);
        FillRect(static_cast<HDC>(wParam), &r, w->classBackground);
        return 1;
    }
    case WM_PAINT: {
        PAINTSTRUCT ps;
        // Nothing is drawn between the two calls, but BeginPaint draws a dirty frame, has the
        // background erased and clears the update region, so the window stops needing paint.
        BeginPaint(hwnd, &ps);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_QUERYOPEN:
        return TRUE;
    case WM_SYSCOMMAND:
        systemCommand(hwnd, wParam, lParam);
        return 0;
    case WM_KEYDOWN:
        // Another key pressed while Alt is down means that Alt's release must not enter the menu
        // bar.
        frameKeys().altAlone = false;
        return 0;
    case WM_SYSKEYDOWN: {
        // Bit 30 is set when the key was already down. Without this test, Alt repeating after an
        // Alt+key combination would set altAlone again, and its release would open the menu.
        bool repeat = static_cast<uint32_t>(lParam) & (1u << 30);
        if (wParam == VK_MENU) {
            if (!repeat) frameKeys().altAlone = true;
            return 0;
        }
        // Below, bit 29 of lParam tells whether Alt is held.
        frameKeys().altAlone = false;
        // Alt+F4 closes the top-level window; F10 enters its menu bar.
        if (wParam == VK_F10 && !(static_cast<uint32_t>(lParam) & (1u << 29)))
            SendMessage(frameOf(hwnd), WM_SYSCOMMAND, SC_KEYMENU, 0);
        else if (wParam == 0x73 && (static_cast<uint32_t>(lParam) & (1u << 29)))
            PostMessage(frameOf(hwnd), WM_SYSCOMMAND, SC_CLOSE, 0);
        return 0;
    }
    case WM_SYSKEYUP:
        // Alt pressed and released alone enters the menu bar.
        if (wParam == VK_MENU && frameKeys().altAlone) {
            // Cleared before the send, so that one press of Alt enters the menu bar once.
            frameKeys().altAlone = false;
            SendMessage(frameOf(hwnd), WM_SYSCOMMAND, SC_KEYMENU, 0);
        }
        return 0;
    case WM_SYSCHAR:
        // Only characters typed with Alt held go to the menu, passed in lParam as the key to look
        // for.
        if (static_cast<uint32_t>(lParam) & (1u << 29))
            SendMessage(frameOf(hwnd), WM_SYSCOMMAND, SC_KEYMENU, static_cast<LPARAM>(wParam & 0xFF));
        return 0;
    default:
        return 0;
    }
}
