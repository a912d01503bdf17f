// Menu tracking: the modal loop in which a person moves through a menu bar
// and its popups with the mouse or the keyboard until an item is chosen or
// the menu is left. The tracker's hidden window holds the capture and takes
// the keys meanwhile; the chosen command is posted once everything is closed.
#include "menutrack.h"

#include <algorithm>

#include "input.h"
#include "menubar.h"
#include "menuview.h"
#include "modal.h"
#include "platform/win.h"
#include "windows.h"

namespace emu::user {
namespace {

struct Level {
    HMENU menu = 0;
    HWND wnd = 0;
    MenuLayout layout;
    POINT at{};   // the popup window's top-left on the screen
    int sel = -1;
};

struct Tracking {
    HWND frame = 0;   // told of everything, and given the command
    HMENU bar = 0;    // the bar tracked; 0 for a popup alone
    HMENU root = 0;   // the bar, or the popup tracked alone (WM_INITMENU's)
    BarPlace place;
    MenuLayout barLayout;
    int barSel = -1;
    bool system = false;   // the root popup is the system menu
    std::vector<Level> levels;
    HWND tracker = 0;
    HWND savedFocus = 0;
    bool done = false;
    bool chose = false;
    UINT command = 0;
    bool buttonDown = false;
    bool pressOnItem = false;   // the press held went over an item
    bool altDown = false;       // Alt pressed inside, nothing else since
};

Tracking* current = nullptr;

LPARAM pack(int lo, int hi) { return packPoint(lo, hi); }

Menu* menuAt(const Level& l) { return menuOf(l.menu); }

POINT barOrigin(const Tracking& t) {
    return POINT{static_cast<int16_t>(t.place.origin.x + t.place.bar.left),
                 static_cast<int16_t>(t.place.origin.y + t.place.bar.top)};
}

void tellSelected(Tracking& t, HMENU menu, int index) {
    Menu* m = menuOf(menu);
    if (!m || index < 0 || static_cast<size_t>(index) >= m->items.size()) return;
    const MenuItem& it = m->items[static_cast<size_t>(index)];
    WPARAM w = (it.flags & MF_POPUP) ? it.popup : it.id;
    UINT flags = static_cast<UINT>((it.flags & 0xFF) | MF_HILITE | (t.system ? MF_SYSMENU : 0));
    SendMessage(t.frame, WM_MENUSELECT, w, pack(flags, menu));
}

void setBarSel(Tracking& t, int i) {
    if (t.barSel == i) return;
    t.barSel = i;
    repaintBar(t.frame, t.bar);
    tellSelected(t, t.bar, i);
}

void setSel(Tracking& t, size_t level, int i) {
    Level& l = t.levels[level];
    if (l.sel == i) return;
    l.sel = i;
    paintPopupWindow(l.wnd, i);
    tellSelected(t, l.menu, i);
}

// Closes the popups from that level on; what they covered is drawn again.
void closeFrom(Tracking& t, size_t level) {
    if (t.levels.size() <= level) return;
    while (t.levels.size() > level) {
        HWND w = t.levels.back().wnd;
        t.levels.pop_back();
        if (win(w)) DestroyWindow(w);
    }
    for (const Level& l : t.levels) paintPopupWindow(l.wnd, l.sel);
    if (t.bar) repaintBar(t.frame, t.bar);
}

bool selectFirst(Tracking& t, size_t level) {
    Menu* m = menuAt(t.levels[level]);
    for (size_t i = 0; m && i < m->items.size(); ++i)
        if (selectable(m->items[i])) {
            setSel(t, level, static_cast<int>(i));
            return true;
        }
    return false;
}

// Opens popup (the item at index of its parent) at the screen point.
void openPopup(Tracking& t, HMENU popup, int index, POINT at, bool first) {
    bool systemRoot = t.system && t.levels.empty();
    SendMessage(t.frame, WM_INITMENUPOPUP, popup, pack(index, systemRoot ? 1 : 0));
    if (t.done || !menuOf(popup)) return;
    HWND w = openPopupWindow(t.frame, popup, at);
    if (!w) return;
    RECT r;
    GetWindowRect(w, &r);
    Level l;
    l.menu = popup;
    l.wnd = w;
    l.layout = layoutPopup(*menuOf(popup));
    l.at = POINT{r.left, r.top};
    t.levels.push_back(std::move(l));
    if (first) selectFirst(t, t.levels.size() - 1);
}

void openBarItem(Tracking& t, int i, bool first) {
    Menu* bar = menuOf(t.bar);
    if (!bar || i < 0 || static_cast<size_t>(i) >= bar->items.size()) return;
    closeFrom(t, 0);
    setBarSel(t, i);
    const MenuItem& it = bar->items[static_cast<size_t>(i)];
    if (!(it.flags & MF_POPUP) || (it.flags & MF_GRAYED)) return;
    POINT o = barOrigin(t);
    const RECT& r = t.barLayout.items[static_cast<size_t>(i)];
    openPopup(t, it.popup, i, POINT{static_cast<int16_t>(o.x + r.left), static_cast<int16_t>(o.y + r.bottom)},
              first);
}

// Opens the submenu of the item selected at that level, if it is one.
void openSubmenu(Tracking& t, size_t level, bool first) {
    Level& l = t.levels[level];
    Menu* m = menuAt(l);
    if (!m || l.sel < 0 || static_cast<size_t>(l.sel) >= m->items.size()) return;
    const MenuItem& it = m->items[static_cast<size_t>(l.sel)];
    if (!(it.flags & MF_POPUP) || (it.flags & MF_GRAYED)) return;
    const RECT& r = l.layout.items[static_cast<size_t>(l.sel)];
    POINT at{static_cast<int16_t>(l.at.x + l.layout.width - 2 * kPopupBorder),
             static_cast<int16_t>(l.at.y + r.top - kPopupBorder)};
    openPopup(t, it.popup, l.sel, at, first);
}

void finishWith(Tracking& t, const MenuItem& it) {
    if (choosable(it)) {
        t.chose = true;
        t.command = it.id;
    }
    t.done = true;
}

// Chooses the item at that level: a submenu opens, a command ends the tracking.
void choose(Tracking& t, size_t level, int i) {
    Menu* m = menuAt(t.levels[level]);
    if (!m || i < 0 || static_cast<size_t>(i) >= m->items.size()) return;
    const MenuItem it = m->items[static_cast<size_t>(i)];
    if (it.flags & MF_POPUP) {
        closeFrom(t, level + 1);
        setSel(t, level, i);
        openSubmenu(t, level, true);
        return;
    }
    if (selectable(it)) finishWith(t, it);
}

void chooseBar(Tracking& t, int i) {
    Menu* bar = menuOf(t.bar);
    if (!bar || i < 0 || static_cast<size_t>(i) >= bar->items.size()) return;
    const MenuItem it = bar->items[static_cast<size_t>(i)];
    if (it.flags & MF_POPUP)
        openBarItem(t, i, true);
    else
        finishWith(t, it);
}

// ---- The mouse

int barHit(const Tracking& t, POINT pt) {
    if (!t.bar) return -1;
    POINT o = barOrigin(t);
    return menuItemAt(t.barLayout, POINT{static_cast<int16_t>(pt.x - o.x), static_cast<int16_t>(pt.y - o.y)});
}

// The deepest popup under the point and its item there (-1 between items).
bool popupHit(const Tracking& t, POINT pt, size_t* level, int* item) {
    for (size_t i = t.levels.size(); i-- > 0;) {
        const Level& l = t.levels[i];
        POINT rel{static_cast<int16_t>(pt.x - l.at.x), static_cast<int16_t>(pt.y - l.at.y)};
        if (rel.x < 0 || rel.y < 0 || rel.x >= l.layout.width || rel.y >= l.layout.height) continue;
        *level = i;
        *item = menuItemAt(l.layout, rel);
        Menu* m = menuAt(l);
        if (*item >= 0 && m && !selectable(m->items[static_cast<size_t>(*item)])) *item = -1;
        return true;
    }
    return false;
}

void onMove(Tracking& t, POINT pt) {
    size_t level;
    int item;
    if (popupHit(t, pt, &level, &item)) {
        if (item < 0) return;
        if (t.buttonDown) t.pressOnItem = true;
        if (t.levels[level].sel != item || t.levels.size() > level + 1) {
            closeFrom(t, level + 1);
            setSel(t, level, item);
            openSubmenu(t, level, false);
        }
        return;
    }
    int j = barHit(t, pt);
    if (j >= 0) {
        if (t.buttonDown) t.pressOnItem = true;
        if (j != t.barSel && (t.buttonDown || !t.levels.empty())) openBarItem(t, j, false);
        return;
    }
    // Off the menu: the deepest popup's highlight goes, unless a submenu hangs on it.
    if (!t.levels.empty()) setSel(t, t.levels.size() - 1, -1);
}

void onPress(Tracking& t, POINT pt) {
    t.buttonDown = true;
    t.pressOnItem = false;
    size_t level;
    int item;
    if (popupHit(t, pt, &level, &item)) {
        onMove(t, pt);
        return;
    }
    int j = barHit(t, pt);
    if (j >= 0) {
        // A press on the item already open closes the menu.
        if (j == t.barSel && !t.levels.empty()) {
            t.done = true;
            return;
        }
        t.pressOnItem = true;
        openBarItem(t, j, false);
        return;
    }
    t.done = true;   // a press outside the menu leaves it
}

void onRelease(Tracking& t, POINT pt) {
    bool held = t.buttonDown && t.pressOnItem;
    t.buttonDown = false;
    size_t level;
    int item;
    if (popupHit(t, pt, &level, &item)) {
        Menu* m = menuAt(t.levels[level]);
        if (item >= 0 && m && !(m->items[static_cast<size_t>(item)].flags & MF_POPUP))
            choose(t, level, item);
        return;
    }
    int j = barHit(t, pt);
    if (j >= 0) {
        Menu* bar = menuOf(t.bar);
        if (bar && !(bar->items[static_cast<size_t>(j)].flags & MF_POPUP)) chooseBar(t, j);
        return;
    }
    // Dragged off the menu and let go: nothing is chosen.
    if (held) t.done = true;
}

// ---- The keyboard

void moveSel(Tracking& t, int step) {
    size_t level = t.levels.size() - 1;
    Menu* m = menuAt(t.levels[level]);
    int n = m ? static_cast<int>(m->items.size()) : 0;
    int i = t.levels[level].sel;
    if (i < 0) i = step > 0 ? -1 : n;
    for (int tries = 0; tries < n; ++tries) {
        i = (i + step + n) % n;
        if (selectable(m->items[static_cast<size_t>(i)])) {
            setSel(t, level, i);
            return;
        }
    }
}

void moveAcrossBar(Tracking& t, int step) {
    Menu* bar = menuOf(t.bar);
    int n = bar ? static_cast<int>(bar->items.size()) : 0;
    if (!n) return;
    int j = ((t.barSel < 0 ? 0 : t.barSel) + step + n) % n;
    if (t.levels.empty()) {
        setBarSel(t, j);
    } else {
        openBarItem(t, j, true);
    }
}

void onKey(Tracking& t, WORD vk) {
    if (vk == VK_MENU) {
        t.altDown = true;
        return;
    }
    t.altDown = false;
    bool popupOpen = !t.levels.empty();
    // The popups that may close one by one: all of them under a bar, all but
    // the root of a popup tracked alone.
    size_t keep = t.bar ? 0 : 1;
    switch (vk) {
    case VK_ESCAPE:
        if (t.levels.size() > keep)
            closeFrom(t, t.levels.size() - 1);
        else
            t.done = true;
        break;
    case VK_F10:
        t.done = true;
        break;
    case VK_LEFT:
        if (t.levels.size() > 1)
            closeFrom(t, t.levels.size() - 1);
        else if (t.bar)
            moveAcrossBar(t, -1);
        break;
    case VK_RIGHT: {
        if (popupOpen) {
            size_t before = t.levels.size();
            openSubmenu(t, t.levels.size() - 1, true);
            if (t.levels.size() > before) break;
        }
        if (t.bar) moveAcrossBar(t, 1);
        break;
    }
    case VK_UP:
    case VK_DOWN:
        if (popupOpen)
            moveSel(t, vk == VK_DOWN ? 1 : -1);
        else if (t.bar && t.barSel >= 0)
            openBarItem(t, t.barSel, true);
        break;
    case VK_RETURN:
        if (popupOpen) {
            size_t level = t.levels.size() - 1;
            if (t.levels[level].sel >= 0) choose(t, level, t.levels[level].sel);
        } else if (t.bar && t.barSel >= 0) {
            chooseBar(t, t.barSel);
        }
        break;
    default:
        break;
    }
}

int itemWithMnemonic(HMENU menu, char ch) {
    Menu* m = menuOf(menu);
    if (!m || !ch) return -1;
    char up = (ch >= 'a' && ch <= 'z') ? static_cast<char>(ch - 'a' + 'A') : ch;
    for (size_t i = 0; i < m->items.size(); ++i)
        if (selectable(m->items[i]) && menuMnemonic(m->items[i].text) == up) return static_cast<int>(i);
    return -1;
}

void onChar(Tracking& t, char ch) {
    if (!t.levels.empty()) {
        size_t level = t.levels.size() - 1;
        int i = itemWithMnemonic(t.levels[level].menu, ch);
        if (i >= 0) choose(t, level, i);
        return;
    }
    int j = itemWithMnemonic(t.bar, ch);
    if (j >= 0) chooseBar(t, j);
}

bool trackingDone(void* arg) {
    auto* t = static_cast<Tracking*>(arg);
    return t->done || !win(t->frame) || !win(t->tracker) || tree().capture != t->tracker;
}

// Everything the tracking opened is closed again, also when the task is ended
// inside the loop and unwinds.
struct Session {
    Tracking& t;
    explicit Session(Tracking& tr) : t(tr) { current = &t; }
    ~Session() {
        current = nullptr;
        t.barSel = -1;
        closeFrom(t, 0);
        if (tree().capture == t.tracker) ReleaseCapture();
        if (tree().focus == t.tracker) tree().focus = win(t.savedFocus) ? t.savedFocus : 0;
        if (win(t.tracker)) DestroyWindow(t.tracker);
    }
};

// Runs the tracking set up in t (bar or root popup chosen by start) to its end,
// then posts the command chosen.
void run(Tracking& t, void (*start)(Tracking&, void*), void* arg) {
    t.tracker = openTrackerWindow(t.frame);
    if (!t.tracker) return;
    {
        Session session(t);
        SetCapture(t.tracker);
        // The keys go to the tracker without the focus moving (no messages).
        t.savedFocus = tree().focus;
        tree().focus = t.tracker;
        SendMessage(t.frame, WM_INITMENU, t.root, 0);
        start(t, arg);
        if (!t.done) runModalLoop(0, trackingDone, &t);
        if (!win(t.frame)) return;
        SendMessage(t.frame, WM_MENUSELECT, 0, pack(0xFFFF, 0));
    }
    if (t.chose && win(t.frame)) PostMessage(t.frame, t.system ? WM_SYSCOMMAND : WM_COMMAND, t.command, 0);
}


// ---- Where tracking starts

bool setUpBar(Tracking& t, HWND frame) {
    t.frame = frame;
    t.bar = t.root = GetMenu(frame);
    Menu* m = menuOf(t.bar);
    if (!m || !win(frame)) return false;
    t.place = barPlaceOf(frame, t.bar);
    t.barLayout = layoutBar(*m, t.place.bar.right - t.place.bar.left);
    return true;
}

// The system menu's items greyed as the frame's state and style allow.
void greySystemMenu(HMENU sys, HWND frame) {
    DWORD style = static_cast<DWORD>(GetWindowLong(frame, GWL_STYLE));
    bool min = IsIconic(frame), max = IsZoomed(frame);
    auto set = [&](UINT cmd, bool greyed) { EnableMenuItem(sys, cmd, greyed ? MF_GRAYED : MF_ENABLED); };
    set(SC_RESTORE, !min && !max);
    set(SC_MOVE, max);
    set(SC_SIZE, min || max || !(style & WS_THICKFRAME));
    set(SC_MINIMIZE, min || !(style & WS_MINIMIZEBOX));
    set(SC_MAXIMIZE, max || !(style & WS_MAXIMIZEBOX));
}

}  // namespace

bool trackInput(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (!current) return false;
    Tracking& t = *current;
    POINT pt{static_cast<int16_t>(lParam & 0xFFFF), static_cast<int16_t>((lParam >> 16) & 0xFFFF)};
    switch (msg) {
    case WM_MOUSEMOVE: onMove(t, pt); return true;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_LBUTTONDBLCLK: onPress(t, pt); return true;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP: onRelease(t, pt); return true;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: onKey(t, wParam); return true;
    case WM_KEYUP:
    case WM_SYSKEYUP:
        if (wParam == VK_MENU && t.altDown) t.done = true;
        return true;
    case WM_CHAR:
    case WM_SYSCHAR: onChar(t, static_cast<char>(wParam)); return true;
    default: return false;
    }
}

int trackedHilite(HWND popup) {
    if (!current) return -1;
    for (const Level& l : current->levels)
        if (l.wnd == popup) return l.sel;
    return -1;
}

int trackedBarItem(HMENU bar) { return current && current->bar == bar ? current->barSel : -1; }

void redrawTrackedMenu(HMENU menu) {
    if (!current) return;
    for (const Level& l : current->levels)
        if (l.menu == menu) paintPopupWindow(l.wnd, l.sel);
    if (current->bar == menu) repaintBar(current->frame, menu);
}

std::vector<OpenPopup> openPopups() {
    std::vector<OpenPopup> out;
    if (!current) return out;
    for (const Level& l : current->levels) {
        OpenPopup p{l.menu, l.wnd, {}};
        for (RECT r : l.layout.items) {
            r.left = static_cast<int16_t>(r.left + l.at.x);
            r.right = static_cast<int16_t>(r.right + l.at.x);
            r.top = static_cast<int16_t>(r.top + l.at.y);
            r.bottom = static_cast<int16_t>(r.bottom + l.at.y);
            p.items.push_back(r);
        }
        out.push_back(std::move(p));
    }
    return out;
}

void trackMenuBarMouse(HWND frame, POINT screenPt) {
    Tracking t;
    if (current || !setUpBar(t, frame)) return;
    run(t, [](Tracking& tr, void* arg) {
        POINT pt = *static_cast<POINT*>(arg);
        tr.buttonDown = true;
        int j = barHit(tr, pt);
        if (j < 0) {
            tr.done = true;
            return;
        }
        tr.pressOnItem = true;
        openBarItem(tr, j, false);
        // The release came before the press was handled (a quick click, or
        // one that also activated the frame): it went to the frame, not to
        // the tracking, so the click is completed here where it was let go.
        if (!tr.done && !(inputQueue().buttons & MK_LBUTTON)) onRelease(tr, inputQueue().cursor);
    }, &screenPt);
}

void trackMenuBarKey(HWND frame, BYTE mnemonic) {
    Tracking t;
    if (current || !setUpBar(t, frame)) return;
    int j = mnemonic ? itemWithMnemonic(t.bar, static_cast<char>(mnemonic)) : 0;
    if (j < 0) return;   // no item of that mnemonic: the bar is not entered
    struct Start {
        int item;
        bool byMnemonic;
    } start{j, mnemonic != 0};
    run(t, [](Tracking& tr, void* arg) {
        auto* s = static_cast<Start*>(arg);
        // Alt alone highlights the first item; Alt with a mnemonic opens its item.
        if (s->byMnemonic)
            chooseBar(tr, s->item);
        else
            setBarSel(tr, s->item);
    }, &start);
}

void trackSystemMenu(HWND frame, POINT screenPt, bool byKey) {
    Window* w = win(frame);
    if (current || !w) return;
    HMENU loaded = LoadMenu(0, "SYSMENU");
    HMENU sys = GetSubMenu(loaded, 0);
    if (!sys) {
        DestroyMenu(loaded);
        return;
    }
    greySystemMenu(sys, frame);
    Tracking t;
    t.frame = frame;
    t.root = sys;
    t.system = true;
    // Below the system-menu box, at the frame's top-left corner.
    DWORD style = w->style;
    int edge = (style & WS_THICKFRAME) ? GetSystemMetrics(SM_CXFRAME) : GetSystemMetrics(SM_CXBORDER);
    RECT r;
    GetWindowRect(frame, &r);
    struct Start {
        POINT at;
        bool byKey;
    } start{POINT{static_cast<int16_t>(r.left + edge),
                  static_cast<int16_t>(r.top + edge + GetSystemMetrics(SM_CYCAPTION))},
            byKey};
    (void)screenPt;
    run(t, [](Tracking& tr, void* arg) {
        auto* s = static_cast<Start*>(arg);
        tr.buttonDown = !s->byKey;
        openPopup(tr, tr.root, 0, s->at, s->byKey);
        if (tr.levels.empty()) tr.done = true;
    }, &start);
    DestroyMenu(loaded);
}

}  // namespace emu::user

using namespace emu::user;

BOOL TrackPopupMenu(HMENU hMenu, UINT flags, int x, int y, int, HWND owner, const RECT*) {
    Menu* m = menuOf(hMenu);
    if (!m || !win(owner) || current) return FALSE;
    int width = layoutPopup(*m).width;
    if (flags & TPM_RIGHTALIGN)
        x -= width;
    else if (flags & TPM_CENTERALIGN)
        x -= width / 2;
    Tracking t;
    t.frame = owner;
    t.root = hMenu;
    POINT at{static_cast<int16_t>(x), static_cast<int16_t>(y)};
    run(t, [](Tracking& tr, void* arg) {
        // Called from a button's press, the button may still be held.
        tr.buttonDown = inputQueue().buttons != 0;
        openPopup(tr, tr.root, 0, *static_cast<POINT*>(arg), false);
        if (tr.levels.empty()) tr.done = true;
    }, &at);
    return TRUE;
}
