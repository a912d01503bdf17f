// LoadMenu: a menu bar with its popups built from a menu template.
#include "resource/resources.h"

namespace emu::res {
namespace {

// Appends the items of one level from *at on; answers false when a menu
// cannot be made (the caller destroys what was built).
bool build(HMENU into, const MenuTemplate& t, uint16_t* at, uint8_t level) {
    while (*at < t.count && t.items[*at].level >= level) {
        const MenuItemTemplate& it = t.items[*at];
        ++*at;
        if (it.flags & MF_POPUP) {
            HMENU popup = CreatePopupMenu();
            if (!popup) return false;
            bool built = build(popup, t, at, static_cast<uint8_t>(level + 1));
            if (!AppendMenu(into, it.flags, popup, it.text)) {
                DestroyMenu(popup);
                return false;
            }
            if (!built) return false;
        } else if (!AppendMenu(into, it.flags, it.id, it.text)) {
            return false;
        }
    }
    return true;
}

}  // namespace
}  // namespace emu::res

HMENU LoadMenu(HINSTANCE hInstance, LPCSTR name) {
    using namespace emu::res;
    const ResourceTemplate* r = findTemplate(moduleOf(hInstance), kTypeMenu, name);
    if (!r) return 0;
    HMENU menu = CreateMenu();
    if (!menu) return 0;
    uint16_t at = 0;
    if (!build(menu, *static_cast<const MenuTemplate*>(r->data), &at, 0)) {
        DestroyMenu(menu);
        return 0;
    }
    return menu;
}
