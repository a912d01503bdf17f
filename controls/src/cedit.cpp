// Cedit and CcheckBox: Tab and Enter as commands to the parent.
#include "controls/cedit.h"

#include "controls/cckbox.h"

namespace {
// True when the character was Tab or Enter and went to the parent.
bool fieldKey(HWND field, UINT ch) {
    if (ch == '\t') win3::sendCommand(field, CM_CTRLITMTAB);
    else if (ch == '\r') win3::sendCommand(field, CM_CTRLITMRETURN);
    else return false;
    return true;
}
}  // namespace

FW_DEFINE_RESPONSE_TABLE(Cedit, TEdit, fw::ev<WM_CHAR, &Cedit::EvChar>(),
                         fw::message<&Cedit::wmEnterKey>(WM_ENTERKEY));

void Cedit::EvChar(UINT key, UINT, UINT) {
    if (!fieldKey(HWindow, key)) DefaultProcessing();
}

LRESULT Cedit::wmEnterKey(WPARAM, LPARAM) {
    win3::sendNotify(HWindow, CEN_ENTERKEY);
    return 0;
}

FW_DEFINE_RESPONSE_TABLE(CcheckBox, TCheckBox, fw::ev<WM_CHAR, &CcheckBox::EvChar>());

void CcheckBox::EvChar(UINT key, UINT, UINT) {
    if (!fieldKey(HWindow, key)) DefaultProcessing();
}
