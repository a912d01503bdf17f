// The system input queue and the driver's key and mouse events.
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
    q.head = (q.head + 1) % kInputSize;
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
    if (q.count == kInputSize) return;
    q.events[static_cast<size_t>((q.head + q.count) % kInputSize)] = e;
    ++q.count;
}

}  // namespace emu::user

using namespace emu::user;

namespace emu {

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

void mouseEvent(POINT screen, UINT msg) {
    if (!deskUp()) return;
    if (desk().config.keyStep) advanceClock(desk().config.keyStep);
    InputQueue& q = inputQueue();
    q.cursor = screen;
    HWND capture = tree().capture;
    HWND target = capture && win(capture) ? capture : WindowFromPoint(screen);
    if (!target) return;
    RECT r;
    GetWindowRect(target, &r);
    WPARAM keys = q.buttons;
    const BYTE* asyncState = keyboard().asyncState;
    if (asyncState[VK_SHIFT] & 0x80) keys |= MK_SHIFT;
    if (asyncState[VK_CONTROL] & 0x80) keys |= MK_CONTROL;
    auto cx = static_cast<uint16_t>(screen.x - r.left);
    auto cy = static_cast<uint16_t>(screen.y - r.top);
    InputEvent e;
    e.key = false;
    e.message = msg;
    e.wParam = keys;
    e.lParam = static_cast<LPARAM>(static_cast<uint32_t>(cx) | (static_cast<uint32_t>(cy) << 16));
    e.time = tickNow();
    e.pt = screen;
    e.hwnd = target;
    pushInput(e);
}
}  // namespace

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
