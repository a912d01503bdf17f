// TDialog: dialogs from the program's templates. The dialog manager's own
// procedure stays behind the framework's: the dialog procedure given to it
// only attaches the object at WM_INITDIALOG and otherwise answers FALSE, so
// what the object's table leaves reaches the dialog manager's defaults.
#include "framework/dialog.h"

#include "framework/app.h"

FW_DEFINE_RESPONSE_TABLE(TDialog, TWindow,
                         fw::message<&TDialog::wmInitDialog>(WM_INITDIALOG),
                         fw::command<&TDialog::CmOk>(IDOK),
                         fw::command<&TDialog::CmCancel>(IDCANCEL),
                         fw::ev<WM_CLOSE, &TDialog::EvClose>());

BOOL fwDialogProc(HWND hdlg, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg != WM_INITDIALOG || TWindow::ObjectOf(hdlg)) return FALSE;
    auto* d = reinterpret_cast<TDialog*>(lp);
    if (!d) return FALSE;
    d->AttachSubclassed(hdlg);
    return d->HandleMessage(msg, wp, lp) ? TRUE : FALSE;
}

TDialog::TDialog(TWindow* parent, int resId) : TWindow(parent), resId_(resId) {
    Attr.Style = 0;   // the template's
}

TDialog::~TDialog() {
    if (GetApplication()) GetApplication()->RemoveModeless(this);
}

bool TDialog::Create() {
    if (HWindow) return true;
    if (Parent && !Parent->HWindow) return false;
    modal_ = false;
    HWND h = CreateDialogParam(GetInstance(), MAKEINTRESOURCE(resId_), Parent ? Parent->HWindow : 0,
                               fwDialogProc, reinterpret_cast<LPARAM>(this));
    if (!h) return false;
    if (GetApplication()) GetApplication()->AddModeless(this);
    return HWindow != 0;
}

int TDialog::Execute() {
    if (HWindow) return -1;
    modal_ = true;
    int result = DialogBoxParam(GetInstance(), MAKEINTRESOURCE(resId_), Parent ? Parent->HWindow : 0,
                                fwDialogProc, reinterpret_cast<LPARAM>(this));
    modal_ = false;
    return result;
}

LRESULT TDialog::wmInitDialog(WPARAM focus, LPARAM) { return EvInitDialog(static_cast<HWND>(focus)); }

bool TDialog::EvInitDialog(HWND) {
    SetupWindow();
    return true;
}

void TDialog::CloseWindow(int retVal) {
    if (HWindow) EndDialog(HWindow, retVal);
}

void TDialog::Destroy(int retVal) {
    if (!HWindow) return;
    if (modal_) EndDialog(HWindow, retVal);
    else DestroyWindow(HWindow);
}

void TDialog::CmOk() {
    if (CanClose()) CloseWindow(IDOK);
}

void TDialog::CmCancel() { CloseWindow(IDCANCEL); }

void TDialog::EvClose() { DefaultProcessing(); }
