// The client window's own kinds of the custom controls: the program and
// parts lists, the three rule lists of a key set, and the run check boxes.
#pragma once
#include "controls/cckbox.h"
#include "controls/clsbox.h"

// The program list and the parts list: exactly the list of the custom controls.
class swivelListBox : public ClistBox {
public:
    using ClistBox::ClistBox;
};

// A rule list: Space in the source or destination list starts key capture
// for the rule (the parent hears WM_STARTKEYSETKEYIN); the comment list
// keeps Space for its in-place editor.
class keysetListBox : public ClistBox {
public:
    using ClistBox::ClistBox;
    void EvChar(UINT key, UINT repeatCount, UINT flags);
    FW_RESPONSE_TABLE(keysetListBox);
};

// A run check box beside a program's row: each click is reported to the
// parent once the box has toggled, and the focus shows as a red frame.
class swivelCheckBox : public CcheckBox {
public:
    using CcheckBox::CcheckBox;
    void BNClicked() override;
    void EvSetFocus(HWND lostFocus);
    FW_RESPONSE_TABLE(swivelCheckBox);
};
