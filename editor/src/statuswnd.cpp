// The status band and its key capture.
#include "statuswnd.h"

#include <algorithm>
#include <cstring>

#include "editor.h"
#include "kystdlg.h"
#include "platform/wingdi.h"
#include "swivel_txt/texts.h"
#include "swivellb.h"

FW_DEFINE_RESPONSE_TABLE(CstatusWindow, TFrameWindow,
                         fw::message<&CstatusWindow::wmImeReport>(WM_IME_REPORT),
                         fw::message<&CstatusWindow::wmDpStatus>(WM_DPSTATUS),
                         fw::childNotifyAll<&CstatusWindow::cmKeysetSpaceBn>(ID_KEYSETSPACEBN),
                         fw::childNotifyAll<&CstatusWindow::cmKeysetSleepBn>(ID_KEYSETSLEEPBN),
                         fw::ev<WM_CREATE, &CstatusWindow::EvCreate>(),
                         fw::ev<WM_KEYDOWN, &CstatusWindow::EvKeyDown>(),
                         fw::ev<WM_SYSKEYDOWN, &CstatusWindow::EvSysKeyDown>(),
                         fw::ev<WM_CHAR, &CstatusWindow::EvChar>(),
                         fw::ev<WM_SETFOCUS, &CstatusWindow::EvSetFocus>(),
                         fw::ev<WM_KILLFOCUS, &CstatusWindow::EvKillFocus>());

namespace {

bool down(int vk) { return GetKeyState(vk) < 0; }

keyinMods heldMods() {
    keyinMods m;
    m.shift = down(VK_SHIFT);
    m.alt = down(VK_MENU);
    m.ctrl = down(VK_CONTROL);
    return m;
}

}  // namespace

CstatusWindow::CstatusWindow(TWindow* parent) : TFrameWindow(parent, "") {
    Attr.Style = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_GROUP | WS_TABSTOP;
    Attr.X = Attr.Y = Attr.W = Attr.H = 0;
}

CstatusWindow::~CstatusWindow() {
    if (ownDc && HWindow) ReleaseDC(ownDc);
}

// The client window's class, with a display context of its own.
const char* CstatusWindow::GetClassName() { return swivel_txt::TXT_CLIENT_CLASS; }

void CstatusWindow::GetWindowClass(WNDCLASS& wc) {
    TFrameWindow::GetWindowClass(wc);
    wc.style |= CS_OWNDC;
}

int CstatusWindow::EvCreate(CREATESTRUCT& cs) {
    if (TFrameWindow::EvCreate(cs) == -1) return -1;
    ownDc = GetDC();
    setDefaultPrvHdc(ownDc);
    modifyBaseFont(wndFont, HWindow, ownDc, 0);
    keysetDlg = new CkeysetDialog(this);
    keysetDlg->Create();
    keysetDlg->Show(SW_HIDE);
    return 0;
}

void CstatusWindow::startKeyin() { SetFocus(); }

void CstatusWindow::showDlg(int16_t mode) {
    if (!keysetDlg || !keysetDlg->HWindow) return;
    if (mode == 0) {
        keysetDlg->Show(SW_HIDE);
    } else if (mode == 1 || mode == 2) {
        ::EnableWindow(GetDlgItem(keysetDlg->HWindow, ID_KEYSETSLEEPBN), mode == 1);
        placeDlg();
        keysetDlg->Show(SW_SHOW);
    }
}

