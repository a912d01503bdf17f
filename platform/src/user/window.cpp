// Window classes and windows: creation, destruction, placement, words,
// procedures, focus, activation, capture and invalidation.
#include <algorithm>
#include <cstring>
#include <strings.h>

#include "desktop.h"

namespace emu::user {
namespace {

constexpr int16_t kScreenWidth = 640;
constexpr int16_t kScreenHeight = 480;
constexpr LONG kProcTokenBase = 0x70000000;

int allocSlot() {
    for (int k = 0; k < kMaxWindows; ++k) {
        int s = (gDesk->nextSlot + k) % kMaxWindows;
        if (!gDesk->windows[static_cast<size_t>(s)]) {
            // Next-fit: a freed handle comes back only after the others had their turn.
            gDesk->nextSlot = (s + 1) % kMaxWindows;
            return s;
        }
    }
    return -1;
}

HWND handleOf(int slot) { return static_cast<HWND>(kFirstHwnd + 4 * slot); }

const WndClass* findClass(LPCSTR name, const std::string& module) {
    if (!name) return nullptr;
    const WndClass* any = nullptr;
    for (const WndClass& c : gDesk->classes) {
        if (strcasecmp(c.name.c_str(), name) != 0) continue;
        if (c.module == module) return &c;
        if (!any) any = &c;
    }
    return any;
}

void screenOrigin(const Window* w, int* x, int* y) {
    int ox = 0, oy = 0;
    for (const Window* p = w; p; p = p->parent ? win(p->parent) : nullptr) {
        ox += p->x;
        oy += p->y;
    }
    *x = ox;
    *y = oy;
}

bool contains(const Window* w, POINT pt) {
    int x, y;
    screenOrigin(w, &x, &y);
    return pt.x >= x && pt.x < x + w->cx && pt.y >= y && pt.y < y + w->cy;
}

LPARAM packPoint(int a, int b) {
    return static_cast<LPARAM>(static_cast<uint32_t>(static_cast<uint16_t>(a)) |
                               (static_cast<uint32_t>(static_cast<uint16_t>(b)) << 16));
}

// Pre-order, front (newest) child first.
void collectTree(HWND h, std::vector<HWND>* out) {
    out->push_back(h);
    if (Window* w = win(h)) {
        std::vector<HWND> kids = w->children;
        for (HWND c : kids) collectTree(c, out);
    }
}

void unlink(Window* w) {
    if (w->parent) {
        if (Window* p = win(w->parent)) {
            auto& k = p->children;
            k.erase(std::remove(k.begin(), k.end(), w->hwnd), k.end());
        }
    } else {
        auto& z = gDesk->topZ;
        z.erase(std::remove(z.begin(), z.end(), w->hwnd), z.end());
    }
}

void freeWindow(HWND h) {
    Window* w = win(h);
    if (!w) return;
    setNeedsPaint(w, false);
    removeWindowTimers(h);
    unlink(w);
    gDesk->windows[static_cast<size_t>((h - kFirstHwnd) / 4)].reset();
}

bool visibleTopLevel(const Window* w) {
    return !w->parent && (w->style & WS_VISIBLE) && !w->destroying;
}

// After the active window goes: its owner when it can be active, else the
// front visible top-level window.
void activateNext(HWND gone, HWND owner) {
    if (gDesk->active != gone && win(gDesk->active)) return;
    gDesk->active = 0;
    Window* o = win(owner);
    if (o && visibleTopLevel(o) && !(o->style & WS_DISABLED)) {
        SetActiveWindow(owner);
        return;
    }
    for (HWND h : gDesk->topZ) {
        Window* w = win(h);
        if (h != gone && w && visibleTopLevel(w)) {
            SetActiveWindow(h);
            return;
        }
    }
}

void dropFocusInside(HWND h) {
    if (gDesk->focus && (gDesk->focus == h || isDescendant(h, gDesk->focus))) {
        HWND old = gDesk->focus;
        gDesk->focus = 0;
        if (win(old)) SendMessage(old, WM_KILLFOCUS, 0, 0);
    }
}

void invalidateTree(HWND h) {
    std::vector<HWND> tree;
    collectTree(h, &tree);
    for (HWND c : tree)
        if (Window* w = win(c); w && IsWindowVisible(c)) {
            setNeedsPaint(w, true);
            w->update = RECT{0, 0, w->cx, w->cy};
        }
}

void sendSize(HWND h, WPARAM kind) {
    Window* w = win(h);
    if (w) SendMessage(h, WM_SIZE, kind, packPoint(w->cx, w->cy));
}

void saveRestore(Window* w) {
    if (w->style & (WS_MINIMIZE | WS_MAXIMIZE)) return;
    w->rx = w->x;
    w->ry = w->y;
    w->rcx = w->cx;
    w->rcy = w->cy;
}

void restorePlacement(Window* w) {
    if (!(w->style & (WS_MINIMIZE | WS_MAXIMIZE))) return;
    w->style &= ~(WS_MINIMIZE | WS_MAXIMIZE);
    w->x = w->rx;
    w->y = w->ry;
    w->cx = w->rcx;
    w->cy = w->rcy;
}

LONG procToken(WNDPROC p) {
    if (!p) return 0;
    auto& v = gDesk->procTokens;
    auto it = std::find(v.begin(), v.end(), p);
    if (it == v.end()) {
        v.push_back(p);
        it = v.end() - 1;
    }
    return kProcTokenBase + static_cast<LONG>(it - v.begin()) + 1;
}

WNDPROC procFromToken(LONG t) {
    auto& v = gDesk->procTokens;
    LONG i = t - kProcTokenBase - 1;
    if (i < 0 || i >= static_cast<LONG>(v.size())) return nullptr;
    return v[static_cast<size_t>(i)];
}

}  // namespace

Window* win(HWND h) {
    if (!gDesk || h < kFirstHwnd || (h - kFirstHwnd) % 4) return nullptr;
    size_t slot = static_cast<size_t>((h - kFirstHwnd) / 4);
    return slot < gDesk->windows.size() ? gDesk->windows[slot].get() : nullptr;
}

bool isDescendant(HWND ancestor, HWND h) {
    Window* w = win(h);
    while (w && w->parent) {
        if (w->parent == ancestor) return true;
        w = win(w->parent);
    }
    return false;
}

HWND topLevelOf(HWND h) {
    Window* w = win(h);
    while (w && w->parent) w = win(w->parent);
    return w ? w->hwnd : 0;
}

void destroyTaskWindows(Task* t) {
    // Windows made while these go (a WM_DESTROY creating one) go in a further
    // round; none may outlive the task.
    for (int round = 0; round < 4; ++round) {
        std::vector<Window*> mine;
        for (auto& w : gDesk->windows) {
            if (!w || w->task != t || w->destroying) continue;
            Window* p = win(w->parent);
            if (!p || p->task != t) mine.push_back(w.get());
        }
        if (mine.empty()) break;
        std::sort(mine.begin(), mine.end(), [](Window* a, Window* b) { return a->seq < b->seq; });
        std::vector<HWND> handles;
        for (Window* w : mine) handles.push_back(w->hwnd);
        for (HWND h : handles)
            if (Window* w = win(h); w && w->task == t) DestroyWindow(h);
    }
    // What is still there (a CBT hook refused, or a destruction was cut short
    // when the task was ended inside it) is freed without further messages.
    for (size_t i = 0; i < gDesk->windows.size(); ++i) {
        Window* w = gDesk->windows[i].get();
        if (!w || w->task != t) continue;
        HWND h = w->hwnd;
        bool wasActive = gDesk->active == h || isDescendant(h, gDesk->active);
        std::vector<HWND> tree;
        collectTree(h, &tree);
        for (HWND c : tree) {
            if (gDesk->focus == c) gDesk->focus = 0;
            if (gDesk->capture == c) gDesk->capture = 0;
            if (Window* x = win(c)) x->destroying = true;
        }
        for (auto it = tree.rbegin(); it != tree.rend(); ++it) freeWindow(*it);
        if (wasActive) activateNext(h, 0);
    }
}

void clearWindows() {
    for (auto& w : gDesk->windows) w.reset();
    gDesk->topZ.clear();
    gDesk->focus = gDesk->active = gDesk->capture = 0;
    gDesk->paintPending = 0;
}

}  // namespace emu::user

