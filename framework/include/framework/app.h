// TApplication: the program's application object, made in WinMain with what
// WinMain received, running the main window and the message loop.
#pragma once
#include <string>
#include <vector>

#include "platform/win.h"

class TFrameWindow;
class TDialog;

class TApplication {
public:
    TApplication(const char* name, HINSTANCE instance, HINSTANCE prevInstance, LPSTR cmdLine,
                 int cmdShow);
    virtual ~TApplication();   // deletes the main window
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    HINSTANCE hInstance;
    HINSTANCE hPrevInstance;
    LPSTR lpCmdLine;
    int nCmdShow;   // the main window is shown with it; changeable until then

    const char* GetName() const { return name_.c_str(); }
    // Instance start-up (InitApplication for the first instance only, then
    // InitInstance), the message loop, and the exit status: WM_QUIT's code,
    // or -1 when no main window could be made.
    virtual int Run();
    virtual void InitApplication() {}
    // InitMainWindow, then the main window made and shown with nCmdShow.
    virtual void InitInstance();
    // Makes the main window (SetMainWindow); the default is a plain frame
    // titled with the application's name.
    virtual void InitMainWindow();
    virtual bool CanClose();   // the main window's answer
    // The application owns the main window from here; answers the previous one.
    TFrameWindow* SetMainWindow(TFrameWindow* window);
    TFrameWindow* GetMainWindow() const { return main_; }
    // One message: the modeless dialogs' keys (IsDialogMessage), else
    // translated and dispatched.
    virtual void ProcessMessage(MSG& msg);
    int MessageLoop();

    // The application of the running program (the newest one made on its task).
    static TApplication* Current();

    // Modeless dialogs whose keys the loop hands to IsDialogMessage.
    void AddModeless(TDialog* dialog);
    void RemoveModeless(TDialog* dialog);

    int Status = 0;

private:
    std::string name_;
    TFrameWindow* main_ = nullptr;
    std::vector<TDialog*> modeless_;
    TApplication* outer_;
};
