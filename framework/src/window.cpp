// TWindow's life: the map from windows to objects, making and attaching the
// window, the framework's procedure, and the dispatch through the tables.
#include "framework/window.h"

#include <algorithm>
#include <vector>

#include "framework/app.h"
#include "framework/enabler.h"

namespace {

// The window being made by this task's CreateWindow, attached as its first
// message arrives (WM_CREATE comes before CreateWindow answers).
thread_local TWindow* creating = nullptr;

HINSTANCE instanceOf(const TApplication* app) {
    return app ? app->hInstance : static_cast<HINSTANCE>(GetCurrentTask());
}

}  // namespace

// Windows to objects for every program of the desktop: a message sent from
// another program (the engine's monitor text) runs on that program's turn.
// One task runs at a time, so the map needs no lock. The windows of the
// framework's own classes also keep their object in their data slot, whose
// release forgets the window however it goes; a standard control's slot is
// the control's own, so those are forgotten at WM_DESTROY. Window handles
// are 16 bits: the table is indexed by the handle itself, so that each
// message finds its object in one step.
struct WindowMap {
    static std::vector<TWindow*>& table() {
        static std::vector<TWindow*> t;
        return t;
    }
    static TWindow* find(HWND hwnd) {
        const auto& t = table();
        return hwnd < t.size() ? t[hwnd] : nullptr;
    }
    static void set(HWND hwnd, TWindow* w) {
        auto& t = table();
        if (hwnd >= t.size()) t.resize(static_cast<size_t>(hwnd) + 1, nullptr);
        t[hwnd] = w;
    }
    static void erase(HWND hwnd) {
        if (hwnd < table().size()) table()[hwnd] = nullptr;
    }
    static void release(HWND hwnd, void* data) {
        TWindow* w = find(hwnd);
        if (w && w == data) w->detach();
    }
};

TWindow* TWindow::ObjectOf(HWND hwnd) { return WindowMap::find(hwnd); }

TWindow::TWindow(TWindow* parent, const char* title) : Parent(parent), title_(title ? title : "") {
    app_ = parent ? parent->app_ : TApplication::Current();
    if (parent) parent->children_.push_back(this);
    if (parent) Attr.Style = WS_CHILD | WS_VISIBLE;
    else {
        Attr.Style = WS_OVERLAPPEDWINDOW;
        Attr.X = Attr.Y = Attr.W = Attr.H = CW_USEDEFAULT;
    }
}

TWindow::~TWindow() {
    if (HWindow) {
        HWND h = HWindow;
        // The window goes without this object: it gets its own procedure back.
        WNDPROC prev = prevProc_;
        bool subclassed = subclassesStandard_ || alias_;
        detach();
        if (subclassed && prev && ::IsWindow(h)) SetWindowProc(h, prev);
        if (!alias_ && ::IsWindow(h)) DestroyWindow(h);
    }
    while (!children_.empty()) delete children_.back();
    if (Parent) std::erase(Parent->children_, this);
}

void TWindow::attach(HWND hwnd, bool ownClass) {
    HWindow = hwnd;
    WindowMap::set(hwnd, this);
    if (ownClass) SetWindowData(hwnd, this, &WindowMap::release);
}

void TWindow::AttachSubclassed(HWND hwnd) {
    attach(hwnd, false);
    prevProc_ = SetWindowProc(hwnd, fwWindowProc);
}

void TWindow::detach() {
    if (!HWindow) return;
    HWND h = HWindow;
    HWindow = 0;
    setUp_ = false;
    WindowMap::erase(h);
    // Only a window of the framework's own class keeps this object in its slot.
    if (::IsWindow(h) && GetWindowData(h) == this) SetWindowData(h, nullptr, nullptr);
}

const char* TWindow::GetClassName() { return "FwWindow"; }

void TWindow::GetWindowClass(WNDCLASS& wc) {
    wc.style = 0;
    wc.lpfnWndProc = fwWindowProc;
    wc.hInstance = instanceOf(app_);
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = GetClassName();
}

bool TWindow::Create() {
    if (HWindow) return true;
    if (Parent && !Parent->HWindow) return false;
    HWND parent = Parent ? Parent->HWindow : 0;
    HWND h = 0;
    if (alias_) {
        h = parent ? GetDlgItem(parent, Attr.Id) : 0;
        if (!h) return false;
        AttachSubclassed(h);
    } else {
        if (!subclassesStandard_) {
            WNDCLASS wc{};
            GetWindowClass(wc);
            RegisterClass(&wc);   // once per program's module; later calls find it there
        }
        HMENU menu = 0;
        if (Attr.Style & WS_CHILD) menu = static_cast<HMENU>(Attr.Id);
        else if (Attr.Menu) menu = LoadMenu(instanceOf(app_), MAKEINTRESOURCE(Attr.Menu));
        TWindow* outer = creating;
        creating = subclassesStandard_ ? nullptr : this;
        h = CreateWindow(GetClassName(), title_.c_str(), Attr.Style, Attr.X, Attr.Y, Attr.W, Attr.H,
                         parent, menu, instanceOf(app_), Attr.Param);
        creating = outer;
        if (!h) {
            if (menu && !(Attr.Style & WS_CHILD)) DestroyMenu(menu);
            return false;
        }
        if (subclassesStandard_) AttachSubclassed(h);
        else if (!HWindow) attach(h, true);   // made without a message to its procedure
    }
    if (!setUp_ && HWindow) {
        setUp_ = true;
        SetupWindow();
    }
    return HWindow != 0;
}

