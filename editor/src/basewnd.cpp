// The main frame.
#include "basewnd.h"

#include <cstdio>
#include <cstring>

#include "clientwnd.h"
#include "editor.h"
#include "help.h"
#include "settings.h"
#include "statuswnd.h"
#include "swivel_txt/texts.h"
#include "swivellb.h"

// Sets up the editor's frame with its client and status windows, restores the saved placement and
// passes messages on between them. Messages arrive here and are relayed: captured notation and
// monitor text to the client window, status texts to the status window. A key capture runs from
// wmStartKeysetKeyin to wmEndKeysetKeyin; between them keyinActive makes each menu enabler answer
// no, and the menu bar is greyed as well. The placement is read in the constructor, before the
// window exists, and written in CanClose.
FW_DEFINE_RESPONSE_TABLE(CbaseWindow, TFrameWindow,
                         fw::message<&CbaseWindow::wmStartKeysetKeyin>(WM_STARTKEYSETKEYIN),
                         fw::message<&CbaseWindow::wmEndKeysetKeyin>(WM_ENDKEYSETKEYIN),
                         fw::message<&CbaseWindow::wmChangeKeyset>(WM_CHANGEKEYSET),
                         fw::message<&CbaseWindow::wmDpStatus>(WM_DPSTATUS),
                         fw::message<&CbaseWindow::wmDpMoniter>(WM_DPMONITER),
                         fw::command<&CbaseWindow::cmFileExit>(CM_FILEEXIT),
                         fw::command<&CbaseWindow::cmHelp>(CM_HELP),
                         fw::commandEnable<&CbaseWindow::cmFileNewEnable>(CM_FILENEW),
                         fw::commandEnable<&CbaseWindow::cmFileOpenEnable>(CM_FILEOPEN),
                         fw::commandEnable<&CbaseWindow::cmFileSaveEnable>(CM_FILESAVE),
                         fw::commandEnable<&CbaseWindow::cmFileSaveAsEnable>(CM_FILESAVEAS),
                         fw::commandEnable<&CbaseWindow::cmFileExitEnable>(CM_FILEEXIT),
                         fw::commandEnable<&CbaseWindow::cmSelectEnable>(CM_SELECT),
                         fw::commandEnable<&CbaseWindow::cmKeysetEnable>(CM_KEYSET),
                         fw::commandEnable<&CbaseWindow::cmDelOfItmEnable>(CM_DELOFITM),
                         fw::commandEnable<&CbaseWindow::cmMoniterEnable>(CM_MONITER),
                         fw::ev<WM_CREATE, &CbaseWindow::EvCreate>(),
                         fw::ev<WM_SIZE, &CbaseWindow::EvSize>());

void CmainApp::InitMainWindow() {
    char caption[64];
    std::snprintf(caption, sizeof caption, "%s %s", swivel_txt::TXT_CAPTION, swivel_txt::TXT_VERSION);
    auto* frame = new CbaseWindow(nullptr, caption);
    SetMainWindow(frame);
    frame->SetIcon(hInstance, "ICON_1");
}

CbaseWindow::CbaseWindow(TWindow* parent, const char* title) : TFrameWindow(parent, title, nullptr, false) {
    // The placement read from the settings is fitted to the present screen and to the smallest
    // size a window may have, so one saved on a larger screen is not taken over unchecked.
    const settings::Placement p =
        settings::fitPlacement(settings::readPlacement(), GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN),
                               GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK));
    Attr.X = p.x, Attr.Y = p.y, Attr.W = p.w, Attr.H = p.h;
    // The reopen codes are those CanClose writes: 0 minimised, 2 maximised. With 1 the show state
    // the program was started with stands.
    if (TApplication* app = GetApplication()) {
        if (p.reopen == 0) app->nCmdShow = SW_SHOWMINIMIZED;
        else if (p.reopen == 2) app->nCmdShow = SW_SHOWMAXIMIZED;
    }
    AssignMenu(IDM_SWIVEL);
    // Both pointers have no initial value in the class, and sizing, relaying and the enablers use
    // them without a test, so they must be set here.
    clientWnd = new CclientWindow(this);
    statusWnd = new CstatusWindow(this);
}

