// TWindow's thin calls on its window, the framework's message defaults, and
// the lookup in the response tables.
#include "framework/app.h"
#include "framework/frame.h"
#include "framework/window.h"

// Finds the response entry for a message, command or notification, and carries TWindow's calls to
// its window. The search goes from the derived class's table through its bases, and the first
// match wins, which is how a derived handler replaces a default. HandleMessage calls the entry
// found; the default handlers mostly hand the message on through DefaultProcessing. The wrappers
// check HWindow first, and without a window they answer zero, false or an empty rectangle, or work
// on Attr and title_ instead.
const fw::ResponseEntry* fw::ResponseTable::find(Kind kind, UINT key, UINT code) const {
    if (kind == Kind::Message) {
        // Made once, at the first message lookup, from this table and its bases; entries added
        // later would be missed.
        if (!bitsMade) {
            for (const ResponseTable* t = this; t; t = t->base)
                for (const ResponseEntry* e = t->begin; e != t->end; ++e)
                    if (e->kind == Kind::Message) messageBits |= uint64_t{1} << (e->key % 64);
            bitsMade = true;
        }
        // A clear bit proves there is no entry; a set bit proves nothing. Keys 15 and 79 share bit
        // 15, so the full search below still compares keys.
        if (!(messageBits & (uint64_t{1} << (key % 64)))) return nullptr;
    }
    for (const ResponseTable* t = this; t; t = t->base)
        for (const ResponseEntry* e = t->begin; e != t->end; ++e)
            if (e->kind == kind && e->key == key && e->code == code) return e;
    return nullptr;
}

// The defaults every window has; each looks up the derived class's own first.
const fw::ResponseEntry TWindow::responseEntries_[] = {
    fw::ev<WM_CREATE, &TWindow::EvCreate>(),
    fw::ev<WM_PAINT, &TWindow::EvPaint>(),
    fw::ev<WM_CLOSE, &TWindow::EvClose>(),
    fw::ev<WM_DESTROY, &TWindow::EvDestroy>(),
};
// The null base ends the walk in find, and the end pointer lies one past the last entry.
const fw::ResponseTable TWindow::responseTable_ = {
    nullptr, TWindow::responseEntries_,
    TWindow::responseEntries_ + sizeof(TWindow::responseEntries_) / sizeof(fw::ResponseEntry)};

// ---- Thin calls ------------------------------------------------------------------------

bool TWindow::Show(int cmdShow) { return HWindow && ::ShowWindow(HWindow, cmdShow); }
HWND TWindow::SetFocus() { return HWindow ? ::SetFocus(HWindow) : 0; }
void TWindow::Invalidate(bool erase) {
    if (HWindow) ::InvalidateRect(HWindow, nullptr, erase);
}
void TWindow::InvalidateRect(const RECT& rect, bool erase) {
    if (HWindow) ::InvalidateRect(HWindow, &rect, erase);
}
void TWindow::UpdateWindow() {
    if (HWindow) ::UpdateWindow(HWindow);
}
bool TWindow::MoveWindow(int x, int y, int w, int h, bool repaint) {
    if (!HWindow) {
        // Before the window exists the place is what it will be made with.
        Attr.X = x, Attr.Y = y, Attr.W = w, Attr.H = h;
        return true;
    }
    // Attr is not updated here; TFrameWindow refreshes its own from the move and size messages
    // that follow.
    return ::MoveWindow(HWindow, x, y, w, h, repaint);
}
bool TWindow::MoveWindow(const RECT& r, bool repaint) {
    // The right and bottom edges are exclusive: left 10 and right 110 give a width of 100.
    return MoveWindow(r.left, r.top, r.right - r.left, r.bottom - r.top, repaint);
}
// Unlike MoveWindow, this keeps nothing for later when there is no window.
bool TWindow::SetWindowPos(HWND insertAfter, int x, int y, int w, int h, UINT flags) {
    return HWindow && ::SetWindowPos(HWindow, insertAfter, x, y, w, h, flags);
}
LRESULT TWindow::SendMessage(UINT msg, WPARAM wp, LPARAM lp) {
    return HWindow ? ::SendMessage(HWindow, msg, wp, lp) : 0;
}
bool TWindow::PostMessage(UINT msg, WPARAM wp, LPARAM lp) {
    return HWindow && ::PostMessage(HWindow, msg, wp, lp);
}
RECT TWindow::GetClientRect() const {
    RECT r{};
    if (HWindow) ::GetClientRect(HWindow, &r);
    return r;
}
RECT TWindow::GetWindowRect() const {
    RECT r{};
    if (HWindow) ::GetWindowRect(HWindow, &r);
    return r;
}
void TWindow::SetCaption(const char* title) {
    // The copy serves Create and the text calls made before the window exists.
    title_ = title ? title : "";
    if (HWindow) ::SetWindowText(HWindow, title_.c_str());
}
int TWindow::GetWindowText(char* buffer, int size) const {
    if (HWindow) return ::GetWindowText(HWindow, buffer, size);
    if (size <= 0) return 0;
    // One byte is kept for the terminator: "Dialogs" with size 5 copies "Dial", ends it at
    // buffer[4] and answers 4.
    int n = std::min<int>(size - 1, static_cast<int>(title_.size()));
    title_.copy(buffer, n);
    buffer[n] = 0;
    return n;
}
int TWindow::GetWindowTextLength() const {
    return HWindow ? ::GetWindowTextLength(HWindow) : static_cast<int>(title_.size());
}
HDC TWindow::GetDC() { return HWindow ? ::GetDC(HWindow) : 0; }
void TWindow::ReleaseDC(HDC dc) {
    if (HWindow) ::ReleaseDC(HWindow, dc);
}
bool TWindow::IsWindow() const { return HWindow && ::IsWindow(HWindow); }
bool TWindow::IsWindowVisible() const { return HWindow && ::IsWindowVisible(HWindow); }
// The answer is whether the window was disabled before, not whether the call succeeded.
bool TWindow::EnableWindow(bool enable) { return HWindow && ::EnableWindow(HWindow, enable); }

