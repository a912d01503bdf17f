// Windows: handles, the tree, creation and destruction, the family and the
// driver's view of it.
#include <algorithm>
#include <cstring>

#include "caret.h"
#include "classes.h"
#include "dcs.h"
#include "desktop.h"
#include "gdi/dc.h"
#include "hooks.h"
#include "tasks.h"
#include "timers.h"
#include "windows.h"

namespace emu::user {
namespace {

// Keeps windows in a fixed array whose slot number gives the handle, and lists them front to back,
// either among the top-level windows or among their parent's children. CreateWindow enters a
// window in both before its first message; DestroyWindow asks the hooks, destroys owned windows,
// sends WM_DESTROY and only then frees the family. Messages and hooks can destroy windows, so
// pointers are looked up again through win after such calls. destroyTaskWindows clears up after a
// task, and the driver gets its view as copied lists.
int allocSlot() {
    WindowTree& t = tree();
    for (int k = 0; k < kMaxWindows; ++k) {
        int s = (t.nextSlot + k) % kMaxWindows;
        if (!t.windows[static_cast<size_t>(s)]) {
            // Next-fit: a freed handle comes back only after the others had their turn.
            t.nextSlot = (s + 1) % kMaxWindows;
            return s;
        }
    }
    return -1;
}

// Slot 3 gives kFirstHwnd + 12. win and freeWindow turn handles back into slots, so the step of 4
// must be the same in all three.
HWND handleOf(int slot) { return static_cast<HWND>(kFirstHwnd + 4 * slot); }

void unlink(Window* w) {
    if (w->parent) {
        if (Window* p = win(w->parent)) {
            auto& k = p->children;
            k.erase(std::remove(k.begin(), k.end(), w->hwnd), k.end());
        }
    } else {
        auto& z = tree().topZ;
        z.erase(std::remove(z.begin(), z.end(), w->hwnd), z.end());
    }
}

// The class's own data goes with the window, however the window went.
void releaseData(std::unique_ptr<Window> gone) {
    // The caller has moved the window out of its slot, so win already returns null for this handle
    // while release runs. The Window object itself lives until release has returned.
    if (gone && gone->data && gone->release) gone->release(gone->hwnd, gone->data);
}

// Everything that refers to the window is undone while win can still find it; the slot is emptied
// last, and w is dangling from then on. A handle without a window is passed over.
void freeWindow(HWND h) {
    Window* w = win(h);
    if (!w) return;
    setNeedsPaint(w, false);
    caretWindowGone(h);
    releaseWindowDCs(h);
    if (w->ownDC) gdi::deleteDisplayDC(w->ownDC);
    removeWindowTimers(h);
    unlink(w);
    releaseData(std::move(tree().windows[static_cast<size_t>((h - kFirstHwnd) / 4)]));
}

}  // namespace

WindowTree& tree() {
    static auto* t = new WindowTree;   // never destroyed: in use until the very end
    return *t;
}

// Frees the windows without sending WM_DESTROY. Handles and seq start over afterwards, so state
// kept elsewhere by handle and seq, such as the scroll bars' table, has to be cleared too, or a
// new window could match an old entry.
void WindowTree::reset() {
    for (auto& w : windows) {
        if (w && w->ownDC) gdi::deleteDisplayDC(w->ownDC);
        releaseData(std::move(w));
    }
    nextSlot = 0;
    windowSeq = 0;
    topZ.clear();
    focus = active = capture = 0;
    clickActivating = false;
    paintPending = 0;
}

Window* win(HWND h) {
    // The lower bound is tested before the subtraction, and a value between two handles, such as
    // kFirstHwnd + 6, is turned away. A window under destruction is still found until it is freed,
    // so callers that care must test destroying themselves.
    if (!deskUp() || h < kFirstHwnd || (h - kFirstHwnd) % 4) return nullptr;
    size_t slot = static_cast<size_t>((h - kFirstHwnd) / 4);
    auto& ws = tree().windows;
    return slot < ws.size() ? ws[slot].get() : nullptr;
}

// Follows parent links only: a window is not its own descendant, and an owned window is not a
// descendant of its owner.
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

std::vector<HWND> childrenInCreationOrder(HWND parent) {
    std::vector<HWND> out;
    const Window* w = win(parent);
    if (!w) return out;
    for (HWND c : w->children)
        if (const Window* k = win(c); k && !k->destroying) out.push_back(c);
    // The children list is in stacking order, so creation order has to come from seq.
    std::sort(out.begin(), out.end(), [](HWND a, HWND b) { return win(a)->seq < win(b)->seq; });
    return out;
}

std::vector<HWND> windowsInCreationOrder() {
    std::vector<const Window*> found;
    if (deskUp())
        for (const auto& w : tree().windows)
            if (w && !w->destroying) found.push_back(w.get());
    std::sort(found.begin(), found.end(), [](const Window* a, const Window* b) { return a->seq < b->seq; });
    std::vector<HWND> out;
    for (const Window* w : found) out.push_back(w->hwnd);
    return out;
}

// A parent comes before its children in the result. Callers rely on this: read forwards it gives
// the order of WM_DESTROY, read backwards the order of freeing, and the first entry is h itself.
void collectTree(HWND h, std::vector<HWND>* out) {
    out->push_back(h);
    if (Window* w = win(h)) {
        std::vector<HWND> kids = w->children;
        for (HWND c : kids) collectTree(c, out);
    }
}

// A child's position counts from its parent's client area, so each ancestor adds its own position
// and its client offset. A child at 10,20 in a top-level window at 100,50 whose client area starts
// at 4,24 lies at 114,94.
void screenOrigin(const Window* w, int* x, int* y) {
    int ox = w->x, oy = w->y;
    for (const Window* p = win(w->parent); p; p = win(p->parent)) {
        ox += p->x + p->client.left;
        oy += p->y + p->client.top;
    }
    *x = ox;
    *y = oy;
}

void destroyTaskWindows(Task* t) {
    // Windows made while these go (a WM_DESTROY creating one) go in a further
    // round; none may outlive the task.
    for (int round = 0; round < 4; ++round) {
        std::vector<Window*> mine;
        for (auto& w : tree().windows) {
            if (!w || w->task != t || w->destroying) continue;
            Window* p = win(w->parent);
            // Only the task's outermost windows are listed, including those inside another task's
            // window; their children go with them.
            if (!p || p->task != t) mine.push_back(w.get());
        }
        if (mine.empty()) break;
        std::sort(mine.begin(), mine.end(), [](Window* a, Window* b) { return a->seq < b->seq; });
        std::vector<HWND> handles;
        for (Window* w : mine) handles.push_back(w->hwnd);
        // An earlier destruction may have taken this window along as an owned one, and its handle
        // may even have been given out again, hence the new lookup and the task check.
        for (HWND h : handles)
            if (Window* w = win(h); w && w->task == t) DestroyWindow(h);
    }
    // What is still there (a CBT hook refused, or a destruction was cut short
    // when the task was ended inside it) is freed without further messages.
    WindowTree& wt = tree();
    for (size_t i = 0; i < wt.windows.size(); ++i) {
        Window* w = wt.windows[i].get();
        // Unlike the rounds above, this takes windows already marked destroying.
        if (!w || w->task != t) continue;
        HWND h = w->hwnd;
        bool wasActive = wt.active == h || isDescendant(h, wt.active);
        // Measured before the marking below, because a window marked destroying counts as hidden
        // and has an empty region.
        Region laidOpen = coveredRegion(w);
        std::vector<HWND> family;
        collectTree(h, &family);
        for (HWND c : family) {
            if (wt.focus == c) wt.focus = 0;
            if (wt.capture == c) wt.capture = 0;
            if (Window* x = win(c)) x->destroying = true;
        }
        for (auto it = family.rbegin(); it != family.rend(); ++it) freeWindow(*it);
        exposeScreen(laidOpen);
        if (wasActive) activateNext(h, 0);
    }
}

}  // namespace emu::user

