// The status band.
#include "statuswnd.h"

#include "editor.h"
#include "platform/wingdi.h"
#include "swivel_txt/texts.h"

FW_DEFINE_RESPONSE_TABLE(CstatusWindow, TWindow,
                         fw::message<&CstatusWindow::wmDpStatus>(WM_DPSTATUS),
                         fw::ev<WM_KEYDOWN, &CstatusWindow::EvKeyDown>());

CstatusWindow::CstatusWindow(TWindow* parent) : TWindow(parent, "") {
    Attr.Style = WS_CHILD | WS_VISIBLE | WS_BORDER;
}

const char* CstatusWindow::GetClassName() { return swivel_txt::TXT_STATUS_CLASS; }

void CstatusWindow::Paint(HDC dc, bool, const RECT&) {
    SetBkMode(dc, TRANSPARENT);
    TextOut(dc, 2, 2, text_.c_str(), static_cast<int>(text_.size()));
}

LRESULT CstatusWindow::wmDpStatus(WPARAM, LPARAM text) {
    text_ = text ? reinterpret_cast<const char*>(text) : "";
    Invalidate(true);
    return 0;
}

void CstatusWindow::startKeyin() { capturing_ = true; }

void CstatusWindow::showDlg(WPARAM column) { column_ = column; }

void CstatusWindow::EvKeyDown(UINT key, UINT, UINT) {
    if (capturing_ && key == VK_ESCAPE) {
        capturing_ = false;
        Parent->SendMessage(WM_ENDKEYSETKEYIN);
        return;
    }
    DefaultProcessing();
}