CbaseWindow::~CbaseWindow() {
    // The DC is held from EvCreate on for the life of the frame. It can only be released against
    // its window, so both must be there.
    if (hdc && HWindow) ReleaseDC(hdc);
}

const char* CbaseWindow::GetClassName() { return swivel_txt::TXT_FRAME_CLASS; }

TWindow* CbaseWindow::CommandClient() { return clientWnd; }

int CbaseWindow::EvCreate(CREATESTRUCT& cs) {
    // The engine runs before any child window exists: the client window
    // reads its directory as it is made.
    startSwivelKeyHook(HWindow, GetApplication() ? GetApplication()->hInstance : GetInstance());
    // An answer of -1 stops the creation of the window, so nothing below may run then.
    if (TFrameWindow::EvCreate(cs) == -1) return -1;
    hdc = GetDC();
    setDefaultPrvHdc(hdc);
    errWnd = HWindow;
    // With font 0 nothing is installed and the DC's current font is measured. This has to come
    // before statusHeight, which is worked out from the line height.
    modifyBaseFont(baseFont, HWindow, hdc, 0);
    topHeight = 0;
    // A character height of 16 gives a lineHeight of 20 and a status band of 26.
    statusHeight = static_cast<int16_t>(baseFont.lineHeight + 6);

    prepareFileDialog(HWindow);
    return 0;
}

void CbaseWindow::EvSize(UINT sizeType, const TSize& size) {
    TFrameWindow::EvSize(sizeType, size);
    // Laying out at height 0 would ask for a negative height, such as 0 - 26, so the children keep
    // their last places until the frame is restored.
    if (sizeType == SIZE_MINIMIZED) return;
    const int w = size.cx, h = size.cy;
    // With topHeight 0 and statusHeight 26, a height of 400 gives the client window rows 0 to 373
    // and the status band the 26 rows from 374.
    clientWnd->MoveWindow(0, topHeight, w, h - topHeight - statusHeight, true);
    statusWnd->MoveWindow(0, h - topHeight - statusHeight, w, statusHeight + topHeight, true);
}

// Help is closed and the placement written before the base class is asked, so both have happened
// even when the closing is then refused.
bool CbaseWindow::CanClose() {
    closeHelp(HWindow);
    // The restored placement, also while minimised or maximised.
    settings::Placement p;
    WINDOWPLACEMENT wp{};
    wp.length = sizeof wp;
    if (HWindow && GetWindowPlacement(HWindow, &wp)) {
        const RECT& r = wp.rcNormalPosition;
        // When the call fails, Attr keeps the values it had and those are written.
        Attr.X = r.left, Attr.Y = r.top, Attr.W = r.right - r.left, Attr.H = r.bottom - r.top;
    }
    p.x = Attr.X, p.y = Attr.Y, p.w = Attr.W, p.h = Attr.H;
    p.reopen = IsIconic(HWindow) ? 0 : IsZoomed(HWindow) ? 2 : 1;
    // A failed write is only reported; it does not hold up the closing.
    if (!settings::writePlacement(p)) {
        char msg[200];
        std::snprintf(msg, sizeof msg, swivel_txt::TXT_CANNOT_WRITE_SETTINGS, swivel_txt::TXT_INI_FILE);
        errMsg(msg);
    }
    return TFrameWindow::CanClose();
}

// Exit goes through WM_CLOSE, so the menu takes the same way out as the frame's own close box.
void CbaseWindow::cmFileExit() { SendMessage(WM_CLOSE); }

