// The menu calls: building, changing and asking menus. Menus hold no window;
// the window that shows a menu bar destroys it with itself.
#include <algorithm>
#include <cstring>

#include "menudata.h"
#include "menutrack.h"

namespace emu::user {
namespace {

// Never destroyed: the desktop's shutdown at exit still empties it.
MenuState& menus() {
    static auto* m = new MenuState;
    return *m;
}

// Takes the lowest free slot, so the handle of a destroyed menu is given out again to a later one.
// Returns 0 once all kMaxMenus slots are taken.
HMENU newMenu(bool popup) {
    auto& slots = menus().slots;
    size_t slot = 0;
    while (slot < slots.size() && slots[slot]) ++slot;
    if (slot >= static_cast<size_t>(kMaxMenus)) return 0;
    if (slot == slots.size()) slots.emplace_back();
    slots[slot] = std::make_unique<Menu>();
    // The slot number is the whole of the handle's meaning: slot 3 gives 0x800C, and menuOf
    // reckons back from it. Slots must therefore never be moved or closed up while menus live.
    slots[slot]->handle = static_cast<HMENU>(kFirstMenu + 4 * slot);
    slots[slot]->isPopup = popup;
    ++menus().live;
    return slots[slot]->handle;
}

// Goes depth first in item order, so a match inside an earlier popup comes before a later item of
// the outer menu. The depth limit ends the search when popups nest too deeply. *owner is written
// only on a match.
MenuItem* findByCommand(Menu* m, UINT id, Menu** owner, int depth) {
    if (!m || depth > 16) return nullptr;
    for (MenuItem& it : m->items) {
        if (it.flags & MF_POPUP) {
            if (MenuItem* found = findByCommand(menuOf(it.popup), id, owner, depth + 1))
                return found;
        } else if (!(it.flags & MF_SEPARATOR) && it.id == id) {
            if (owner) *owner = m;
            return &it;
        }
    }
    return nullptr;
}

// The item as the flags and id describe it; false when they name a popup that
// is no menu (or a menu already inside this one, which would make a loop).
bool makeItem(HMENU into, UINT flags, UINT idNewItem, LPCSTR text, MenuItem* out) {
    MenuItem item;
    // Only bits that describe the item are kept. MF_BYPOSITION merely tells how a call finds its
    // item and must not end up in the stored flags.
    item.flags = flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_POPUP | MF_SEPARATOR |
                          MF_MENUBARBREAK | MF_MENUBREAK | MF_HELP | MF_HILITE);
    // For a popup the id argument carries the submenu's handle. The item's own id then stays 0, as
    // it does for a separator.
    if (flags & MF_POPUP) {
        HMENU sub = static_cast<HMENU>(idNewItem);
        if (!menuOf(sub) || sub == into) return false;
        item.popup = sub;
    } else if (!(flags & MF_SEPARATOR)) {
        item.id = idNewItem;
    }
    if (!(flags & MF_SEPARATOR) && text) item.text = text;
    *out = std::move(item);
    return true;
}

// Index of the item in its menu; -1 none. Sets *owner to the menu holding it.
int locate(HMENU h, UINT position, UINT flags, Menu** owner) {
    Menu* m = menuOf(h);
    if (!m) return -1;
    if (flags & MF_BYPOSITION) {
        *owner = m;
        // *owner is already set even when the position is past the end, so callers must go by the
        // index.
        return position < m->items.size() ? position : -1;
    }
    Menu* in = nullptr;
    MenuItem* it = findByCommand(m, position, &in, 0);
    if (!it) return -1;
    *owner = in;
    // The item found lies in the vector of the menu reported as its holder, which may be a submenu
    // of h; the index counts within that menu.
    return static_cast<int>(it - in->items.data());
}

void destroyTree(HMENU h, int depth) {
    Menu* m = menuOf(h);
    if (!m || depth > 16) return;
    size_t slot = (h - kFirstMenu) / 4;
    // The menu leaves its slot before its popups are visited. From here on menuOf answers null for
    // it, so a popup leading back to it ends the recursion instead of freeing it twice. The empty
    // slot stays for newMenu to use again.
    auto owned = std::move(menus().slots[slot]);
    --menus().live;
    for (MenuItem& it : owned->items)
        if (it.flags & MF_POPUP) destroyTree(it.popup, depth + 1);
}

}  // namespace