using namespace emu::user;

// ---- Creation and destruction ----------------------------------------------------

HWND CreateWindow(LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                  int height, HWND parent, HMENU hMenu, HINSTANCE hInstance, void* param) {
    if (!deskUp()) return 0;
    Task* t = currentTask();
    const WndClass* cls = findClass(className, t->module);
    if (!cls) return 0;
    bool child = style & WS_CHILD;
    if (child && !win(parent)) return 0;
    // For a window that is not a child, the parent is optional and becomes the owner, but one that
    // is given must exist.
    if (!child && parent && !win(parent)) return 0;
    int slot = allocSlot();
    if (slot < 0) return 0;
    auto owned = std::make_unique<Window>();
    Window* w = owned.get();
    HWND h = handleOf(slot);
    w->hwnd = h;
    w->className = cls->name;
    w->text = windowName ? windowName : "";
    // The window starts hidden, and WS_VISIBLE is honoured by ShowWindow at the end, after the
    // creation messages. WM_CREATE still sees the full style in its CREATESTRUCT.
    w->style = style & ~WS_VISIBLE;
    // An owner is a top-level window: if a control is passed as parent, its topmost ancestor is
    // used. DestroyWindow depends on this, as it looks for owned windows only when the window has
    // no parent.
    if (child) w->parent = parent;
    else w->owner = parent ? topLevelOf(parent) : 0;
    w->id = hMenu;
    // A window made without an instance belongs to its program's instance.
    w->hInstance = hInstance || t->driver ? hInstance : t->hInstance;
    w->task = t;
    // A default x decides y as well, whatever y holds. With three top-level windows present the
    // new one goes to 88,88 (16 + 24 * 3); with eight the steps begin again at 16,16.
    if (x == CW_USEDEFAULT) {
        int n = static_cast<int>(tree().topZ.size() % 8);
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
    w->classStyle = cls->style;
    w->classIcon = cls->icon;
    w->classCursor = cls->cursor;
    w->classBackground = cls->background;
    if (!child) w->menu = hMenu;
    if (cls->style & CS_OWNDC) w->ownDC = emu::gdi::createDisplayDC();
    w->extra.assign(static_cast<size_t>(cls->cbWndExtra), 0);
    w->seq = ++tree().windowSeq;
    // The CREATESTRUCT points at this copy, which lasts through WM_CREATE even if a handler does
    // away with the window.
    std::string clsName = cls->name;
    // From here on win finds the window, so it can receive messages. Only ownership moves; w still
    // points at the same object.
    tree().windows[static_cast<size_t>(slot)] = std::move(owned);
    if (child) {
        auto& k = win(parent)->children;
        // The front of the list is the top of the stack, so a new window lies above its siblings.
        k.insert(k.begin(), h);
    } else {
        tree().topZ.insert(tree().topZ.begin(), h);
    }

    recalcClient(w);
    if (!(w = win(h))) return 0;
    // Position and size are the final ones, with defaults filled in and negative sizes raised to
    // 0.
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
    // An answer of -1 refuses the window. The handler may have destroyed it already, so it is
    // looked up before being destroyed here.
    if (SendMessage(h, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        if (win(h)) DestroyWindow(h);
        return 0;
    }
    w = win(h);
    if (!w) return 0;
    SendMessage(h, WM_SIZE, SIZE_RESTORED,
                packPoint(w->client.right - w->client.left, w->client.bottom - w->client.top));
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
        cancel = callHooks(WH_CBT, HCBT_DESTROYWND, hwnd, 0);
    }
    w = win(hwnd);
    if (cancel) return FALSE;
    if (!w || w->destroying) return FALSE;

    // Windows owned by this one go first, each as a destruction of its own.
    if (!w->parent) {
        // Handles are gathered before any destruction, since each one changes the slots. Sorting
        // the pairs by seq makes the oldest owned window go first.
        std::vector<std::pair<uint32_t, HWND>> owned;
        for (auto& o : tree().windows)
            if (o && o->owner == hwnd && !o->destroying) owned.emplace_back(o->seq, o->hwnd);
        std::sort(owned.begin(), owned.end());
        for (auto& [seq, h] : owned) DestroyWindow(h);
        if (!(w = win(hwnd)) || w->destroying) return FALSE;
    }

    WindowTree& t = tree();
    HWND owner = w->owner;
    bool wasActive = t.active == hwnd;
    // Must come before the marking and hiding below: either would make the region empty, and
    // exposeScreen would get nothing to uncover.
    Region laidOpen = coveredRegion(w);
    std::vector<HWND> family;
    collectTree(hwnd, &family);
    // The whole family is marked before the first WM_DESTROY, so a handler that calls
    // DestroyWindow on any of these gets FALSE and cannot free it early.
    for (HWND h : family)
        if (Window* c = win(h)) c->destroying = true;
    if (Window* x = win(hwnd)) x->style &= ~WS_VISIBLE;
    // Done while the parent links still exist, as isDescendant needs them.
    if (t.capture && (t.capture == hwnd || isDescendant(hwnd, t.capture))) t.capture = 0;
    if (t.focus && (t.focus == hwnd || isDescendant(hwnd, t.focus))) t.focus = 0;
    for (HWND h : family)
        if (win(h)) SendMessage(h, WM_DESTROY, 0, 0);
    // Children are freed before their parents, so unlink still finds the parent's list.
    for (auto it = family.rbegin(); it != family.rend(); ++it) freeWindow(*it);
    exposeScreen(laidOpen);
    // The active window is checked again because a handler may have made this one active during
    // its destruction.
    if (wasActive || t.active == hwnd) activateNext(hwnd, owner);
    return TRUE;
}

// ---- Family ---------------------------------------------------------------------

int GetClassName(HWND hwnd, LPSTR buffer, int size) {
    if (!buffer || size <= 0) return 0;
    buffer[0] = 0;
    Window* w = win(hwnd);
    if (!w) return 0;
    // One byte is kept for the terminator: with size 4, "Button" is copied as "But" and 3 is
    // returned.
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

// Searches from front to back and returns the first match. A null argument matches anything; the
// class is compared without regard to case, the title exactly.
HWND FindWindow(LPCSTR className, LPCSTR windowName) {
    if (!deskUp()) return 0;
    for (HWND h : tree().topZ) {
        Window* w = win(h);
        if (!w || w->destroying) continue;
        if (className && lstrcmpi(w->className.c_str(), className) != 0) continue;
        if (windowName && w->text != windowName) continue;
        return h;
    }
    return 0;
}

BOOL IsWindow(HWND hwnd) { return win(hwnd) != nullptr; }

BOOL EnumWindows(WNDENUMPROC proc, LPARAM lParam) {
    if (!deskUp() || !proc) return FALSE;
    // The callback may destroy or reorder windows, so a copy is walked, and windows that have gone
    // meanwhile are skipped.
    std::vector<HWND> all = tree().topZ;
    for (HWND h : all)
        if (win(h) && !proc(h, lParam)) return FALSE;
    return TRUE;
}

BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lParam) {
    if (!proc || !win(parent)) return FALSE;
    std::vector<HWND> family;
    collectTree(parent, &family);
    // Entry 0 is the parent itself. The rest covers all levels below it, not just direct children.
    for (size_t i = 1; i < family.size(); ++i)
        if (win(family[i]) && !proc(family[i], lParam)) return FALSE;
    return TRUE;
}

HWND GetDlgItem(HWND parent, int id) {
    Window* p = win(parent);
    if (!p) return 0;
    // Looks at direct children only and takes the topmost match when ids repeat. The id is cut to
    // 16 bits, so -1 asks for 0xFFFF.
    for (HWND c : p->children)
        if (Window* w = win(c); w && w->id == static_cast<WORD>(id)) return c;
    return 0;
}

HTASK GetWindowTask(HWND hwnd) {
    Window* w = win(hwnd);
    return w && w->task ? w->task->hInstance : 0;
}

// ---- The driver's view ------------------------------------------------------------------------

namespace emu {

// Owned windows count as top-level here since they have no parent; windows of the driver's
// pseudo-task are left out.
std::vector<HWND> topLevelWindows(HINSTANCE hInstance) {
    std::vector<Window*> found;
    if (deskUp())
        for (auto& w : tree().windows)
            if (w && !w->parent && w->task && w->task->hInstance == hInstance && !w->task->driver)
                found.push_back(w.get());
    std::sort(found.begin(), found.end(), [](Window* a, Window* b) { return a->seq < b->seq; });
    std::vector<HWND> out;
    for (Window* w : found) out.push_back(w->hwnd);
    return out;
}

std::vector<HWND> childWindows(HWND parent) {
    std::vector<HWND> family;
    if (!win(parent)) return family;
    collectTree(parent, &family);
    // Drops the parent, which collectTree put first; this must precede the sort, after which its
    // place would not be certain.
    family.erase(family.begin());
    std::sort(family.begin(), family.end(), [](HWND a, HWND b) { return win(a)->seq < win(b)->seq; });
    return family;
}

}  // namespace emu

namespace emu {

namespace {

void viewTree(HWND h, int depth, std::vector<WindowView>* out) {
    Window* w = win(h);
    if (!w) return;
    const WindowTree& t = tree();
    WindowView v;
    v.hwnd = h;
    v.depth = depth;
    v.className = w->className;
    v.text = w->text;
    // CreateWindow stores hMenu as the id in every case, but for a window without a parent it is a
    // menu, so 0 is reported.
    v.id = w->parent ? w->id : 0;
    v.rect = windowOnScreen(w);
    v.visible = IsWindowVisible(h);
    v.enabled = !(w->style & WS_DISABLED);
    v.focus = t.focus == h;
    v.active = t.active == h;
    v.minimized = w->style & WS_MINIMIZE;
    v.maximized = w->style & WS_MAXIMIZE;
    v.capture = t.capture == h;
    out->push_back(v);
    std::vector<HWND> kids(w->children.rbegin(), w->children.rend());
    std::sort(kids.begin(), kids.end(), [](HWND a, HWND b) { return win(a)->seq < win(b)->seq; });
    // Each child's subtree follows it directly, one depth deeper, so the flat list can be read as
    // a tree: depths 0, 1, 2, 1 mean two children, the first with a child of its own.
    for (HWND k : kids) viewTree(k, depth + 1, out);
}

}  // namespace

std::vector<WindowView> windowTree(HINSTANCE hInstance) {
    std::vector<WindowView> out;
    for (HWND h : topLevelWindows(hInstance)) viewTree(h, 0, &out);
    return out;
}

}  // namespace emu