void CbaseWindow::cmHelp() {
    // The two parts are joined with nothing between them, so exeDir has to end in its separator.
    // If no such file exists, the plain name is handed to help instead.
    std::snprintf(helpFil, sizeof helpFil, "%s%s", exeDir.strPtr, swivel_txt::TXT_HELP_NAME);
    if (!dexists(helpFil)) std::snprintf(helpFil, sizeof helpFil, "%s", swivel_txt::TXT_HELP_PLAIN);
    openHelp(HWindow);
}

// Changes the state of the items only. Both callers follow with SetMenu(hMenu) to show it, and
// rely on hMenu being set here.
void CbaseWindow::enableBar(bool enable) {
    HMENU menu = GetMenu();
    hMenu = menu;
    const int n = GetMenuItemCount(menu);
    for (int i = 0; i < n; ++i) EnableMenuItem(menu, i, MF_BYPOSITION | (enable ? MF_ENABLED : MF_GRAYED));
}

LRESULT CbaseWindow::wmStartKeysetKeyin(WPARAM column, LPARAM) {
    statusWnd->startKeyin();
    statusWnd->showDlg(static_cast<int16_t>(column));
    statusWnd->SetFocus();
    // Set before the bar is greyed, so the enablers already refuse commands by the time the menu
    // is shown again.
    keyinActive = true;
    enableBar(false);
    SetMenu(hMenu);
    return 0;
}

LRESULT CbaseWindow::wmEndKeysetKeyin(WPARAM, LPARAM) {
    keyinActive = false;
    enableBar(true);
    // enableBar has just lit all the items, so the third one is greyed again afterwards; in the
    // other order it would stay lit.
    EnableMenuItem(hMenu, 2, MF_BYPOSITION | MF_GRAYED);
    SetMenu(hMenu);
    return 0;
}

LRESULT CbaseWindow::wmChangeKeyset(WPARAM wp, LPARAM lp) {
    // Sent, not posted: the text lp points to belongs to the sender and is used up before this
    // returns.
    clientWnd->SendMessage(WM_CHANGEKEYSET, wp, lp);
    return 0;
}

LRESULT CbaseWindow::wmDpStatus(WPARAM, LPARAM text) {
    statusWnd->SendMessage(WM_DPSTATUS, 0, text);
    return 0;
}

LRESULT CbaseWindow::wmDpMoniter(WPARAM wp, LPARAM lp) {
    clientWnd->SendMessage(WM_DPMONITER, wp, lp);
    return 0;
}

void CbaseWindow::enable(TCommandEnabler& ce, bool on) const { ce.Enable(on && !keyinActive); }

void CbaseWindow::cmFileNewEnable(TCommandEnabler& ce) { enable(ce, true); }
void CbaseWindow::cmFileOpenEnable(TCommandEnabler& ce) { enable(ce, true); }
void CbaseWindow::cmFileSaveEnable(TCommandEnabler& ce) { enable(ce, clientWnd->partsNo != PARTS_MONITER); }
void CbaseWindow::cmFileSaveAsEnable(TCommandEnabler& ce) {
    enable(ce, clientWnd->partsNo != PARTS_MONITER);
}
void CbaseWindow::cmFileExitEnable(TCommandEnabler& ce) { enable(ce, true); }
void CbaseWindow::cmSelectEnable(TCommandEnabler& ce) { enable(ce, clientWnd->partsNo != PARTS_SELECT); }
void CbaseWindow::cmKeysetEnable(TCommandEnabler& ce) { enable(ce, clientWnd->partsNo != PARTS_KEYSET); }
void CbaseWindow::cmDelOfItmEnable(TCommandEnabler& ce) {
    bool on = clientWnd->partsNo != PARTS_MONITER;
    // In the key settings view deleting is offered only while editingNewFile() says no; in the
    // selection view it is on.
    if (on && clientWnd->partsNo == PARTS_KEYSET) on = !clientWnd->editingNewFile();
    enable(ce, on);
}
void CbaseWindow::cmMoniterEnable(TCommandEnabler& ce) { enable(ce, clientWnd->partsNo != PARTS_MONITER); }