using namespace emu::user;

// ---- Classes ------------------------------------------------------------------

ATOM RegisterClass(const WNDCLASS* wc) {
    if (!gDesk || !wc || !wc->lpszClassName || !wc->lpszClassName[0]) return 0;
    Task* t = currentTask();
    for (const WndClass& c : gDesk->classes)
        if (c.module == t->module && strcasecmp(c.name.c_str(), wc->lpszClassName) == 0) return 0;
    WndClass c;
    c.name = wc->lpszClassName;
    c.module = t->module;
    c.style = wc->style;
    c.proc = wc->lpfnWndProc;
    c.cbWndExtra = std::max(0, wc->cbWndExtra);
    c.hInstance = wc->hInstance;
    gDesk->classes.push_back(c);
    return static_cast<ATOM>(0xC000 + gDesk->classes.size());
}

BOOL UnregisterClass(LPCSTR className, HINSTANCE hInstance) {
    if (!gDesk || !className) return FALSE;
    auto& cl = gDesk->classes;
    for (auto it = cl.begin(); it != cl.end(); ++it) {
        if (strcasecmp(it->name.c_str(), className) == 0 && (it->hInstance == hInstance || !hInstance)) {
            cl.erase(it);
            return TRUE;
        }
    }
    return FALSE;
}

