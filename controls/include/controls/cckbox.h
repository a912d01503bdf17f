// CcheckBox: a check box of the editor's client window: Tab and Enter go to
// the parent as commands.
#pragma once
#include "framework/control.h"
#include "win3/ctlkeys.h"

class CcheckBox : public TCheckBox {
public:
    using TCheckBox::TCheckBox;

    void EvChar(UINT key, UINT repeatCount, UINT flags);

    FW_RESPONSE_TABLE(CcheckBox);
};
