// The driver's view of the dialogs on the desktop.
#include <algorithm>

#include "dialog.h"
#include "platform/driver.h"
#include "user/desktop.h"
#include "user/windows.h"

namespace emu {

std::vector<HWND> openDialogs() {
    std::vector<const user::Window*> found;
    if (!user::deskUp()) return {};
    for (const auto& w : user::tree().windows)
        if (w && !w->destroying && dlg::dialogOf(w->hwnd)) found.push_back(w.get());
    std::sort(found.begin(), found.end(),
              [](const user::Window* a, const user::Window* b) { return a->seq < b->seq; });
    std::vector<HWND> out;
    for (const user::Window* w : found) out.push_back(w->hwnd);
    return out;
}

}  // namespace emu
