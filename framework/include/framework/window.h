// TWindow: an object owning one window (HWindow), its children as objects,
// and the dispatch of the window's messages through response tables.
#pragma once
#include <string>
#include <vector>

#include "framework/restable.h"
#include "platform/win.h"

class TApplication;

// What CreateWindow is given, kept by the object: style, extended style (kept
// for the derived classes; the platform's CreateWindow takes none), place and
// size (the parent's client coordinates for a child), the control id, the
// menu resource of a top-level window.
struct TWindowAttr {
    DWORD Style = 0;
    DWORD ExStyle = 0;
    int X = 0, Y = 0, W = 0, H = 0;
    int Id = 0;
    int Menu = 0;   // a menu resource number, 0 none
    void* Param = nullptr;
};

class TWindow {
public:
    // A child is created with its parent: by its parent's SetupWindow when
    // the parent's window does not exist yet, else by Create.
    explicit TWindow(TWindow* parent, const char* title = nullptr);
    virtual ~TWindow();
    TWindow(const TWindow&) = delete;
    TWindow& operator=(const TWindow&) = delete;

    HWND HWindow = 0;
    TWindow* Parent;
    TWindowAttr Attr;

    // ---- The window's life ---------------------------------------------------------
    // Makes the window (its class registered first); false when it cannot be
    // made or the parent's window does not exist yet.
    virtual bool Create();
    // Destroys the window; the object stays and may create it again.
    virtual void Destroy(int retVal = 0);
    // Children made, before this window's own set-up ends; the default
    // creates every child whose window does not exist yet.
    virtual void SetupWindow();
    // Called while the window is being destroyed (WM_DESTROY), children still there.
    virtual void CleanupWindow();
    // Asks every child; false from any refuses.
    virtual bool CanClose();
    // Called from WM_PAINT between BeginPaint and EndPaint with the update area.
    virtual void Paint(HDC dc, bool erase, const RECT& rect);
    virtual const char* GetClassName();
    // The class registered for GetClassName: the default has an arrow, the
    // window colour's background and the framework's procedure.
    virtual void GetWindowClass(WNDCLASS& wc);
    // What the window procedure would have done with the message being handled.
    virtual LRESULT DefaultProcessing();
    virtual const fw::ResponseTable& GetResponseTable() const { return responseTable_; }
    static const fw::ResponseEntry responseEntries_[];
    static const fw::ResponseTable responseTable_;

    // ---- Thin calls on the window ---------------------------------------------------------
    bool Show(int cmdShow);
    HWND SetFocus();
    void Invalidate(bool erase = true);
    void InvalidateRect(const RECT& rect, bool erase = true);
    void UpdateWindow();
    bool MoveWindow(int x, int y, int w, int h, bool repaint = false);
    bool MoveWindow(const RECT& r, bool repaint = false);
    bool SetWindowPos(HWND insertAfter, int x, int y, int w, int h, UINT flags);
    LRESULT SendMessage(UINT msg, WPARAM wp = 0, LPARAM lp = 0);
    bool PostMessage(UINT msg, WPARAM wp = 0, LPARAM lp = 0);
    RECT GetClientRect() const;
    RECT GetWindowRect() const;
    void SetCaption(const char* title);
    int GetWindowText(char* buffer, int size) const;
    int GetWindowTextLength() const;
    HDC GetDC();
    void ReleaseDC(HDC dc);
    bool IsWindow() const;
    bool IsWindowVisible() const;
    bool EnableWindow(bool enable);
    int GetId() const { return Attr.Id; }
    const char* Title() const { return title_.c_str(); }

    // ---- Family ----------------------------------------------------------------------
    const std::vector<TWindow*>& Children() const { return children_; }
    TWindow* ChildWithId(int id) const;
    // Moves the object to another parent's children (before its window is made).
    void SetParent(TWindow* newParent);
    // The program's instance: the application's, else the running task's.
    HINSTANCE GetInstance() const;
    TApplication* GetApplication() const { return app_; }
    // The object of a window made by the framework (or subclassed by it), else null.
    static TWindow* ObjectOf(HWND hwnd);

    // ---- The framework's message defaults ----------------------------------------------------
    // Each does what the window procedure would have done, unless named otherwise.
    int EvCreate(CREATESTRUCT& cs);   // then SetupWindow: the children are made
    void EvSize(UINT sizeType, const TSize& size);
    void EvMove(const TPoint& clientOrigin);
    void EvSetFocus(HWND lostFocus);
    void EvKillFocus(HWND getFocus);
    void EvKeyDown(UINT key, UINT repeatCount, UINT flags);
    void EvKeyUp(UINT key, UINT repeatCount, UINT flags);
    void EvSysKeyDown(UINT key, UINT repeatCount, UINT flags);
    void EvSysKeyUp(UINT key, UINT repeatCount, UINT flags);
    void EvChar(UINT key, UINT repeatCount, UINT flags);
    void EvLButtonDown(UINT modKeys, const TPoint& point);
    void EvLButtonUp(UINT modKeys, const TPoint& point);
    void EvLButtonDblClk(UINT modKeys, const TPoint& point);
    void EvMouseMove(UINT modKeys, const TPoint& point);
    void EvRButtonDown(UINT modKeys, const TPoint& point);
    void EvRButtonUp(UINT modKeys, const TPoint& point);
    bool EvSetCursor(HWND cursorWindow, UINT hitTest, UINT mouseMsg);
    void EvVScroll(UINT scrollCode, UINT thumbPos, HWND control);
    void EvHScroll(UINT scrollCode, UINT thumbPos, HWND control);
    void EvPaint();     // Paint between BeginPaint and EndPaint
    void EvClose();     // CanClose (the application's for the main window), then Destroy
    void EvDestroy();   // the main window's ends the message loop
    // WM_COMMAND: a notification goes to the control's own table, then to
    // this table by the child's id (one code, then every code), then, for
    // BN_CLICKED, as the command of that id; a command goes from the window
    // with the focus up to this one (then to a frame's client window).
    virtual LRESULT EvCommand(UINT id, HWND control, UINT notifyCode);

    // The way every message reaches the object: its table, then the default.
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp);
    // Looks for the handler of a command (or of its enabler, with the
    // enabler in ce) from the focus window inside this one up to this one,
    // then in CommandClient(); true when one ran.
    bool RouteCommand(UINT id, TCommandEnabler* ce = nullptr);

protected:
    // The window a frame passes unhandled commands on to; null for others.
    virtual TWindow* CommandClient() { return nullptr; }
    // For the standard controls: the platform's class, whose procedure the
    // framework's replaces and hands the unhandled messages to.
    bool subclassesStandard_ = false;
    // A control of a dialog template, reached by its id instead of made.
    bool alias_ = false;
    // Attaches the object to an existing window, putting the framework's
    // procedure in front of the window's own.
    void AttachSubclassed(HWND hwnd);
    WNDPROC prevProc_ = nullptr;

private:
    friend LRESULT fwWindowProc(HWND, UINT, WPARAM, LPARAM);
    friend struct WindowMap;
    void attach(HWND hwnd, bool ownClass);
    void detach();
    bool dispatchNotify(UINT id, HWND control, UINT code);

    struct Current {
        UINT msg;
        WPARAM wp;
        LPARAM lp;
    };
    Current current_{WM_NULL, 0, 0};
    std::string title_;
    std::vector<TWindow*> children_;
    TApplication* app_ = nullptr;
    bool setUp_ = false;
};

// The framework's window procedure, the class procedure of its windows and
// the subclass procedure of the standard controls it owns.
LRESULT fwWindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
