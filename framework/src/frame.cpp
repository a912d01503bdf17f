// TFrameWindow: menu, icon, client window, kept placement; the command
// enablers run as the frame's menus open.
#include "framework/frame.h"

#include "framework/enabler.h"

// Keeps a frame window, its one client window and its menus in step with the messages listed here.
// Handlers let default processing run first, then act on the result. Attr carries the placement
// both before the window exists and after, refreshed by keepPlacement. The client is fitted in
// SetupWindow and again at later size changes. When a menu opens, RunEnablers routes item ids
// through RouteCommand with a TMenuItemEnabler, which writes the handler's answer back into the
// menu.
FW_DEFINE_RESPONSE_TABLE(TFrameWindow, TWindow,
                         fw::ev<WM_SIZE, &TFrameWindow::EvSize>(),
                         fw::ev<WM_MOVE, &TFrameWindow::EvMove>(),
                         fw::ev<WM_INITMENUPOPUP, &TFrameWindow::EvInitMenuPopup>(),
                         fw::ev<WM_INITMENU, &TFrameWindow::EvInitMenu>());

TFrameWindow::TFrameWindow(TWindow* parent, const char* title, TWindow* clientWnd, bool shrinkToClient)
    : TWindow(parent, title), client_(clientWnd), shrinkToClient_(shrinkToClient) {
    if (client_ && client_->Parent != this) {
        // The client becomes a child of the frame, made with it.
        client_->SetParent(this);
        // A window constructed without a parent starts as WS_OVERLAPPEDWINDOW. WS_CHILD also makes
        // Create pass Attr.Id in the menu argument.
        client_->Attr.Style = (client_->Attr.Style & ~(WS_POPUP | WS_OVERLAPPEDWINDOW)) | WS_CHILD | WS_VISIBLE;
        if (client_->Attr.X == CW_USEDEFAULT) client_->Attr.X = client_->Attr.Y = 0;
        if (client_->Attr.W == CW_USEDEFAULT) client_->Attr.W = client_->Attr.H = 0;
    }
}

// Without a window only the id is kept, and Create loads the menu from it. With one, the old menu
// is destroyed only after the new one has replaced it, since the system frees just the menu still
// attached.
bool TFrameWindow::AssignMenu(int menuResId) {
    Attr.Menu = menuResId;
    if (!HWindow) return true;
    HMENU menu = LoadMenu(GetInstance(), MAKEINTRESOURCE(menuResId));
    if (!menu) return false;
    HMENU old = ::GetMenu(HWindow);
    bool ok = ::SetMenu(HWindow, menu);
    if (ok && old) DestroyMenu(old);
    return ok;
}

bool TFrameWindow::SetMenu(HMENU menu) { return HWindow && ::SetMenu(HWindow, menu); }
HMENU TFrameWindow::GetMenu() const { return HWindow ? ::GetMenu(HWindow) : 0; }

bool TFrameWindow::SetIcon(HINSTANCE module, LPCSTR iconName) {
    // The minimised frame shows its class's icon, so it counts for windows
    // made after this.
    icon_ = LoadIcon(module, iconName);
    return icon_ != 0;
}

void TFrameWindow::GetWindowClass(WNDCLASS& wc) {
    TWindow::GetWindowClass(wc);
    if (icon_) wc.hIcon = icon_;
}

void TFrameWindow::SetupWindow() {
    TWindow::SetupWindow();
    // The base call above creates the children, so the client normally has its window by now.
    if (!client_ || !client_->HWindow) return;
    if (shrinkToClient_) {
        // The frame around the client's size as it was made.
        RECT cr = client_->GetWindowRect(), fr = GetWindowRect(), inner = GetClientRect();
        int cw = cr.right - cr.left, ch = cr.bottom - cr.top;
        // Outer width less inner width is the border. With a frame 200 wide, 192 inside, and a
        // client of 100, fw is 200 - 192 + 100 = 108.
        int fw = (fr.right - fr.left) - inner.right + cw;
        int fh = (fr.bottom - fr.top) - inner.bottom + ch;
        ::SetWindowPos(HWindow, 0, 0, 0, fw, fh, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    RECT r = GetClientRect();
    client_->MoveWindow(0, 0, r.right, r.bottom, true);
}

void TFrameWindow::keepPlacement() {
    if (!HWindow) return;
    WINDOWPLACEMENT wp{};
    wp.length = sizeof wp;
    if (!GetWindowPlacement(HWindow, &wp)) return;
    // This is the restored rectangle, so minimising or maximising does not overwrite the normal
    // size in Attr.
    const RECT& r = wp.rcNormalPosition;
    Attr.X = r.left, Attr.Y = r.top, Attr.W = r.right - r.left, Attr.H = r.bottom - r.top;
}

void TFrameWindow::EvSize(UINT sizeType, const TSize& size) {
    DefaultProcessing();
    keepPlacement();
    if (client_ && client_->HWindow && sizeType != SIZE_MINIMIZED)
        client_->MoveWindow(0, 0, size.cx, size.cy, true);
}

void TFrameWindow::EvMove(const TPoint&) {
    DefaultProcessing();
    keepPlacement();
}

bool TFrameWindow::RunEnablers(HMENU menu) {
    bool changed = false;
    int n = GetMenuItemCount(menu);
    for (int pos = 0; pos < n; ++pos) {
        UINT id = GetMenuItemID(menu, pos);
        if (id == 0 || id == 0xFFFF) continue;   // a separator or a popup
        UINT before = GetMenuState(menu, pos, MF_BYPOSITION);
        TMenuItemEnabler ce(menu, pos, id);
        // An id without an enabler entry leaves its item as it was.
        RouteCommand(id, &ce);
        changed = changed || GetMenuState(menu, pos, MF_BYPOSITION) != before;
    }
    return changed;
}

void TFrameWindow::EvInitMenuPopup(HMENU popup, UINT, bool sysMenu) {
    DefaultProcessing();
    if (!sysMenu) RunEnablers(popup);
}

void TFrameWindow::EvInitMenu(HMENU menu) {
    DefaultProcessing();
    // Items directly on the bar are already drawn, so a changed state shows only after a redraw.
    if (menu == GetMenu() && RunEnablers(menu)) DrawMenuBar(HWindow);
}

void TMenuItemEnabler::Enable(bool enable) {
    TCommandEnabler::Enable(enable);
    EnableMenuItem(menu_, pos_, MF_BYPOSITION | (enable ? MF_ENABLED : MF_GRAYED));
}

void TMenuItemEnabler::SetCheck(int state) {
    TCommandEnabler::SetCheck(state);
    // Any state other than Checked clears the mark.
    CheckMenuItem(menu_, pos_, MF_BYPOSITION | (state == Checked ? MF_CHECKED : MF_UNCHECKED));
}