// ---- Creation and destruction ----------------------------------------------------

HWND CreateWindow(LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                  int height, HWND parent, HMENU hMenu, HINSTANCE hInstance, void* param) {
    if (!gDesk) return 0;
    Task* t = currentTask();
    const WndClass* cls = findClass(className, t->module);
    if (!cls) return 0;
    bool child = style & WS_CHILD;
    if (child && !win(parent)) return 0;
    if (!child && parent && !win(parent)) return 0;
    int slot = allocSlot();
    if (slot < 0) return 0;
    auto owned = std::make_unique<Window>();
    Window* w = owned.get();
    HWND h = handleOf(slot);
    w->hwnd = h;
    w->className = cls->name;
    w->text = windowName ? windowName : "";
    w->style = style & ~WS_VISIBLE;
    if (child) w->parent = parent;
    else w->owner = parent ? topLevelOf(parent) : 0;
    w->id = hMenu;
    // A window made without an instance belongs to its program's instance.
    w->hInstance = hInstance || t->driver ? hInstance : t->hInstance;
    w->task = t;
    if (x == CW_USEDEFAULT) {
        int n = static_cast<int>(gDesk->topZ.size() % 8);
        x = child ? 0 : 16 + 24 * n;
        y = child ? 0 : 16 + 24 * n;
    }
    if (width == CW_USEDEFAULT) {
        width = child ? 0 : 480;
        height = child ? 0 : 320;
    }
    w->x = static_cast<int16_t>(x);
    w->y = static_cast<int16_t>(y);
    w->cx = static_cast<int16_t>(std::max(0, width));
    w->cy = static_cast<int16_t>(std::max(0, height));
    w->proc = cls->proc;
    w->extra.assign(static_cast<size_t>(cls->cbWndExtra), 0);
    w->seq = ++gDesk->windowSeq;
    std::string clsName = cls->name;
    gDesk->windows[static_cast<size_t>(slot)] = std::move(owned);
    if (child) {
        auto& k = win(parent)->children;
        k.insert(k.begin(), h);
    } else {
        gDesk->topZ.insert(gDesk->topZ.begin(), h);
    }

    CREATESTRUCT cs{param,
                    hInstance,
                    hMenu,
                    parent,
                    w->cy,
                    w->cx,
                    w->y,
                    w->x,
                    style,
                    windowName,
                    clsName.c_str()};
    if (SendMessage(h, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        if (win(h)) DestroyWindow(h);
        return 0;
    }
    w = win(h);
    if (!w) return 0;
    SendMessage(h, WM_SIZE, SIZE_RESTORED, packPoint(w->cx, w->cy));
    if ((w = win(h))) SendMessage(h, WM_MOVE, 0, packPoint(w->x, w->y));
    if (!win(h)) return 0;
    if (style & WS_VISIBLE) ShowWindow(h, SW_SHOW);
    return win(h) ? h : 0;
}

BOOL DestroyWindow(HWND hwnd) {
    Window* w = win(hwnd);
    if (!w || w->destroying || w->notifying) return FALSE;
    // The hooks hear of the window once, while all of it still exists; a hook
    // destroying it meanwhile is refused, the destruction under way goes on.
    LRESULT cancel;
    {
        struct Notifying {   // cleared also when a task ended inside the hook unwinds
            HWND h;
            ~Notifying() {
                if (Window* x = win(h)) x->notifying = false;
            }
        } guard{hwnd};
        w->notifying = true;
        cancel = callCbtHooks(HCBT_DESTROYWND, hwnd, 0);
    }
    w = win(hwnd);
    if (cancel) return FALSE;
    if (!w || w->destroying) return FALSE;

    // Windows owned by this one go first, each as a destruction of its own.
    if (!w->parent) {
        std::vector<std::pair<uint32_t, HWND>> owned;
        for (auto& o : gDesk->windows)
            if (o && o->owner == hwnd && !o->destroying) owned.emplace_back(o->seq, o->hwnd);
        std::sort(owned.begin(), owned.end());
        for (auto& [seq, h] : owned) DestroyWindow(h);
        if (!(w = win(hwnd)) || w->destroying) return FALSE;
    }

    HWND owner = w->owner;
    bool wasActive = gDesk->active == hwnd;
    std::vector<HWND> tree;
    collectTree(hwnd, &tree);
    for (HWND h : tree)
        if (Window* c = win(h)) c->destroying = true;
    if (Window* x = win(hwnd)) x->style &= ~WS_VISIBLE;
    if (gDesk->capture && (gDesk->capture == hwnd || isDescendant(hwnd, gDesk->capture)))
        gDesk->capture = 0;
    if (gDesk->focus && (gDesk->focus == hwnd || isDescendant(hwnd, gDesk->focus))) gDesk->focus = 0;
    for (HWND h : tree)
        if (win(h)) SendMessage(h, WM_DESTROY, 0, 0);
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) freeWindow(*it);
    if (wasActive || gDesk->active == hwnd) activateNext(hwnd, owner);
    return TRUE;
}

