// The system input queue and the driver's key and mouse events.
#include <algorithm>

#include "cursor.h"
#include "desktop.h"
#include "input.h"
#include "keyboard.h"
#include "windows.h"

namespace emu::user {

InputQueue& inputQueue() {
    static auto* q = new InputQueue;   // never destroyed: in use until the very end
    return *q;
}

namespace {

HWND keyTarget() {
    WindowTree& t = tree();
    if (t.focus && win(t.focus)) return t.focus;
    if (t.active && win(t.active)) return t.active;
    return 0;
}

}  // namespace

HWND inputTarget(const InputEvent& e) {
    if (e.key) return keyTarget();
    return win(e.hwnd) ? e.hwnd : 0;
}

void popInput() {
    InputQueue& q = inputQueue();
    q.head = (q.head + 1) % static_cast<int>(q.events.size());
    --q.count;
}

void settleInput() {
    // Input addressed to no window is dropped when it reaches the head.
    InputQueue& q = inputQueue();
    while (q.count && !inputTarget(q.events[static_cast<size_t>(q.head)])) popInput();
}

const InputEvent* headInput() {
    settleInput();
    InputQueue& q = inputQueue();
    return q.count ? &q.events[static_cast<size_t>(q.head)] : nullptr;
}

void pushInput(const InputEvent& e) {
    InputQueue& q = inputQueue();
    const int size = static_cast<int>(q.events.size());
    if (q.count == size) {
        // Full: grow, the oldest first, rather than lose a key (a key lost
        // between its press and its release stays down in the program).
        std::vector<InputEvent> grown(q.events.size() * 2);
        for (int i = 0; i < q.count; ++i)
            grown[static_cast<size_t>(i)] = q.events[static_cast<size_t>((q.head + i) % size)];
        q.events.swap(grown);
        q.head = 0;
    }
    q.events[static_cast<size_t>((q.head + q.count) % static_cast<int>(q.events.size()))] = e;
    ++q.count;
    if (q.listener) {
        InputNote n;
        n.kind = e.key ? InputNote::Kind::key : InputNote::Kind::mouse;
        n.message = e.message;
        n.time = now();
        n.pt = e.pt;
        if (e.key) {
            n.vk = static_cast<WORD>(e.wParam);
            n.down = e.message == WM_KEYDOWN || e.message == WM_SYSKEYDOWN;
            n.repeat = n.down && (static_cast<uint32_t>(e.lParam) & (1u << 30));
        } else {
            // A press on a client area or on a frame alike.
            UINT m = e.message >= WM_NCMOUSEMOVE && e.message <= WM_NCRBUTTONDBLCLK
                         ? e.message - WM_NCMOUSEMOVE + WM_MOUSEMOVE
                         : e.message;
            n.down = m == WM_LBUTTONDOWN || m == WM_RBUTTONDOWN || m == WM_LBUTTONDBLCLK ||
                     m == WM_RBUTTONDBLCLK;
        }
        q.listener(n);
    }
}

void notifyText(const std::string& sjis) {
    InputQueue& q = inputQueue();
    if (!q.listener) return;
    InputNote n;
    n.kind = InputNote::Kind::text;
    n.text = sjis;
    n.time = now();
    q.listener(n);
}

}  // namespace emu::user

using namespace emu::user;

namespace emu {

int inputRoom() { return deskUp() ? std::max(0, kInputSize - inputQueue().count) : 0; }

void keyEvent(WORD vk, BYTE scanCode, bool extended, bool down, bool repeat) {
    if (!deskUp() || vk > 0xFF) return;
    if (desk().config.keyStep) advanceClock(desk().config.keyStep);
    BYTE* asyncState = keyboard().asyncState;
    BYTE& async = asyncState[vk];
    // Alt counts as held for its own press and release.
    bool alt = vk == VK_MENU || (asyncState[VK_MENU] & 0x80);
    if (down) {
        if (!(async & 0x80)) async ^= 0x01;
        async |= 0x80;
    } else {
        async &= static_cast<BYTE>(~0x80);
    }
    bool sys = alt || vk == VK_F10;
    UINT msg = down ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys ? WM_SYSKEYUP : WM_KEYUP);
    uint32_t lp = 1u | (static_cast<uint32_t>(scanCode) << 16) | (extended ? 1u << 24 : 0u) |
                  (alt ? 1u << 29 : 0u) | ((down ? repeat : true) ? 1u << 30 : 0u) |
                  (down ? 0u : 1u << 31);
    InputEvent e;
    e.key = true;
    e.message = msg;
    e.wParam = vk;
    e.lParam = static_cast<LPARAM>(lp);
    e.time = tickNow();
    e.pt = inputQueue().cursor;
    pushInput(e);
}

