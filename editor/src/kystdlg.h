// CkeysetDialog: the small modeless dialog beside the capture band while it
// captures. Its buttons insert a Space key and a pause; it passes their
// notifications on to the band, which owns the captured text.
#pragma once
#include "framework/dialog.h"

// Dialog 500 of the editor's resources and its controls.
constexpr int IDD_KEYSET = 500;
constexpr int ID_KEYSETSPACEBN = 501;
constexpr int ID_KEYSETSLEEPEDT = 502;
constexpr int ID_KEYSETSLEEPBN = 503;

class CkeysetDialog : public TDialog {
public:
    explicit CkeysetDialog(TWindow* parent);
    ~CkeysetDialog() override;
    bool EvInitDialog(HWND focus) override;

    // Enter in the dialog does nothing.
    void CmOk();
    void cmKeysetSpaceBn(UINT code);
    void cmKeysetSleepBn(UINT code);

    FW_RESPONSE_TABLE(CkeysetDialog);

private:
    void forward(int id, UINT code);
};
