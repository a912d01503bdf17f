// The system's classes, kept across desktops and registered at each boot.
#include "systemclass.h"

#include <vector>

#include "platform/driver.h"

namespace emu::user {

namespace {
struct SystemClass {
    WNDCLASS wc;
    DescribeFn describe;
    LPCSTR cursor;   // the system picture loaded at each boot, when wc has none
};
std::vector<SystemClass>& systemClasses() {
    static auto* list = new std::vector<SystemClass>;   // filled before main, used to the end
    return *list;
}
}  // namespace

void addSystemClass(const WNDCLASS& wc, DescribeFn describe, LPCSTR cursor) {
    systemClasses().push_back(SystemClass{wc, describe, cursor});
}

DescribeFn systemClassDescriber(LPCSTR className) {
    if (!className) return nullptr;
    for (const SystemClass& c : systemClasses())
        if (lstrcmpi(c.wc.lpszClassName, className) == 0) return c.describe;
    return nullptr;
}

// Called at boot on the driver's side, whose module is none.
void registerSystemClasses() {
    for (const SystemClass& c : systemClasses()) {
        WNDCLASS wc = c.wc;
        if (!wc.hCursor && c.cursor) wc.hCursor = LoadCursor(0, c.cursor);
        RegisterClass(&wc);
    }
}

}  // namespace emu::user

namespace emu {

std::string describeControl(HWND hwnd) {
    char cls[64] = "";
    if (!IsWindow(hwnd) || !GetClassName(hwnd, cls, sizeof cls)) return "";
    user::DescribeFn f = user::systemClassDescriber(cls);
    return f ? f(hwnd) : "";
}

}  // namespace emu::user