namespace {
void layoutKeyEvent(WORD vk, bool down, bool repeat) {
    LayoutKey k{vk, 0, false};
    layoutKey(vk, &k);
    keyEvent(vk, k.scanCode, k.extended, down, repeat);
}

constexpr DWORD kDoubleClickTime = 500;

bool isPress(UINT msg) { return msg == WM_LBUTTONDOWN || msg == WM_RBUTTONDOWN; }

// A press close enough in time and place to the last one, on the same part
// of the same window, is a double-click: client areas only for CS_DBLCLKS
// classes, frames always (a double-click on a caption maximises).
bool doubleClick(InputQueue& q, UINT msg, POINT pt, HWND target, int hit) {
    const Window* w = win(target);
    bool wanted = hit != HTCLIENT || (w && (w->classStyle & CS_DBLCLKS));
    int dx = pt.x - q.lastPressPt.x, dy = pt.y - q.lastPressPt.y;
    bool near = dx <= GetSystemMetrics(SM_CXDOUBLECLK) && dx >= -GetSystemMetrics(SM_CXDOUBLECLK) &&
                dy <= GetSystemMetrics(SM_CYDOUBLECLK) && dy >= -GetSystemMetrics(SM_CYDOUBLECLK);
    bool dbl = wanted && q.lastPress == msg && q.lastPressHwnd == target && q.lastPressHit == hit &&
               tickNow() - q.lastPressTime <= kDoubleClickTime && near;
    if (dbl) {
        q.lastPress = 0;   // a third press starts again
    } else {
        q.lastPress = msg;
        q.lastPressTime = tickNow();
        q.lastPressPt = pt;
        q.lastPressHwnd = target;
        q.lastPressHit = hit;
    }
    return dbl;
}

void queueMouse(UINT msg, WPARAM wParam, LPARAM lParam, POINT screen, HWND target) {
    InputEvent e;
    e.key = false;
    e.message = msg;
    e.wParam = wParam;
    e.lParam = lParam;
    e.time = tickNow();
    e.pt = screen;
    e.hwnd = target;
    pushInput(e);
}

LPARAM relative(POINT screen, POINT origin) {
    return packPoint(screen.x - origin.x, screen.y - origin.y);
}

bool enabledUp(HWND h) {
    for (Window* w = win(h); w; w = win(w->parent))
        if (w->style & WS_DISABLED) return false;
    return true;
}

// The pointer's event as it happens: the capture takes it in client
// coordinates; otherwise the window under the pointer is asked where it was
// hit (WM_NCHITTEST), sets the pointer's shape (WM_SETCURSOR), is activated
// by a press (WM_MOUSEACTIVATE), and gets a client or a frame message.
void mouseEvent(POINT screen, UINT msg) {
    if (!deskUp()) return;
    if (desk().config.keyStep) advanceClock(desk().config.keyStep);
    InputQueue& q = inputQueue();
    q.cursor = screen;
    WPARAM keys = q.buttons;
    const BYTE* asyncState = keyboard().asyncState;
    if (asyncState[VK_SHIFT] & 0x80) keys |= MK_SHIFT;
    if (asyncState[VK_CONTROL] & 0x80) keys |= MK_CONTROL;
    HWND capture = tree().capture;
    if (capture && win(capture)) {
        if (isPress(msg) && doubleClick(q, msg, screen, capture, HTCLIENT)) msg += 2;
        queueMouse(msg, keys, relative(screen, clientOrigin(win(capture))), screen, capture);
        return;
    }
    HWND target = WindowFromPoint(screen);
    if (!target) {
        SetCursor(systemCursor(SystemCursor::Arrow));
        return;
    }
    LPARAM at = packPoint(screen.x, screen.y);
    if (!enabledUp(target)) {
        // A disabled window takes no input; it may still show its shape.
        SendMessage(target, WM_SETCURSOR, target, packPoint(HTERROR, msg));
        return;
    }
    int hit = static_cast<int16_t>(SendMessage(target, WM_NCHITTEST, 0, at));
    if (!win(target)) return;
    SendMessage(target, WM_SETCURSOR, target, packPoint(hit, msg));
    if (!win(target)) return;
    if (isPress(msg)) {
        HWND top = topLevelOf(target);
        if (top && top != tree().active) {
            int how = static_cast<int>(SendMessage(target, WM_MOUSEACTIVATE, top, packPoint(hit, msg)));
            if (how != MA_NOACTIVATE && how != MA_NOACTIVATEANDEAT && win(top)) {
                tree().clickActivating = true;
                SetActiveWindow(top);
                tree().clickActivating = false;
            }
            if (how == MA_ACTIVATEANDEAT || how == MA_NOACTIVATEANDEAT || !win(target)) return;
        }
        if (doubleClick(q, msg, screen, target, hit)) msg += 2;   // ...DOWN to ...DBLCLK
    }
    if (hit == HTCLIENT) {
        queueMouse(msg, keys, relative(screen, clientOrigin(win(target))), screen, target);
    } else if (hit != HTNOWHERE && hit != HTERROR && hit != HTTRANSPARENT) {
        UINT nc = static_cast<UINT>(msg - WM_MOUSEMOVE + WM_NCMOUSEMOVE);
        queueMouse(nc, static_cast<WPARAM>(hit), at, screen, target);
    }
}
}  // namespace

void onInput(std::function<void(const InputNote&)> listener) {
    if (deskUp()) inputQueue().listener = std::move(listener);
}

void keyDown(WORD vk) { layoutKeyEvent(vk, true, false); }
void keyUp(WORD vk) { layoutKeyEvent(vk, false, false); }
void keyRepeat(WORD vk) { layoutKeyEvent(vk, true, true); }

void mouseMove(POINT screen) { mouseEvent(screen, WM_MOUSEMOVE); }

void mouseButton(POINT screen, bool left, bool down) {
    if (!deskUp()) return;
    InputQueue& q = inputQueue();
    WPARAM bit = left ? MK_LBUTTON : MK_RBUTTON;
    if (down) q.buttons = static_cast<BYTE>(q.buttons | bit);
    else q.buttons = static_cast<BYTE>(q.buttons & ~bit);
    UINT msg = left ? (down ? WM_LBUTTONDOWN : WM_LBUTTONUP) : (down ? WM_RBUTTONDOWN : WM_RBUTTONUP);
    mouseEvent(screen, msg);
}

}  // namespace emu
