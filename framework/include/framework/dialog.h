// TDialog: a dialog from a dialog resource of the program, modeless (Create)
// or modal (Execute). Controls of the template are reached as objects by
// constructing them with the dialog and their id (TEdit(dialog, 502)).
#pragma once
#include "framework/window.h"

class TDialog : public TWindow {
public:
    TDialog(TWindow* parent, int resId);
    ~TDialog() override;

    // Modeless: the window made from the template, its keys taken by the
    // application's loop.
    bool Create() override;
    // Modal: the parent's frame disabled until the dialog ends; answers the
    // result (-1 when the template cannot be made).
    int Execute();
    // Ends a modal dialog with retVal; a modeless one is hidden (CmOk,
    // CmCancel) or destroyed (Destroy).
    void CloseWindow(int retVal);
    void Destroy(int retVal = IDCANCEL) override;
    bool IsModal() const { return modal_; }
    int GetResId() const { return resId_; }

    // Called as WM_INITDIALOG arrives: the default runs SetupWindow (the
    // objects of the template's controls attached) and lets the first tab
    // stop take the focus (true).
    virtual bool EvInitDialog(HWND focus);
    void CmOk();       // CanClose, then CloseWindow(IDOK)
    void CmCancel();   // CloseWindow(IDCANCEL)
    void EvClose();    // as the dialog manager: Close is Cancel

    FW_RESPONSE_TABLE(TDialog);

private:
    friend BOOL fwDialogProc(HWND, UINT, WPARAM, LPARAM);
    LRESULT wmInitDialog(WPARAM focus, LPARAM);
    int resId_;
    bool modal_ = false;
};
