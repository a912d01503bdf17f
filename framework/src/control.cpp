// TControl, TStatic, TButton, TCheckBox: standard controls owned by objects.
#include "framework/control.h"

TControl::TControl(TWindow* parent, int id, const char* title, int x, int y, int w, int h)
    : TWindow(parent, title) {
    subclassesStandard_ = true;
    Attr.Style = WS_CHILD | WS_VISIBLE | WS_GROUP | WS_TABSTOP;
    Attr.Id = id;
    Attr.X = x, Attr.Y = y, Attr.W = w, Attr.H = h;
}

TControl::TControl(TWindow* parent, int resourceId) : TWindow(parent) {
    alias_ = true;
    Attr.Style = 0;   // the template's
    Attr.Id = resourceId;
}

TStatic::TStatic(TWindow* parent, int id, const char* title, int x, int y, int w, int h, UINT textLimit)
    : TControl(parent, id, title, x, y, w, h), TextLimit(textLimit) {
    Attr.Style = WS_CHILD | WS_VISIBLE | SS_LEFT;
}

TStatic::TStatic(TWindow* parent, int resourceId, UINT textLimit)
    : TControl(parent, resourceId), TextLimit(textLimit) {}

int TStatic::GetText(char* buffer, int size) const { return GetWindowText(buffer, size); }

void TStatic::SetText(const char* text) { SetCaption(text); }

TButton::TButton(TWindow* parent, int id, const char* text, int x, int y, int w, int h, bool isDefault)
    : TControl(parent, id, text, x, y, w, h) {
    Attr.Style |= isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
}

TButton::TButton(TWindow* parent, int resourceId) : TControl(parent, resourceId) {}

FW_DEFINE_RESPONSE_TABLE(TCheckBox, TButton, fw::notify<&TCheckBox::BNClicked>(BN_CLICKED));

TCheckBox::TCheckBox(TWindow* parent, int id, const char* title, int x, int y, int w, int h,
                     TWindow* group)
    : TButton(parent, id, title, x, y, w, h), group_(group) {
    Attr.Style = (Attr.Style & ~0x0Fu) | BS_AUTOCHECKBOX;
}

TCheckBox::TCheckBox(TWindow* parent, int resourceId, TWindow* group)
    : TButton(parent, resourceId), group_(group) {}

UINT TCheckBox::GetCheck() const {
    return HWindow ? static_cast<UINT>(::SendMessage(HWindow, BM_GETCHECK, 0, 0)) : BST_UNCHECKED;
}

void TCheckBox::SetCheck(UINT state) { SendMessage(BM_SETCHECK, state); }

void TCheckBox::Toggle() { SetCheck(GetCheck() == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED); }

void TCheckBox::BNClicked() {
    if (!HWindow) return;
    DWORD kind = static_cast<DWORD>(GetWindowLong(HWindow, GWL_STYLE)) & 0x0F;
    if (kind == BS_CHECKBOX || kind == BS_3STATE) Toggle();
}