// ---- Showing and placement ----------------------------------------------------------

BOOL ShowWindow(HWND hwnd, int nCmdShow) {
    Window* w = win(hwnd);
    if (!w) return FALSE;
    bool wasVisible = w->style & WS_VISIBLE;
    bool top = !w->parent;
    if (nCmdShow == SW_HIDE) {
        if (!wasVisible) return FALSE;
        SendMessage(hwnd, WM_SHOWWINDOW, FALSE, 0);
        if (!(w = win(hwnd))) return TRUE;
        w->style &= ~WS_VISIBLE;
        dropFocusInside(hwnd);
        if (top && gDesk->active == hwnd) activateNext(hwnd, w->owner);
        return TRUE;
    }
    if (!wasVisible) {
        SendMessage(hwnd, WM_SHOWWINDOW, TRUE, 0);
        if (!(w = win(hwnd))) return FALSE;
    }
    w->style |= WS_VISIBLE;
    bool activate = true;
    WPARAM sizeKind = SIZE_RESTORED;
    bool resized = false;
    switch (nCmdShow) {
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case 7:   // SW_SHOWMINNOACTIVE
        if (!(w->style & WS_MINIMIZE)) {
            saveRestore(w);
            w->style = (w->style | WS_MINIMIZE) & ~WS_MAXIMIZE;
            sizeKind = SIZE_MINIMIZED;
            resized = true;
        }
        activate = nCmdShow == SW_SHOWMINIMIZED;
        break;
    case SW_SHOWMAXIMIZED:
        if (!(w->style & WS_MAXIMIZE)) {
            saveRestore(w);
            w->style = (w->style | WS_MAXIMIZE) & ~WS_MINIMIZE;
            w->x = w->y = 0;
            if (Window* p = win(w->parent)) {
                w->cx = p->cx;
                w->cy = p->cy;
            } else {
                w->cx = kScreenWidth;
                w->cy = kScreenHeight;
            }
            sizeKind = SIZE_MAXIMIZED;
            resized = true;
        }
        break;
    case SW_SHOWNORMAL:
    case SW_RESTORE:
        if (w->style & (WS_MINIMIZE | WS_MAXIMIZE)) {
            restorePlacement(w);
            resized = true;
        }
        break;
    case 4:   // SW_SHOWNOACTIVATE
    case 8:   // SW_SHOWNA
        activate = false;
        break;
    default:
        break;
    }
    if (resized) sendSize(hwnd, sizeKind);
    if (!win(hwnd)) return wasVisible;
    if (!wasVisible || resized) invalidateTree(hwnd);
    if (top && activate) SetActiveWindow(hwnd);
    return wasVisible;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
    Window* w = win(hwnd);
    if (!w) return FALSE;
    bool moved = w->x != x || w->y != y;
    bool sized = w->cx != width || w->cy != height;
    w->x = static_cast<int16_t>(x);
    w->y = static_cast<int16_t>(y);
    w->cx = static_cast<int16_t>(std::max(0, width));
    w->cy = static_cast<int16_t>(std::max(0, height));
    if (moved) SendMessage(hwnd, WM_MOVE, 0, packPoint(x, y));
    if (sized && win(hwnd)) sendSize(hwnd, SIZE_RESTORED);
    if (repaint && win(hwnd)) invalidateTree(hwnd);
    return TRUE;
}