void TWindow::Destroy(int) {
    if (HWindow) DestroyWindow(HWindow);
}

void TWindow::SetupWindow() {
    setUp_ = true;
    // A copy: a child's set-up may add children of its parent.
    std::vector<TWindow*> kids = children_;
    for (TWindow* c : kids)
        if (!c->HWindow) c->Create();
}

void TWindow::CleanupWindow() {}

bool TWindow::CanClose() {
    std::vector<TWindow*> kids = children_;
    for (TWindow* c : kids)
        if (c->HWindow && !c->CanClose()) return false;
    return true;
}

void TWindow::Paint(HDC, bool, const RECT&) {}

LRESULT TWindow::DefaultProcessing() {
    WNDPROC proc = prevProc_ ? prevProc_ : DefWindowProc;
    return CallWindowProc(proc, HWindow, current_.msg, current_.wp, current_.lp);
}

LRESULT TWindow::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    Current outer = current_;
    current_ = {msg, wp, lp};
    LRESULT r;
    if (msg == WM_COMMAND) {
        const auto ul = static_cast<uint32_t>(lp);
        r = EvCommand(wp, static_cast<HWND>(LOWORD(ul)), HIWORD(ul));
    } else if (const fw::ResponseEntry* e = GetResponseTable().find(fw::Kind::Message, msg)) {
        r = e->call(*this, wp, lp);
    } else {
        r = DefaultProcessing();
    }
    current_ = outer;
    return r;
}

LRESULT fwWindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    TWindow* w = TWindow::ObjectOf(hwnd);
    if (!w && creating && !creating->HWindow) {
        w = creating;
        creating = nullptr;
        w->attach(hwnd, true);
    }
    if (!w) return DefWindowProc(hwnd, msg, wp, lp);
    LRESULT r = w->HandleMessage(msg, wp, lp);
    if (msg == WM_DESTROY && TWindow::ObjectOf(hwnd) == w) {
        w->CleanupWindow();
        w->detach();
    }
    return r;
}

// ---- Commands and notifications ---------------------------------------------------

bool TWindow::dispatchNotify(UINT id, HWND control, UINT code) {
    if (TWindow* child = ObjectOf(control)) {
        if (const fw::ResponseEntry* e = child->GetResponseTable().find(fw::Kind::SelfNotify, 0, code)) {
            e->call(*child, 0, 0);
            return true;
        }
    }
    const fw::ResponseTable& t = GetResponseTable();
    if (const fw::ResponseEntry* e = t.find(fw::Kind::ChildNotify, id, code)) {
        e->call(*this, 0, 0);
        return true;
    }
    if (const fw::ResponseEntry* e = t.find(fw::Kind::ChildNotifyAll, id)) {
        e->call(*this, code, 0);
        return true;
    }
    // A button's click (and the dialog manager's Enter and Esc) is its id's command.
    return code == BN_CLICKED && RouteCommand(id);
}

LRESULT TWindow::EvCommand(UINT id, HWND control, UINT notifyCode) {
    bool done = control ? dispatchNotify(id, control, notifyCode) : RouteCommand(id);
    return done ? 0 : DefaultProcessing();
}

bool TWindow::RouteCommand(UINT id, TCommandEnabler* ce) {
    const fw::Kind kind = ce ? fw::Kind::Enabler : fw::Kind::Command;
    const LPARAM arg = reinterpret_cast<LPARAM>(ce);
    // The chain of windows from the focus up to this one; just this one when
    // the focus lies outside it.
    std::vector<TWindow*> chain;
    bool inside = false;
    for (HWND h = GetFocus(); h; h = GetParent(h)) {
        if (h == HWindow) {
            inside = true;
            break;
        }
        if (!(GetWindowLong(h, GWL_STYLE) & WS_CHILD)) break;
        if (TWindow* o = ObjectOf(h)) chain.push_back(o);
    }
    if (!inside) chain.clear();
    chain.push_back(this);
    for (TWindow* w : chain) {
        if (const fw::ResponseEntry* e = w->GetResponseTable().find(kind, id)) {
            e->call(*w, 0, arg);
            return true;
        }
    }
    if (TWindow* client = CommandClient())
        if (client->HWindow) return client->RouteCommand(id, ce);
    return false;
}

void TWindow::SetParent(TWindow* newParent) {
    if (newParent == Parent) return;
    if (Parent) std::erase(Parent->children_, this);
    Parent = newParent;
    if (Parent) Parent->children_.push_back(this);
}

HINSTANCE TWindow::GetInstance() const { return instanceOf(app_); }

TWindow* TWindow::ChildWithId(int id) const {
    for (TWindow* c : children_)
        if (c->Attr.Id == id) return c;
    return nullptr;
}
