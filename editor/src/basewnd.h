// CbaseWindow: the editor's main frame. It starts the engine as its window
// is made, owns the menu bar, places the client window above the status
// band, relays the program's messages between the engine, the status band
// and the client window, opens help and keeps its placement.
#pragma once
#include "framework/app.h"
#include "framework/enabler.h"
#include "framework/frame.h"
#include "editor/wndfuncs.h"

class CclientWindow;
class CstatusWindow;

class CmainApp : public TApplication {
public:
    CmainApp(const char* name, HINSTANCE instance, HINSTANCE prevInstance, LPSTR cmdLine, int cmdShow)
        : TApplication(name, instance, prevInstance, cmdLine, cmdShow) {}
    void InitMainWindow() override;
};

class CbaseWindow : public TFrameWindow {
public:
    CbaseWindow(TWindow* parent, const char* title);
    ~CbaseWindow() override;
    bool CanClose() override;
    const char* GetClassName() override;

    CclientWindow* clientWnd;
    CstatusWindow* statusWnd;
    HDC hdc = 0;
    _windowFont baseFont;
    int16_t topHeight = 0;
    int16_t statusHeight = 0;
    HMENU hMenu = 0;
    // From the start of a key capture to its end: every command stays greyed,
    // so that nothing acts on a half-captured rule.
    bool keyinActive = false;

    LRESULT wmStartKeysetKeyin(WPARAM column, LPARAM);
    LRESULT wmEndKeysetKeyin(WPARAM, LPARAM);
    LRESULT wmChangeKeyset(WPARAM wp, LPARAM lp);
    LRESULT wmDpStatus(WPARAM, LPARAM text);
    LRESULT wmDpMoniter(WPARAM wp, LPARAM lp);
    void cmFileExit();
    void cmHelp();
    void cmFileNewEnable(TCommandEnabler& ce);
    void cmFileOpenEnable(TCommandEnabler& ce);
    void cmFileSaveEnable(TCommandEnabler& ce);
    void cmFileSaveAsEnable(TCommandEnabler& ce);
    void cmFileExitEnable(TCommandEnabler& ce);
    void cmSelectEnable(TCommandEnabler& ce);
    void cmKeysetEnable(TCommandEnabler& ce);
    void cmDelOfItmEnable(TCommandEnabler& ce);
    void cmMoniterEnable(TCommandEnabler& ce);
    int EvCreate(CREATESTRUCT& cs);
    void EvSize(UINT sizeType, const TSize& size);

    FW_RESPONSE_TABLE(CbaseWindow);

protected:
    // Menu commands the frame does not handle go to the client window,
    // wherever the focus is.
    TWindow* CommandClient() override;

private:
    // Every top-level item of the menu bar by position, then the bar redrawn.
    void enableBar(bool enable);
    // The enablers' answer: on, unless a key capture is running.
    void enable(TCommandEnabler& ce, bool on) const;
};
