// The system's classes, kept across desktops and registered at each boot.
#include "systemclass.h"

#include <vector>

namespace emu::user {

namespace {
std::vector<WNDCLASS>& systemClasses() {
    static auto* list = new std::vector<WNDCLASS>;   // filled before main, used to the end
    return *list;
}
}  // namespace

void addSystemClass(const WNDCLASS& wc) { systemClasses().push_back(wc); }

// Called at boot on the driver's side, whose module is none.
void registerSystemClasses() {
    for (const WNDCLASS& wc : systemClasses()) RegisterClass(&wc);
}

}  // namespace emu::user