void CstatusWindow::placeDlg() {
    // Just above the band's right end, on the screen: beside the text it
    // adds to, over the comment column rather than the rules being captured.
    RECT band, dlg;
    ::GetWindowRect(HWindow, &band);
    ::GetWindowRect(keysetDlg->HWindow, &dlg);
    const int w = dlg.right - dlg.left, h = dlg.bottom - dlg.top;
    const int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
    int x = std::clamp(band.right - w, 0, std::max(0, sw - w));
    int y = std::clamp(band.top - h, 0, std::max(0, sh - h));
    ::SetWindowPos(keysetDlg->HWindow, 0, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CstatusWindow::tooMany() {
    // The box takes the focus for a moment; the capture and its dialog go on.
    ownBox_ = true;
    errMsg(swivel_txt::TXT_KEYIN_TOO_MANY);
    ownBox_ = false;
}

void CstatusWindow::EvKeyDown(UINT key, UINT, UINT) {
    if (key == VK_SPACE && !down(VK_SHIFT) && !down(VK_CONTROL) && !down(VK_MENU) && !down(VK_RBUTTON)) {
        // The space bar alone: the text to the rule list, the capture ended.
        Invalidate();
        Parent->SendMessage(WM_CHANGEKEYSET, 0, reinterpret_cast<LPARAM>(keyinStr));
        Parent->SendMessage(WM_ENDKEYSETKEYIN, 0, 0);
        keyinStr[0] = '\0';
        return;
    }
    keyDownProcess(key);
}

void CstatusWindow::EvSysKeyDown(UINT key, UINT, UINT) {
    DefaultProcessing();
    keyDownProcess(key);
}

void CstatusWindow::keyDownProcess(UINT vk) {
    if (vk == VK_SHIFT || vk == VK_CONTROL || vk == VK_MENU) return;
    const keyinMods mods = heldMods();
    // A character key alone arrives again as its character.
    if (keyinIsCharKey(static_cast<uint16_t>(vk)) && !mods.ctrl && !mods.alt) return;
    if (keyinFull(keyinStr)) {
        tooMany();
        return;
    }
    char name[32];
    vkCodeToSym(name, keyinMainKey(static_cast<uint16_t>(vk)));
    keyinAppendStroke(keyinStr, mods, name);
    Invalidate();
}

void CstatusWindow::EvChar(UINT key, UINT, UINT) {
    DefaultProcessing();
    // Only a character that would be taken can be refused: the control
    // characters of Enter, Tab or Ctrl+letter, and the blank of Shift+Space,
    // were answered by their key already.
    if (!down(VK_MENU) && !down(VK_CONTROL) && keyinIsTakenChar(key)) {
        if (keyinFull(keyinStr)) {
            tooMany();
            return;
        }
        keyinAppendChar(keyinStr, key);
    }
    Invalidate();
}

LRESULT CstatusWindow::wmImeReport(WPARAM wParam, LPARAM lParam) {
    if (wParam != IR_STRING) return 0;
    const HGLOBAL mem = static_cast<HGLOBAL>(LOWORD(static_cast<uint32_t>(lParam)));
    if (const char* result = static_cast<const char*>(GlobalLock(mem))) {
        char copy[KEYIN_SIZ];
        std::strncpy(copy, result, sizeof copy - 1);
        copy[sizeof copy - 1] = '\0';
        GlobalUnlock(mem);
        // The whole result or nothing, as a key or a character would be.
        if (!keyinAppendIme(keyinStr, copy)) tooMany();
    }
    Invalidate();
    return 1;
}

LRESULT CstatusWindow::wmDpStatus(WPARAM, LPARAM lParam) {
    Invalidate();
    const char* text = reinterpret_cast<const char*>(lParam);
    if (!text) {
        statusStr[0] = '\0';
        return 0;
    }
    std::strncpy(statusStr, text, STATUS_MAX);
    statusStr[STATUS_MAX] = '\0';
    return 0;
}

void CstatusWindow::cmKeysetSpaceBn(UINT) {
    keyDownProcess(VK_SPACE);
    Invalidate();
    SetFocus();
}

void CstatusWindow::cmKeysetSleepBn(UINT) {
    if (!keyinSleepRoom(keyinStr)) {
        tooMany();
    } else {
        char edit[KEYIN_SLEEP_EDIT + 1];
        GetDlgItemText(keysetDlg->HWindow, ID_KEYSETSLEEPEDT, edit, sizeof edit);
        if (const uint16_t tenths = keyinSleepTenths(edit)) {
            keyinAppendSleep(keyinStr, tenths);
            Invalidate();
        } else {
            ownBox_ = true;
            MessageBox(HWindow, swivel_txt::TXT_SLEEP_RANGE, swivel_txt::TXT_SLEEP_CAPTION, MB_OK);
            ownBox_ = false;
        }
    }
    SetFocus();
}

void CstatusWindow::EvSetFocus(HWND) {
    DefaultProcessing();
    std::strcpy(statusStr, swivel_txt::TXT_KEYIN_HINT);
    Invalidate();
}

void CstatusWindow::EvKillFocus(HWND getFocus) {
    DefaultProcessing();
    if (ownBox_ || !keysetDlg) return;
    // Into the dialog, or back here: the capture goes on beside it.
    for (HWND w = getFocus; w; w = GetParent(w))
        if (w == keysetDlg->HWindow || w == HWindow) return;
    keysetDlg->Show(SW_HIDE);
}

namespace {

// The bytes of s's whole characters that fit in width pixels: a text wider
// than the band ends at a character, never inside a double-byte one.
int fitBytes(HDC dc, const char* s, int width) {
    int fit = 0;
    for (const char* p = s; *p;) {
        const char* next = AnsiNext(p);
        const int n = static_cast<int>(next - s);
        if (LOWORD(GetTextExtent(dc, s, n)) > width) break;
        fit = n;
        p = next;
    }
    return fit;
}

}  // namespace

void CstatusWindow::Paint(HDC dc, bool, const RECT&) {
    SetBkMode(dc, TRANSPARENT);
    const RECT r = GetClientRect();
    const int keyinLen = fitBytes(dc, keyinStr, r.right);
    if (keyinLen == 0) {
        if (const int n = fitBytes(dc, statusStr, r.right)) TextOut(dc, 0, 2, statusStr, n);
        return;
    }
    if (const int n = fitBytes(dc, statusStr, r.right)) {
        const int w = LOWORD(GetTextExtent(dc, statusStr, n));
        TextOut(dc, r.right - w, 2, statusStr, n);
    }
    TextOut(dc, 0, 2, keyinStr, keyinLen);
}
