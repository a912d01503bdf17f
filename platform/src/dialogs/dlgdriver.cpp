// The driver's view of the dialogs on the desktop.
#include <algorithm>

#include "dialog.h"
#include "platform/driver.h"
#include "user/windowlist.h"

namespace emu {

std::vector<HWND> openDialogs() {
    std::vector<HWND> out;
    for (HWND h : user::windowsInCreationOrder())
        if (dlg::dialogOf(h)) out.push_back(h);
    return out;
}

}  // namespace emu