void GetWindowRect(HWND hwnd, RECT* rect) {
    if (!rect) return;
    *rect = RECT{};
    Window* w = win(hwnd);
    if (!w) return;
    int x, y;
    screenOrigin(w, &x, &y);
    *rect = RECT{static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<int16_t>(x + w->cx),
                 static_cast<int16_t>(y + w->cy)};
}

void GetClientRect(HWND hwnd, RECT* rect) {
    if (!rect) return;
    Window* w = win(hwnd);
    *rect = w ? RECT{0, 0, w->cx, w->cy} : RECT{};
}

// ---- Text, class, family ----------------------------------------------------------------

void SetWindowText(HWND hwnd, LPCSTR text) {
    SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : ""));
}

int GetWindowText(HWND hwnd, LPSTR buffer, int size) {
    if (!buffer || size <= 0) return 0;
    buffer[0] = 0;
    if (!win(hwnd)) return 0;
    return static_cast<int>(
        SendMessage(hwnd, WM_GETTEXT, static_cast<WPARAM>(std::min(size, 0xFFFF)), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLength(HWND hwnd) {
    return win(hwnd) ? static_cast<int>(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0)) : 0;
}

int GetClassName(HWND hwnd, LPSTR buffer, int size) {
    if (!buffer || size <= 0) return 0;
    buffer[0] = 0;
    Window* w = win(hwnd);
    if (!w) return 0;
    int n = std::min(static_cast<int>(w->className.size()), size - 1);
    std::memcpy(buffer, w->className.data(), static_cast<size_t>(n));
    buffer[n] = 0;
    return n;
}

HWND GetParent(HWND hwnd) {
    Window* w = win(hwnd);
    if (!w) return 0;
    return w->parent ? w->parent : w->owner;
}

HWND FindWindow(LPCSTR className, LPCSTR windowName) {
    if (!gDesk) return 0;
    for (HWND h : gDesk->topZ) {
        Window* w = win(h);
        if (!w || w->destroying) continue;
        if (className && strcasecmp(w->className.c_str(), className) != 0) continue;
        if (windowName && w->text != windowName) continue;
        return h;
    }
    return 0;
}

BOOL IsWindow(HWND hwnd) { return win(hwnd) != nullptr; }

BOOL IsWindowVisible(HWND hwnd) {
    Window* w = win(hwnd);
    if (!w) return FALSE;
    for (; w; w = w->parent ? win(w->parent) : nullptr)
        if (!(w->style & WS_VISIBLE)) return FALSE;
    return TRUE;
}

BOOL IsIconic(HWND hwnd) {
    Window* w = win(hwnd);
    return w && (w->style & WS_MINIMIZE);
}

BOOL IsZoomed(HWND hwnd) {
    Window* w = win(hwnd);
    return w && (w->style & WS_MAXIMIZE);
}

BOOL OpenIcon(HWND hwnd) {
    if (!win(hwnd)) return FALSE;
    ShowWindow(hwnd, SW_RESTORE);
    return TRUE;
}

BOOL EnableWindow(HWND hwnd, BOOL enable) {
    Window* w = win(hwnd);
    if (!w) return FALSE;
    bool wasDisabled = w->style & WS_DISABLED;
    if (enable) {
        w->style &= ~WS_DISABLED;
    } else {
        w->style |= WS_DISABLED;
        dropFocusInside(hwnd);
    }
    return wasDisabled;
}

BOOL IsWindowEnabled(HWND hwnd) {
    Window* w = win(hwnd);
    return w && !(w->style & WS_DISABLED);
}

BOOL EnumWindows(WNDENUMPROC proc, LPARAM lParam) {
    if (!gDesk || !proc) return FALSE;
    std::vector<HWND> all = gDesk->topZ;
    for (HWND h : all)
        if (win(h) && !proc(h, lParam)) return FALSE;
    return TRUE;
}

BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lParam) {
    if (!proc || !win(parent)) return FALSE;
    std::vector<HWND> tree;
    collectTree(parent, &tree);
    for (size_t i = 1; i < tree.size(); ++i)
        if (win(tree[i]) && !proc(tree[i], lParam)) return FALSE;
    return TRUE;
}

HWND GetDlgItem(HWND parent, int id) {
    Window* p = win(parent);
    if (!p) return 0;
    for (HWND c : p->children)
        if (Window* w = win(c); w && w->id == static_cast<WORD>(id)) return c;
    return 0;
}

// ---- Window words and procedures ------------------------------------------------------------

WORD GetWindowWord(HWND hwnd, int index) {
    Window* w = win(hwnd);
    if (!w) return 0;
    switch (index) {
    case GWW_HINSTANCE: return w->hInstance;
    case GWW_ID: return w->id;
    case GWW_HWNDPARENT: return GetParent(hwnd);
    default: break;
    }
    if (index < 0 || static_cast<size_t>(index) + 2 > w->extra.size()) return 0;
    WORD v;
    std::memcpy(&v, &w->extra[static_cast<size_t>(index)], 2);
    return v;
}

WORD SetWindowWord(HWND hwnd, int index, WORD value) {
    Window* w = win(hwnd);
    if (!w) return 0;
    WORD old = GetWindowWord(hwnd, index);
    switch (index) {
    case GWW_HINSTANCE: w->hInstance = value; return old;
    case GWW_ID: w->id = value; return old;
    case GWW_HWNDPARENT:
        if (!w->parent) w->owner = win(value) ? value : 0;
        return old;
    default: break;
    }
    if (index < 0 || static_cast<size_t>(index) + 2 > w->extra.size()) return 0;
    std::memcpy(&w->extra[static_cast<size_t>(index)], &value, 2);
    return old;
}

LONG GetWindowLong(HWND hwnd, int index) {
    Window* w = win(hwnd);
    if (!w) return 0;
    if (index == GWL_STYLE) return static_cast<LONG>(w->style);
    if (index == GWL_WNDPROC) return procToken(w->proc);
    if (index < 0 || static_cast<size_t>(index) + 4 > w->extra.size()) return 0;
    LONG v;
    std::memcpy(&v, &w->extra[static_cast<size_t>(index)], 4);
    return v;
}

LONG SetWindowLong(HWND hwnd, int index, LONG value) {
    Window* w = win(hwnd);
    if (!w) return 0;
    LONG old = GetWindowLong(hwnd, index);
    if (index == GWL_STYLE) {
        w->style = static_cast<DWORD>(value);
        return old;
    }
    if (index == GWL_WNDPROC) {
        if (WNDPROC p = procFromToken(value)) w->proc = p;
        else return 0;
        return old;
    }
    if (index < 0 || static_cast<size_t>(index) + 4 > w->extra.size()) return 0;
    std::memcpy(&w->extra[static_cast<size_t>(index)], &value, 4);
    return old;
}

WNDPROC GetWindowProc(HWND hwnd) {
    Window* w = win(hwnd);
    return w ? w->proc : nullptr;
}

WNDPROC SetWindowProc(HWND hwnd, WNDPROC proc) {
    Window* w = win(hwnd);
    if (!w || !proc) return nullptr;
    WNDPROC old = w->proc;
    w->proc = proc;
    return old;
}

LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return proc ? proc(hwnd, msg, wParam, lParam) : 0;
}

