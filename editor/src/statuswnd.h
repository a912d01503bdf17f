// CstatusWindow: the one-line status band at the bottom of the frame. It
// shows the status texts the client window sends. Key capture lives here as
// well; until it is built, a capture request only marks the band as
// capturing and Esc ends it, so that the frame's menu follows.
#pragma once
#include <string>

#include "framework/window.h"

class CstatusWindow : public TWindow {
public:
    explicit CstatusWindow(TWindow* parent);
    const char* GetClassName() override;
    void Paint(HDC dc, bool erase, const RECT& rect) override;

    void startKeyin();
    void showDlg(WPARAM column);
    bool capturing() const { return capturing_; }
    const std::string& text() const { return text_; }

    LRESULT wmDpStatus(WPARAM, LPARAM text);
    void EvKeyDown(UINT key, UINT repeatCount, UINT flags);

    FW_RESPONSE_TABLE(CstatusWindow);

private:
    std::string text_;
    bool capturing_ = false;
    WPARAM column_ = 0;
};
