// Stand-ins for a frame's menu bar until the frames carry one.
#include <map>

#include "platform/win.h"

namespace {
std::map<HWND, HMENU>& bars() {
    static auto* b = new std::map<HWND, HMENU>;
    return *b;
}
}  // namespace

__attribute__((weak)) BOOL SetMenu(HWND hwnd, HMENU menu) {
    if (!IsWindow(hwnd)) return FALSE;
    bars()[hwnd] = menu;
    return TRUE;
}
__attribute__((weak)) HMENU GetMenu(HWND hwnd) {
    auto it = bars().find(hwnd);
    return it != bars().end() && IsWindow(hwnd) && IsMenu(it->second) ? it->second : 0;
}
__attribute__((weak)) void DrawMenuBar(HWND) {}