LRESULT DefWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Window* w = win(hwnd);
    if (!w) return 0;
    switch (msg) {
    case WM_CLOSE:
        DestroyWindow(hwnd);
        return 0;
    case WM_SETTEXT:
        w->text = lParam ? reinterpret_cast<const char*>(lParam) : "";
        return TRUE;
    case WM_GETTEXT: {
        auto* buf = reinterpret_cast<char*>(lParam);
        if (!buf || wParam == 0) return 0;
        size_t n = std::min(w->text.size(), static_cast<size_t>(wParam) - 1);
        std::memcpy(buf, w->text.data(), n);
        buf[n] = 0;
        return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(w->text.size());
    case WM_ACTIVATE:
        if (wParam != WA_INACTIVE && !(w->style & WS_MINIMIZE)) SetFocus(hwnd);
        return 0;
    case WM_PAINT:
        setNeedsPaint(w, false);
        return 0;
    case WM_SYSKEYDOWN:
        // Alt+F4 closes the top-level window.
        if (wParam == 0x73 && (static_cast<uint32_t>(lParam) & (1u << 29)))
            PostMessage(topLevelOf(hwnd), WM_CLOSE, 0, 0);
        return 0;
    default:
        return 0;
    }
}

// ---- Focus, activation, capture -----------------------------------------------------------------