// Replacing the state frees the menus and sets the live count to 0, so handles start from
// kFirstMenu again.
void resetMenus() { menus() = MenuState{}; }

Menu* menuOf(HMENU h) {
    // Handles run in steps of 4 from kFirstMenu: 0x8008 is slot 2, while 0 and 0x8006 are refused.
    // The lower bound must be tested before the subtraction.
    if (h < kFirstMenu || (h - kFirstMenu) % 4) return nullptr;
    size_t slot = (h - kFirstMenu) / 4;
    return slot < menus().slots.size() ? menus().slots[slot].get() : nullptr;
}

int liveMenuCount() { return menus().live; }

// The pointer leads into the menu's item vector and holds only until items are added to or removed
// from that menu.
MenuItem* findMenuItem(HMENU h, UINT item, UINT flags, Menu** owner) {
    Menu* in = nullptr;
    int i = locate(h, item, flags, &in);
    if (i < 0) return nullptr;
    if (owner) *owner = in;
    return &in->items[static_cast<size_t>(i)];
}

}  // namespace emu::user

using namespace emu::user;

HMENU CreateMenu() { return newMenu(false); }
HMENU CreatePopupMenu() { return newMenu(true); }
BOOL IsMenu(HMENU hMenu) { return menuOf(hMenu) != nullptr; }

// Submenus go with it. An item of another menu that names this one as its popup is not touched and
// keeps the old handle.
BOOL DestroyMenu(HMENU hMenu) {
    if (!menuOf(hMenu)) return FALSE;
    destroyTree(hMenu, 0);
    return TRUE;
}

BOOL AppendMenu(HMENU hMenu, UINT flags, UINT idNewItem, LPCSTR text) {
    // 0xFFFF stands for a position past the end. MF_BYPOSITION is added so that it is not looked
    // up as a command.
    return InsertMenu(hMenu, 0xFFFF, flags | MF_BYPOSITION, idNewItem, text);
}

BOOL InsertMenu(HMENU hMenu, UINT position, UINT flags, UINT idNewItem, LPCSTR text) {
    Menu* m = menuOf(hMenu);
    if (!m) return FALSE;
    MenuItem item;
    if (!makeItem(hMenu, flags, idNewItem, text, &item)) return FALSE;
    Menu* in = m;
    size_t at = m->items.size();
    if (flags & MF_BYPOSITION) {
        // A position past the end appends: with three items, position 1 inserts before the second
        // and position 7 gives index 3.
        if (position < m->items.size()) at = position;
    } else {
        // With a command the new item goes before the one found, in whichever submenu holds that
        // one.
        int i = locate(hMenu, position, flags, &in);
        if (i < 0) return FALSE;
        at = static_cast<size_t>(i);
    }
    in->items.insert(in->items.begin() + static_cast<long>(at), std::move(item));
    return TRUE;
}

BOOL ModifyMenu(HMENU hMenu, UINT position, UINT flags, UINT idNewItem, LPCSTR text) {
    Menu* in = nullptr;
    int i = locate(hMenu, position, flags, &in);
    if (i < 0) return FALSE;
    MenuItem item;
    // The check is made against the menu holding the item, which may be a submenu of hMenu. When
    // it fails the old item is still untouched.
    if (!makeItem(in->handle, flags, idNewItem, text, &item)) return FALSE;
    MenuItem& old = in->items[static_cast<size_t>(i)];
    // A popup replaced by something else is destroyed, as DeleteMenu would.
    if ((old.flags & MF_POPUP) && old.popup != item.popup) destroyTree(old.popup, 0);
    // Nothing of the old item is kept: a state flag not passed again is cleared, and a null text
    // leaves the item without one.
    old = std::move(item);
    return TRUE;
}

namespace {
BOOL removeItem(HMENU hMenu, UINT position, UINT flags, bool destroy) {
    Menu* in = nullptr;
    int i = locate(hMenu, position, flags, &in);
    if (i < 0) return FALSE;
    // A copy is taken because the erase ends the item's life, and its popup handle is still needed
    // below.
    MenuItem item = in->items[static_cast<size_t>(i)];
    in->items.erase(in->items.begin() + i);
    if (destroy && (item.flags & MF_POPUP)) destroyTree(item.popup, 0);
    return TRUE;
}
}  // namespace

