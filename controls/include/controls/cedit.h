// Cedit: the edit field of the editor's client window, which is no dialog:
// Tab and Enter go to the parent as commands instead of into the text.
#pragma once
#include "framework/edit.h"
#include "win3/ctlkeys.h"

constexpr UINT CEN_ENTERKEY = 2903;

class Cedit : public TEdit {
public:
    using TEdit::TEdit;

    void EvChar(UINT key, UINT repeatCount, UINT flags);
    LRESULT wmEnterKey(WPARAM, LPARAM);

    FW_RESPONSE_TABLE(Cedit);
};