HWND SetFocus(HWND hwnd) {
    if (!gDesk) return 0;
    HWND old = win(gDesk->focus) ? gDesk->focus : 0;
    if (hwnd == 0) {
        gDesk->focus = 0;
        if (old) SendMessage(old, WM_KILLFOCUS, 0, 0);
        return old;
    }
    if (!win(hwnd)) return 0;
    if (hwnd == old) return old;
    HWND top = topLevelOf(hwnd);
    if (gDesk->active != top) SetActiveWindow(top);
    if (!win(hwnd) || gDesk->focus == hwnd) return old;
    HWND losing = win(gDesk->focus) ? gDesk->focus : 0;
    if (losing) SendMessage(losing, WM_KILLFOCUS, hwnd, 0);
    if (!win(hwnd)) return old;
    gDesk->focus = hwnd;
    SendMessage(hwnd, WM_SETFOCUS, losing, 0);
    return old;
}

HWND GetFocus() { return gDesk && win(gDesk->focus) ? gDesk->focus : 0; }

HWND SetActiveWindow(HWND hwnd) {
    if (!gDesk) return 0;
    HWND top = topLevelOf(hwnd);
    if (!top) return 0;
    HWND old = win(gDesk->active) ? gDesk->active : 0;
    auto& z = gDesk->topZ;
    z.erase(std::remove(z.begin(), z.end(), top), z.end());
    z.insert(z.begin(), top);
    if (old == top) return old;
    gDesk->active = top;
    if (old) SendMessage(old, WM_ACTIVATE, WA_INACTIVE, static_cast<LPARAM>(top));
    if (gDesk->focus && gDesk->focus != top && !isDescendant(top, gDesk->focus)) {
        HWND f = gDesk->focus;
        gDesk->focus = 0;
        if (win(f)) SendMessage(f, WM_KILLFOCUS, 0, 0);
    }
    if (win(top) && gDesk->active == top)
        SendMessage(top, WM_ACTIVATE, WA_ACTIVE, static_cast<LPARAM>(old));
    return old;
}

