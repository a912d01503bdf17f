// TFrameWindow: a window with a title, a menu and an icon, an optional client
// window filling it, and its normal placement kept in Attr.
#pragma once
#include "framework/window.h"

class TFrameWindow : public TWindow {
public:
    // A top-level frame without a parent, else a child window of it. With a
    // client window and shrinkToClient, the frame is sized to the client's size.
    TFrameWindow(TWindow* parent, const char* title = nullptr, TWindow* clientWnd = nullptr,
                 bool shrinkToClient = false);

    // The menu resource of the program: loaded when the window is made, or at once.
    bool AssignMenu(int menuResId);
    bool SetMenu(HMENU menu);
    HMENU GetMenu() const;
    // The icon resource shown when the frame is minimised.
    bool SetIcon(HINSTANCE module, LPCSTR iconName);
    HICON GetIcon() const { return icon_; }
    TWindow* GetClientWindow() const { return client_; }

    void GetWindowClass(WNDCLASS& wc) override;
    void SetupWindow() override;

    // Default processing, then the client window filling the client area.
    void EvSize(UINT sizeType, const TSize& size);
    void EvMove(const TPoint& clientOrigin);
    // Every item of the popup asks its enabler handler (see enabler.h).
    void EvInitMenuPopup(HMENU popup, UINT index, bool sysMenu);
    // The menu bar's own command items likewise, as tracking begins.
    void EvInitMenu(HMENU menu);
    // Runs the enablers of a menu's command items (popups are skipped);
    // true when an item's state changed.
    bool RunEnablers(HMENU menu);

    FW_RESPONSE_TABLE(TFrameWindow);

protected:
    TWindow* CommandClient() override { return client_; }

private:
    void keepPlacement();
    TWindow* client_;
    bool shrinkToClient_;
    HICON icon_ = 0;
};
