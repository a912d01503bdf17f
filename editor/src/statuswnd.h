// CstatusWindow: the one-line band at the bottom of the frame. It shows the
// status texts the client window sends; while a rule's source or destination
// is entered it holds the focus and writes every key stroke, typed character
// and input-method result down as key notation, until the space bar alone
// hands the text to the rule list. Its dialog inserts a Space key and pauses.
#pragma once
#include "framework/frame.h"
#include "editor/wndfuncs.h"
#include "keyinstr.h"

class CkeysetDialog;

// The most bytes of a status text shown.
constexpr int STATUS_SIZ = 500;
constexpr int STATUS_MAX = 498;

class CstatusWindow : public TFrameWindow {
public:
    explicit CstatusWindow(TWindow* parent);
    ~CstatusWindow() override;
    void Paint(HDC dc, bool erase, const RECT& rect) override;
    void GetWindowClass(WNDCLASS& wc) override;
    const char* GetClassName() override;

    // Called by the frame as a capture starts: the focus here, then the
    // dialog for the column (0 hidden, 1 with pauses, 2 without).
    void startKeyin();
    void showDlg(int16_t mode);
    // The key input dialog placed beside the band.
    void placeDlg();

    LRESULT wmImeReport(WPARAM wParam, LPARAM lParam);
    LRESULT wmDpStatus(WPARAM wParam, LPARAM lParam);
    void cmKeysetSpaceBn(UINT code);
    void cmKeysetSleepBn(UINT code);
    int EvCreate(CREATESTRUCT& cs);
    void EvKeyDown(UINT key, UINT repeatCount, UINT flags);
    void EvSysKeyDown(UINT key, UINT repeatCount, UINT flags);
    void EvChar(UINT key, UINT repeatCount, UINT flags);
    void EvSetFocus(HWND lostFocus);
    void EvKillFocus(HWND getFocus);

    HDC ownDc = 0;
    _windowFont wndFont;
    char keyinStr[KEYIN_SIZ] = {};
    char statusStr[STATUS_SIZ] = {};
    CkeysetDialog* keysetDlg = nullptr;

    FW_RESPONSE_TABLE(CstatusWindow);

private:
    // One key stroke into notation (keys with Ctrl or Alt, keys without a
    // character, the dialog's Space key).
    void keyDownProcess(UINT vk);
    // The error box of a refused key; the dialog stays while it is open.
    void tooMany();
    bool ownBox_ = false;
};