HWND GetActiveWindow() { return gDesk && win(gDesk->active) ? gDesk->active : 0; }

HWND WindowFromPoint(POINT pt) {
    if (!gDesk) return 0;
    for (HWND h : gDesk->topZ) {
        Window* w = win(h);
        if (!w || !(w->style & WS_VISIBLE) || !contains(w, pt)) continue;
        for (;;) {
            if (w->style & WS_DISABLED) return w->hwnd;
            Window* hit = nullptr;
            for (HWND c : w->children) {
                Window* cw = win(c);
                if (cw && (cw->style & WS_VISIBLE) && contains(cw, pt)) {
                    hit = cw;
                    break;
                }
            }
            if (!hit || (hit->style & WS_DISABLED)) return w->hwnd;
            w = hit;
        }
    }
    return 0;
}

HWND SetCapture(HWND hwnd) {
    if (!gDesk) return 0;
    HWND old = win(gDesk->capture) ? gDesk->capture : 0;
    gDesk->capture = win(hwnd) ? hwnd : 0;
    return old;
}

void ReleaseCapture() {
    if (gDesk) gDesk->capture = 0;
}

HWND GetCapture() { return gDesk && win(gDesk->capture) ? gDesk->capture : 0; }

// ---- Painting ---------------------------------------------------------------------------------

void InvalidateRect(HWND hwnd, const RECT* rect, BOOL) {
    if (!gDesk) return;
    if (hwnd == 0) {
        for (auto& w : gDesk->windows)
            if (w && IsWindowVisible(w->hwnd)) {
                setNeedsPaint(w.get(), true);
                w->update = RECT{0, 0, w->cx, w->cy};
            }
        return;
    }
    Window* w = win(hwnd);
    if (!w || !IsWindowVisible(hwnd)) return;
    RECT r = rect ? *rect : RECT{0, 0, w->cx, w->cy};
    if (w->needsPaint) {
        w->update.left = std::min(w->update.left, r.left);
        w->update.top = std::min(w->update.top, r.top);
        w->update.right = std::max(w->update.right, r.right);
        w->update.bottom = std::max(w->update.bottom, r.bottom);
    } else {
        w->update = r;
    }
    setNeedsPaint(w, true);
}

void UpdateWindow(HWND hwnd) {
    Window* w = win(hwnd);
    if (!w || !w->needsPaint) return;
    setNeedsPaint(w, false);
    SendMessage(hwnd, WM_PAINT, 0, 0);
}

HTASK GetWindowTask(HWND hwnd) {
    Window* w = win(hwnd);
    return w && w->task ? w->task->hInstance : 0;
}

// ---- The driver's view ------------------------------------------------------------------------

namespace emu {

std::vector<HWND> topLevelWindows(HINSTANCE hInstance) {
    std::vector<Window*> found;
    if (gDesk)
        for (auto& w : gDesk->windows)
            if (w && !w->parent && w->task && w->task->hInstance == hInstance && !w->task->driver)
                found.push_back(w.get());
    std::sort(found.begin(), found.end(), [](Window* a, Window* b) { return a->seq < b->seq; });
    std::vector<HWND> out;
    for (Window* w : found) out.push_back(w->hwnd);
    return out;
}

std::vector<HWND> childWindows(HWND parent) {
    std::vector<HWND> tree;
    if (!win(parent)) return tree;
    collectTree(parent, &tree);
    tree.erase(tree.begin());
    std::sort(tree.begin(), tree.end(), [](HWND a, HWND b) { return win(a)->seq < win(b)->seq; });
    return tree;
}

}  // namespace emu
