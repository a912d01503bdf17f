// keysetListBox's Space and swivelCheckBox's click and focus frame.
#include "editor/swvctrls.h"

#include "editor.h"
#include "editor/usermsgs.h"
#include "platform/wingdi.h"

FW_DEFINE_RESPONSE_TABLE(keysetListBox, ClistBox, fw::ev<WM_CHAR, &keysetListBox::EvChar>());

void keysetListBox::EvChar(UINT key, UINT repeatCount, UINT flags) {
    if (key == ' ' && GetId() != ID_KEYSETKEYCMTLB) {
        if (HWND parent = ::GetParent(HWindow))
            ::SendMessage(parent, WM_STARTKEYSETKEYIN, GetId() == ID_KEYSETSRCLB ? 2 : 1, 0);
        return;
    }
    ClistBox::EvChar(key, repeatCount, flags);
}

FW_DEFINE_RESPONSE_TABLE(swivelCheckBox, CcheckBox,
                         fw::notify<&swivelCheckBox::BNClicked>(BN_CLICKED),
                         fw::ev<WM_SETFOCUS, &swivelCheckBox::EvSetFocus>());

void swivelCheckBox::BNClicked() {
    CcheckBox::BNClicked();
    if (HWindow)
        if (HWND parent = ::GetParent(HWindow)) ::SendMessage(parent, WM_RUNCKBCLICKED, GetId(), 0);
}

// The frame is drawn over the box's client area and stays until the box
// paints itself again.
void swivelCheckBox::EvSetFocus(HWND) {
    DefaultProcessing();
    if (!HWindow) return;
    RECT c = GetClientRect();
    HDC dc = GetDC();
    HPEN red = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    HGDIOBJ oldPen = SelectObject(dc, red);
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(HOLLOW_BRUSH));
    Rectangle(dc, 0, 0, c.right, c.bottom);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(red);
    ReleaseDC(dc);
}
