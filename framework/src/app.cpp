// TApplication: start-up, the main window, the message loop.
#include "framework/app.h"

#include <algorithm>

#include "framework/dialog.h"
#include "framework/frame.h"

namespace {
// Each program runs on a task of its own; its newest application object.
thread_local TApplication* current = nullptr;
}  // namespace

TApplication* TApplication::Current() { return current; }

TApplication::TApplication(const char* name, HINSTANCE instance, HINSTANCE prevInstance,
                           LPSTR cmdLine, int cmdShow)
    : hInstance(instance),
      hPrevInstance(prevInstance),
      lpCmdLine(cmdLine),
      nCmdShow(cmdShow),
      name_(name ? name : ""),
      outer_(current) {
    current = this;
}

TApplication::~TApplication() {
    delete main_;
    current = outer_;
}

TFrameWindow* TApplication::SetMainWindow(TFrameWindow* window) {
    TFrameWindow* previous = main_;
    main_ = window;
    return previous;
}

void TApplication::InitMainWindow() { SetMainWindow(new TFrameWindow(nullptr, GetName())); }

void TApplication::InitInstance() {
    InitMainWindow();
    if (main_ && main_->Create()) main_->Show(nCmdShow);
}

bool TApplication::CanClose() { return !main_ || main_->CanClose(); }

int TApplication::Run() {
    if (!hPrevInstance) InitApplication();
    InitInstance();
    if (!main_ || !main_->HWindow) return Status = -1;
    return Status = MessageLoop();
}

void TApplication::ProcessMessage(MSG& msg) {
    // A copy: a dialog's keys may end or make modeless dialogs.
    std::vector<TDialog*> dialogs = modeless_;
    for (TDialog* d : dialogs)
        if (d->HWindow && IsDialogMessage(d->HWindow, &msg)) return;
    TranslateMessage(&msg);
    DispatchMessage(&msg);
}

int TApplication::MessageLoop() {
    MSG msg;
    while (GetMessage(&msg, 0, 0, 0)) ProcessMessage(msg);
    return static_cast<int16_t>(msg.wParam);
}

void TApplication::AddModeless(TDialog* dialog) {
    if (std::find(modeless_.begin(), modeless_.end(), dialog) == modeless_.end())
        modeless_.push_back(dialog);
}

void TApplication::RemoveModeless(TDialog* dialog) {
    modeless_.erase(std::remove(modeless_.begin(), modeless_.end(), dialog), modeless_.end());
}
