/*
 * Represents each real program as a task of the emulated desktop whose windows pass the key
 * messages and input-method strings they get to one shared sink. Callers outside those tasks start
 * a task or post a message to a window, then run the desktop until it is idle, by which time the
 * window procedure has done the work. A new window is handed back through the shared added(),
 * which is therefore cleared before each request and read after the run. Windows are counted per
 * task, and the task ends with its last one.
 */
#include "standin.h"

#include <cstring>
#include <map>
#include <set>

#include "platform/wingdi.h"

namespace xim {
namespace {

const char kClass[] = "SwivelXClient";
// Asked of a stand-in window by the bridge, from outside its task.
constexpr UINT WM_STANDIN_FOCUS = WM_USER + 1;
constexpr UINT WM_STANDIN_ADD = WM_USER + 2;

ReceivedSink& sink() {
    static ReceivedSink s;
    return s;
}

// Every stand-in window with its task's window count, kept by the tasks.
std::map<HINSTANCE, int>& windowsOfTask() {
    static std::map<HINSTANCE, int> m;
    return m;
}
std::set<HWND>& standIns() {
    static std::set<HWND> s;
    return s;
}
HWND& added() {
    static HWND h = 0;
    return h;
}

// The handle is in the low word of lParam. The copy stops at the block's size if no terminator
// comes first, and a handle that cannot be locked gives an empty string, which the caller drops.
std::string imeString(LPARAM lParam) {
    HGLOBAL h = static_cast<HGLOBAL>(lParam & 0xFFFF);
    const char* p = static_cast<const char*>(GlobalLock(h));
    std::string s = p ? std::string(p, strnlen(p, GlobalSize(h))) : std::string();
    if (p) GlobalUnlock(h);
    return s;
}

HWND makeWindow(HINSTANCE inst, const char* title) {
    // Small, at the foot of the screen: the real program is elsewhere.
    const emu::ScreenSize screen = emu::screenSize();
    // Windows are staggered by 8 pixels and start over after eight: with 9 open, n % 8 is 1, so on
    // an 800 by 600 screen the next goes to 612, 532.
    const int n = static_cast<int>(standIns().size());
    HWND w = CreateWindow(kClass, title, WS_OVERLAPPED | WS_CAPTION | WS_BORDER,
                          screen.width - 180 - 8 * (n % 8), screen.height - 60 - 8 * (n % 8), 180,
                          40, 0, 0, inst, nullptr);
    if (!w) return 0;
    standIns().insert(w);
    ++windowsOfTask()[inst];
    ShowWindow(w, SW_SHOWNOACTIVATE);
    return w;
}

LRESULT standInProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP: {
        Received r;
        r.window = hwnd;
        r.vk = wParam;
        // Bits 16 to 23 hold the scan code, bit 24 the extended flag and bit 30 whether the key
        // was already down: 0x014D0001 is scan code 0x4D, extended, not a repeat.
        r.scanCode = static_cast<BYTE>((lParam >> 16) & 0xFF);
        r.extended = ((lParam >> 24) & 1) != 0;
        r.down = msg == WM_KEYDOWN || msg == WM_SYSKEYDOWN;
        // Bit 30 is set on releases too, so it counts as a repeat only for a press.
        r.repeat = r.down && ((lParam >> 30) & 1) != 0;
        if (sink()) sink()(r);
        return 0;
    }
    case WM_IME_REPORT:
        if (wParam == IR_STRING) {
            Received r;
            r.kind = Received::Text;
            r.window = hwnd;
            r.text = imeString(lParam);
            if (sink() && !r.text.empty()) sink()(r);
            return 1;
        }
        break;
    case WM_STANDIN_FOCUS:
        SetActiveWindow(hwnd);
        SetFocus(hwnd);
        return 0;
    case WM_STANDIN_ADD: {
        char title[128] = "";
        GetWindowText(hwnd, title, sizeof title);
        // The new window belongs to the same instance, so it adds to the same task's count.
        added() = makeWindow(GetWindowWord(hwnd, GWW_HINSTANCE), title);
        return 0;
    }
    case WM_DESTROY: {
        standIns().erase(hwnd);
        const HINSTANCE inst = GetWindowWord(hwnd, GWW_HINSTANCE);
        // With two windows, closing one leaves 1 and the task goes on; closing the other gives 0,
        // and the quit message ends the loop in standInMain.
        if (--windowsOfTask()[inst] <= 0) {
            windowsOfTask().erase(inst);
            PostQuitMessage(0);
        }
        return 0;
    }
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

int standInMain(HINSTANCE inst, HINSTANCE, LPSTR cmdLine, int) {
    WNDCLASS wc{};
    wc.lpfnWndProc = standInProc;
    wc.hInstance = inst;
    wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = kClass;
    RegisterClass(&wc);
    added() = makeWindow(inst, cmdLine ? cmdLine : "");
    // Without a window no WM_DESTROY would come to end the loop below, so the task ends here.
    if (!added()) return 1;
    MSG m;
    // No TranslateMessage: the real program makes its own characters.
    while (GetMessage(&m, 0, 0, 0)) DispatchMessage(&m);
    return 0;
}

}  // namespace

void setReceivedSink(ReceivedSink s) { sink() = std::move(s); }

std::string standInPath(const std::string& dosName) { return kStandInFolder + dosName; }

HWND startStandIn(const std::string& dosName) {
    const std::string path = standInPath(dosName);
    emu::registerProgram(path, standInMain);
    added() = 0;
    // dosName is passed as the command line, which standInMain uses as the window's title.
    HINSTANCE inst = emu::startProgram(path, dosName);
    if (!inst) return 0;
    emu::runUntilIdle();
    return added();
}

HWND addStandInWindow(HWND window) {
    if (!isStandIn(window)) return 0;
    added() = 0;
    PostMessage(window, WM_STANDIN_ADD, 0, 0);
    emu::runUntilIdle();
    return added();
}

void closeStandInWindow(HWND window) {
    if (!isStandIn(window)) return;
    PostMessage(window, WM_CLOSE, 0, 0);
    emu::runUntilIdle();
}

void focusStandIn(HWND window) {
    if (!isStandIn(window) || GetFocus() == window) return;
    PostMessage(window, WM_STANDIN_FOCUS, 0, 0);
    emu::runUntilIdle();
}

bool isStandIn(HWND window) { return standIns().count(window) != 0; }

}  // namespace xim
