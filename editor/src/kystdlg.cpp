// The key input dialog.
#include "kystdlg.h"

#include "swivel_txt/texts.h"

FW_DEFINE_RESPONSE_TABLE(CkeysetDialog, TDialog,
                         fw::command<&CkeysetDialog::CmOk>(IDOK),
                         fw::childNotifyAll<&CkeysetDialog::cmKeysetSpaceBn>(ID_KEYSETSPACEBN),
                         fw::childNotifyAll<&CkeysetDialog::cmKeysetSleepBn>(ID_KEYSETSLEEPBN));

CkeysetDialog::CkeysetDialog(TWindow* parent) : TDialog(parent, IDD_KEYSET) {}

CkeysetDialog::~CkeysetDialog() = default;

bool CkeysetDialog::EvInitDialog(HWND focus) {
    const bool r = TDialog::EvInitDialog(focus);
    SetDlgItemText(HWindow, ID_KEYSETSLEEPEDT, swivel_txt::TXT_SLEEP_DEFAULT);
    return r;
}

void CkeysetDialog::CmOk() {}

void CkeysetDialog::cmKeysetSpaceBn(UINT code) { forward(ID_KEYSETSPACEBN, code); }

void CkeysetDialog::cmKeysetSleepBn(UINT code) { forward(ID_KEYSETSLEEPBN, code); }

// The band handles the click before the button's handler returns.
void CkeysetDialog::forward(int id, UINT code) {
    if (!Parent || !Parent->HWindow) return;
    HWND control = GetDlgItem(HWindow, id);
    ::SendMessage(Parent->HWindow, WM_COMMAND, static_cast<WPARAM>(id), MAKELPARAM(control, code));
}
