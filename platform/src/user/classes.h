// Window classes: registered per module, shared by the module's instances.
#pragma once
#include <string>
#include <vector>

#include "platform/win.h"

namespace emu::user {

struct WndClass {
    std::string name;
    std::string module;   // the registering program's module
    UINT style = 0;
    WNDPROC proc = nullptr;
    int cbWndExtra = 0;
    HINSTANCE hInstance = 0;
    HICON icon = 0;
    HCURSOR cursor = 0;
    HBRUSH background = 0;   // a brush, or a system colour index + 1
};

struct ClassTable {
    std::vector<WndClass> classes;
    void reset() { classes.clear(); }
};

ClassTable& classTable();

// The class of that name in the module, else one of any module; null for none.
const WndClass* findClass(LPCSTR name, const std::string& module);
void removeModuleClasses(const std::string& module);

}  // namespace emu::user
