// Window classes: registered per module, shared by the module's instances.
#include <algorithm>

#include "classes.h"
#include "desktop.h"
#include "tasks.h"

namespace emu::user {

// Keeps one table of window classes, filled by RegisterClass and searched by name without regard
// to case. A name is unique only within a module, so a lookup names the module it prefers. Lookups
// return pointers into the table itself, which must not be held across a registration or removal.
ClassTable& classTable() {
    static auto* c = new ClassTable;   // never destroyed: in use until the very end
    return *c;
}

const WndClass* findClass(LPCSTR name, const std::string& module) {
    if (!name) return nullptr;
    const WndClass* any = nullptr;
    for (const WndClass& c : classTable().classes) {
        if (lstrcmpi(c.name.c_str(), name) != 0) continue;
        // The module's own class wins wherever it stands; otherwise the earliest registered class
        // of that name from another module serves.
        if (c.module == module) return &c;
        if (!any) any = &c;
    }
    return any;
}

void removeModuleClasses(const std::string& module) {
    auto& cl = classTable().classes;
    cl.erase(std::remove_if(cl.begin(), cl.end(), [&](const WndClass& c) { return c.module == module; }),
             cl.end());
}

}  // namespace emu::user

using namespace emu::user;

ATOM RegisterClass(const WNDCLASS* wc) {
    if (!deskUp() || !wc || !wc->lpszClassName || !wc->lpszClassName[0]) return 0;
    Task* t = currentTask();
    auto& classes = classTable().classes;
    for (const WndClass& c : classes)
        if (c.module == t->module && lstrcmpi(c.name.c_str(), wc->lpszClassName) == 0) return 0;
    WndClass c;
    c.name = wc->lpszClassName;
    c.module = t->module;
    c.style = wc->style;
    c.proc = wc->lpfnWndProc;
    // A negative count is taken as no extra bytes.
    c.cbWndExtra = std::max(0, wc->cbWndExtra);
    c.hInstance = wc->hInstance;
    c.icon = wc->hIcon;
    c.cursor = wc->hCursor;
    c.background = wc->hbrBackground;
    classes.push_back(c);
    return static_cast<ATOM>(0xC000 + classes.size());
}

BOOL UnregisterClass(LPCSTR className, HINSTANCE hInstance) {
    if (!deskUp() || !className) return FALSE;
    auto& cl = classTable().classes;
    for (auto it = cl.begin(); it != cl.end(); ++it) {
        // An hInstance of 0 matches any instance, so the earliest registered class of that name
        // goes, whichever module made it.
        if (lstrcmpi(it->name.c_str(), className) == 0 && (it->hInstance == hInstance || !hInstance)) {
            cl.erase(it);
            return TRUE;
        }
    }
    return FALSE;
}