// ---- The framework's message defaults ------------------------------------------------------

int TWindow::EvCreate(CREATESTRUCT&) {
    // Answering -1 makes CreateWindow fail, so the children are not set up.
    if (DefaultProcessing() == -1) return -1;
    // The flag stops Create from running SetupWindow a second time once CreateWindow returns. If a
    // derived EvCreate does not come here, Create does the set-up.
    if (!setUp_) {
        setUp_ = true;
        SetupWindow();
    }
    return 0;
}
// This and the handlers below have no entry in TWindow's table; a derived class lists its own and
// may call these. DefaultProcessing resends the message held in current_, so changed arguments do
// not reach the standard procedure.
void TWindow::EvSize(UINT, const TSize&) { DefaultProcessing(); }
void TWindow::EvMove(const TPoint&) { DefaultProcessing(); }
void TWindow::EvSetFocus(HWND) { DefaultProcessing(); }
void TWindow::EvKillFocus(HWND) { DefaultProcessing(); }
void TWindow::EvKeyDown(UINT, UINT, UINT) { DefaultProcessing(); }
void TWindow::EvKeyUp(UINT, UINT, UINT) { DefaultProcessing(); }
void TWindow::EvSysKeyDown(UINT, UINT, UINT) { DefaultProcessing(); }
void TWindow::EvSysKeyUp(UINT, UINT, UINT) { DefaultProcessing(); }
void TWindow::EvChar(UINT, UINT, UINT) { DefaultProcessing(); }
void TWindow::EvLButtonDown(UINT, const TPoint&) { DefaultProcessing(); }
void TWindow::EvLButtonUp(UINT, const TPoint&) { DefaultProcessing(); }
void TWindow::EvLButtonDblClk(UINT, const TPoint&) { DefaultProcessing(); }
void TWindow::EvMouseMove(UINT, const TPoint&) { DefaultProcessing(); }
void TWindow::EvRButtonDown(UINT, const TPoint&) { DefaultProcessing(); }
void TWindow::EvRButtonUp(UINT, const TPoint&) { DefaultProcessing(); }
bool TWindow::EvSetCursor(HWND, UINT, UINT) { return DefaultProcessing() != 0; }
void TWindow::EvVScroll(UINT, UINT, HWND) { DefaultProcessing(); }
void TWindow::EvHScroll(UINT, UINT, HWND) { DefaultProcessing(); }

void TWindow::EvPaint() {
    if (subclassesStandard_ || alias_) {
        DefaultProcessing();   // a standard control paints itself
        return;
    }
    PAINTSTRUCT ps;
    // BeginPaint validates the update region; without it WM_PAINT would keep coming, even for a
    // Paint that draws nothing.
    HDC dc = BeginPaint(HWindow, &ps);
    Paint(dc, ps.fErase != 0, ps.rcPaint);
    EndPaint(HWindow, &ps);
}

void TWindow::EvClose() {
    bool mainWindow = app_ && app_->GetMainWindow() == this;
    // The main window asks the whole application, any other window itself and its children; one
    // refusal keeps it open.
    if (mainWindow ? app_->CanClose() : CanClose()) Destroy();
}

void TWindow::EvDestroy() {
    // Only queues the end of the message loop. HWindow is still valid here, as fwWindowProc cleans
    // up and detaches after this handler returns.
    if (app_ && app_->GetMainWindow() == this) PostQuitMessage(0);
    DefaultProcessing();
}