BOOL DeleteMenu(HMENU hMenu, UINT position, UINT flags) {
    return removeItem(hMenu, position, flags, true);
}
// A popup taken out this way stays alive and keeps its handle, so it can be put into another menu;
// it then needs a DestroyMenu of its own unless some menu takes it in.
BOOL RemoveMenu(HMENU hMenu, UINT position, UINT flags) {
    return removeItem(hMenu, position, flags, false);
}

HMENU GetSubMenu(HMENU hMenu, int position) {
    Menu* m = menuOf(hMenu);
    if (!m || position < 0 || static_cast<size_t>(position) >= m->items.size()) return 0;
    const MenuItem& it = m->items[static_cast<size_t>(position)];
    return (it.flags & MF_POPUP) ? it.popup : 0;
}

int GetMenuItemCount(HMENU hMenu) {
    Menu* m = menuOf(hMenu);
    return m ? static_cast<int>(m->items.size()) : -1;
}

// 0xFFFF stands both for a popup and for a position outside the menu; a separator gives its stored
// id, 0.
UINT GetMenuItemID(HMENU hMenu, int position) {
    Menu* m = menuOf(hMenu);
    if (!m || position < 0 || static_cast<size_t>(position) >= m->items.size()) return 0xFFFF;
    const MenuItem& it = m->items[static_cast<size_t>(position)];
    return (it.flags & MF_POPUP) ? 0xFFFF : it.id;
}

int GetMenuString(HMENU hMenu, UINT idItem, LPSTR buffer, int size, UINT flags) {
    MenuItem* it = findMenuItem(hMenu, idItem, flags);
    if (!it) {
        // The buffer is emptied when the item is missing, so the caller does not read what it held
        // before.
        if (buffer && size > 0) buffer[0] = 0;
        return 0;
    }
    if (!buffer || size <= 0) return 0;
    // One byte is kept for the closing zero: a text of 10 bytes and a size of 5 copy 4 bytes and
    // return 4.
    int n = std::min(static_cast<int>(it->text.size()), size - 1);
    std::memcpy(buffer, it->text.data(), static_cast<size_t>(n));
    buffer[n] = 0;
    return n;
}

// The enable argument does two jobs: its MF_BYPOSITION bit tells how to find the item, and its
// grey and disabled bits are the new state. The former state is returned, or -1 when there is no
// such item.
int EnableMenuItem(HMENU hMenu, UINT idItem, UINT enable) {
    Menu* in = nullptr;
    MenuItem* it = findMenuItem(hMenu, idItem, enable, &in);
    if (!it) return -1;
    int previous = static_cast<int>(it->flags & (MF_GRAYED | MF_DISABLED));
    it->flags = static_cast<UINT>((it->flags & ~(MF_GRAYED | MF_DISABLED)) |
                                  (enable & (MF_GRAYED | MF_DISABLED)));
    // The menu to redraw is the one holding the item, which may be a submenu of hMenu.
    redrawTrackedMenu(in->handle);
    return previous;
}

int CheckMenuItem(HMENU hMenu, UINT idItem, UINT check) {
    Menu* in = nullptr;
    MenuItem* it = findMenuItem(hMenu, idItem, check, &in);
    if (!it) return -1;
    int previous = static_cast<int>(it->flags & MF_CHECKED);
    // Only the check bit changes, so an item stays greyed or disabled as it was.
    it->flags = static_cast<UINT>((it->flags & ~MF_CHECKED) | (check & MF_CHECKED));
    redrawTrackedMenu(in->handle);
    return previous;
}

UINT GetMenuState(HMENU hMenu, UINT idItem, UINT flags) {
    MenuItem* it = findMenuItem(hMenu, idItem, flags);
    if (!it) return 0xFFFF;
    if (it->flags & MF_POPUP) {
        Menu* sub = menuOf(it->popup);
        // A popup's answer has the item count in the high byte and flags in the low one, so 3
        // items under a plain popup give 0x0310. The count stops at 255 to fit its byte, and is 0
        // when the submenu has been destroyed.
        UINT count = sub ? static_cast<UINT>(std::min<size_t>(sub->items.size(), 0xFF)) : 0;
        return static_cast<UINT>((count << 8) | (it->flags & 0xFF));
    }
    return it->flags;
}
