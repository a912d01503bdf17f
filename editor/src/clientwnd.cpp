// The client window: its controls, its creation and the views shown.
#include "clientwnd.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "editor.h"
#include "platform/wingdi.h"
#include "settings.h"
#include "swivel_txt/texts.h"
#include "swivellb.h"

FW_DEFINE_RESPONSE_TABLE(CclientWindow, TFrameWindow,
                         fw::message<&CclientWindow::wmRunCkbClicked>(WM_RUNCKBCLICKED),
                         fw::message<&CclientWindow::wmStartKeysetKeyin>(WM_STARTKEYSETKEYIN),
                         fw::childNotifyAll<&CclientWindow::wmProLb>(ID_PROLB),
                         fw::childNotifyAll<&CclientWindow::wmPartsLb>(ID_PARTSLB),
                         fw::command<&CclientWindow::cmSelect>(CM_SELECT),
                         fw::command<&CclientWindow::cmKeyset>(CM_KEYSET),
                         fw::command<&CclientWindow::cmDelOfLdFil>(CM_DELOFLDFIL),
                         fw::command<&CclientWindow::cmMoniter>(CM_MONITER),
                         fw::message<&CclientWindow::wmChangeKeyset>(WM_CHANGEKEYSET),
                         fw::message<&CclientWindow::wmCutExeNam>(WM_CUTEXENAM),
                         fw::message<&CclientWindow::wmDpMoniter>(WM_DPMONITER),
                         fw::childNotifyAll<&CclientWindow::wmKeysetSrcLb>(ID_KEYSETSRCLB),
                         fw::childNotifyAll<&CclientWindow::wmKeysetDstLb>(ID_KEYSETDSTLB),
                         fw::childNotifyAll<&CclientWindow::wmKeysetKeyCmtLb>(ID_KEYSETKEYCMTLB),
                         fw::childNotifyAll<&CclientWindow::wmKeysetNamCb>(ID_KEYSETNAMCB),
                         fw::childNotifyAll<&CclientWindow::wmKeysetExe0Cb>(ID_KEYSETEXECB),
                         fw::childNotifyAll<&CclientWindow::wmDelLdFilLb>(ID_DELLDFILLB),
                         fw::command<&CclientWindow::cmCtrlItmTab>(CM_CTRLITMTAB),
                         fw::command<&CclientWindow::cmCtrlItmReturn>(CM_CTRLITMRETURN),
                         fw::command<&CclientWindow::cmFileNew>(CM_FILENEW),
                         fw::command<&CclientWindow::cmFileOpen>(CM_FILEOPEN),
                         fw::command<&CclientWindow::cmFileSave>(CM_FILESAVE),
                         fw::command<&CclientWindow::cmFileSaveAs>(CM_FILESAVEAS),
                         fw::command<&CclientWindow::cmDelOfItm>(CM_DELOFITM),
                         fw::ev<WM_CREATE, &CclientWindow::EvCreate>(),
                         fw::ev<WM_SIZE, &CclientWindow::EvSize>(),
                         fw::ev<WM_LBUTTONDOWN, &CclientWindow::EvLButtonDown>(),
                         fw::ev<WM_LBUTTONUP, &CclientWindow::EvLButtonUp>(),
                         fw::ev<WM_MOUSEMOVE, &CclientWindow::EvMouseMove>(),
                         fw::ev<WM_SETCURSOR, &CclientWindow::EvSetCursor>(),
                         fw::ev<WM_RBUTTONDOWN, &CclientWindow::EvRButtonDown>());

HCURSOR sizeCursor = 0;

namespace {

TStatic* label(TWindow* parent, int id, const char* text, bool centred) {
    auto* s = new TStatic(parent, id, text, 0, 0, 0, 0);
    if (centred) s->Attr.Style = (s->Attr.Style & ~0x0Fu) | SS_CENTER;
    return s;
}

CcomboBox* combo(TWindow* parent, int id, bool sorted) {
    auto* c = new CcomboBox(parent, id, 0, 0, 0, 0, CBS_DROPDOWN, 80);
    if (!sorted) c->Attr.Style &= ~static_cast<DWORD>(CBS_SORT);
    return c;
}

// The program and parts lists neither reorder nor take rows, nor lose them.
constexpr uint16_t kSelectLbOptions = CLB_BUTTOMFIX | CLB_NOINSERT | CLB_NOMOVE | CLB_NODELINS;

// A rule list: in the order of the rules, scrolled sideways for long ones.
keysetListBox* ruleList(TWindow* parent, int id) {
    auto* l = new keysetListBox(parent, id, 0, 0, 0, 0, CLB_BUTTOMFIX);
    l->Attr.Style = (l->Attr.Style & ~static_cast<DWORD>(LBS_SORT)) | WS_HSCROLL;
    return l;
}

}  // namespace

CclientWindow::CclientWindow(TWindow* parent) : TFrameWindow(parent, "", nullptr, false) {
    Attr.Style = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_GROUP | WS_TABSTOP;
    Attr.X = Attr.Y = Attr.W = Attr.H = 0;
    imeStructHdl = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, 22);
    if (!imeStructHdl) errMsg(swivel_txt::TXT_GLOBALALLOC_ERROR);
    imeStructPtr = nullptr;
    runCkbCnt = runCkbRows = 0;
    dragLineX = -1;
    partsNo = PARTS_SELECT;
    keysetModifyFlg = 0;

    proLb = new swivelListBox(this, ID_PROLB, 0, 0, 0, 0, kSelectLbOptions);
    partsLb = new swivelListBox(this, ID_PARTSLB, 0, 0, 0, 0, kSelectLbOptions);
    // A row wider than its list is read by scrolling sideways.
    proLb->Attr.Style |= WS_HSCROLL;
    partsLb->Attr.Style |= WS_HSCROLL;
    runTitleSt = label(this, ID_RUNTITLE, swivel_txt::TXT_RUN_TITLE, false);
    partsTitleSt = label(this, ID_PARTSTITLE, swivel_txt::TXT_PARTS_TITLE, true);
    filNamSt = label(this, ID_FILNAM, swivel_txt::TXT_NEW_FILE, true);
    keysetNamSt = label(this, -1, swivel_txt::TXT_KEYSET_NAME, true);
    keysetNamCb = combo(this, ID_KEYSETNAMCB, true);
    keysetExeSt = label(this, ID_KEYSETEXEST, swivel_txt::TXT_KEYSET_EXE, true);
    keysetExeCb = combo(this, ID_KEYSETEXECB, true);
    keysetProNamSt = label(this, ID_KEYSETPRONAMST, swivel_txt::TXT_KEYSET_PRONAM, true);
    keysetProNamCb = combo(this, ID_KEYSETPRONAMCB, false);
    keysetCmtSt = label(this, ID_KEYSETCMTST, swivel_txt::TXT_KEYSET_CMT, true);
    keysetCmtEdt = new Cedit(this, ID_KEYSETCMTEDT, "", 0, 0, 0, 0, 300);
    keysetSrcSt = label(this, ID_KEYSETSRCST, swivel_txt::TXT_KEYSET_SRC, true);
    keysetSrcLb = ruleList(this, ID_KEYSETSRCLB);
    keysetDstSt = label(this, -1, swivel_txt::TXT_KEYSET_DST, true);
    keysetDstLb = ruleList(this, ID_KEYSETDSTLB);
    keysetKeyCmtSt = label(this, -1, swivel_txt::TXT_KEYSET_KEYCMT, true);
    keysetKeyCmtLb = ruleList(this, ID_KEYSETKEYCMTLB);
    keysetKeyCmtLb->setEditStartChr(' ');
    delLdFilLb = new ClistBox(this, ID_DELLDFILLB, 0, 0, 0, 0, CLB_NOINSERT);
    // Lines wrap: no sideways scrolling.
    moniterEdt = new TEdit(this, ID_MONITEREDT, "", 0, 0, 0, 0, 2000, true);
    moniterEdt->Attr.Style &= ~static_cast<DWORD>(ES_AUTOHSCROLL | WS_HSCROLL);

    sizeCursor = LoadCursor(0, IDC_SIZEWE);
    waitCursor = LoadCursor(0, IDC_WAIT);
    for (int i = 0; i < 2; ++i) {
        char v[16];
        settings::readNumbered(swivel_txt::TXT_INI_KEYSET_SEPARATE, i, v, sizeof v);
        keysetSeparateLine[i] = static_cast<int16_t>(*v ? std::atoi(v) : i * 100 + 100);
    }
}

CclientWindow::~CclientWindow() {
    sel.clear();
    // The run check boxes are children: the base destruction deletes them.
    if (imeStructHdl) {
        if (imeStructPtr) GlobalUnlock(imeStructHdl);
        GlobalFree(imeStructHdl);
    }
}

const char* CclientWindow::GetClassName() { return swivel_txt::TXT_CLIENT_CLASS; }

void CclientWindow::GetWindowClass(WNDCLASS& wc) {
    TFrameWindow::GetWindowClass(wc);
    wc.style |= CS_OWNDC;
}

int CclientWindow::EvCreate(CREATESTRUCT& cs) {
    if (TFrameWindow::EvCreate(cs) == -1) return -1;
    hdc = GetDC();
    setDefaultPrvHdc(hdc);
    keysetSrcLb->SetHorizontalExtent(1000);
    keysetDstLb->SetHorizontalExtent(1000);
    keysetKeyCmtLb->SetHorizontalExtent(1000);
    GetTextExtentPoint(hdc, swivel_txt::TXT_RUN, 6, &runTitleSize);
    modifyBaseFont(0);
    mkSetItmDat();
    cmSelect();
    cmKeyset();
    cmSelect();
    return 0;
}

bool CclientWindow::CanClose() {
    if (!TFrameWindow::CanClose()) return false;
    // The close's writes go to the disk together, the engine's among them,
    // once the editor has ended.
    writeProfile(false);
    // No rebuild follows here; a later one takes the choices of its own
    // command's write.
    kept.valid = false;
    return checkSave() != IDCANCEL;
}

void CclientWindow::modifyBaseFont(HFONT font) { ::modifyBaseFont(baseFont, HWindow, hdc, font); }

int CclientWindow::textWidth(const char* text, int count) const {
    SIZE s{};
    GetTextExtentPoint(hdc, text, count, &s);
    return s.cx;
}

void CclientWindow::dpStatus(const char* text) {
    if (Parent) Parent->SendMessage(WM_DPSTATUS, 0, reinterpret_cast<LPARAM>(text));
}

bool CclientWindow::editingNewFile() const {
    char text[64];
    filNamSt->GetText(text, sizeof text);
    return std::strcmp(text, swivel_txt::TXT_NEW_FILE) == 0;
}

// ---- Views --------------------------------------------------------------------------

void CclientWindow::showParts(int16_t n) {
    if (n != PARTS_SELECT) showSwivel(SW_HIDE);
    if (n != PARTS_KEYSET) showKeyset(SW_HIDE);
    if (n != PARTS_MONITER) showMoniter(SW_HIDE);
    if (n != PARTS_LDFIL) showDelLdFil(SW_HIDE);
    switch (n) {
    case PARTS_SELECT: showSwivel(SW_SHOW); break;
    case PARTS_KEYSET: showKeyset(SW_SHOW); break;
    case PARTS_LDFIL: showDelLdFil(SW_SHOW); break;
    case PARTS_MONITER: showMoniter(SW_SHOW); break;
    default: break;
    }
}

void CclientWindow::showSwivel(int cmdShow) {
    proLb->Show(cmdShow);
    partsLb->Show(cmdShow);
    runTitleSt->Show(cmdShow);
    partsTitleSt->Show(cmdShow);
    const int itemH = proLb->GetItemHeight(0);
    RECT r = proLb->GetClientRect();
    int fit = itemH > 0 ? r.bottom / itemH : 0;
    const int rows = proLb->GetCount() < 0 ? 0 : proLb->GetCount();
    for (int i = 0; i < fit && i < runCkbCnt; ++i) runCkb[i]->Show(cmdShow);
    for (int i = std::min(fit, rows); i < runCkbCnt; ++i) runCkb[i]->Show(SW_HIDE);
}

void CclientWindow::showKeyset(int cmdShow) {
    TWindow* controls[] = {filNamSt,       keysetNamSt,    keysetNamCb,  keysetExeSt,
                           keysetExeCb,    keysetProNamSt, keysetProNamCb, keysetCmtSt,
                           keysetCmtEdt,   keysetSrcSt,    keysetSrcLb,  keysetDstSt,
                           keysetDstLb,    keysetKeyCmtSt, keysetKeyCmtLb};
    for (TWindow* w : controls) w->Show(cmdShow);
}

void CclientWindow::showDelLdFil(int cmdShow) { delLdFilLb->Show(cmdShow); }
void CclientWindow::showMoniter(int cmdShow) { moniterEdt->Show(cmdShow); }

void CclientWindow::setMenuByPosition(bool grey1, bool grey2, bool grey3, bool grey4) {
    auto* frame = dynamic_cast<TFrameWindow*>(Parent);
    if (!frame) return;
    HMENU menu = frame->GetMenu();
    const bool grey[4] = {grey1, grey2, grey3, grey4};
    for (int i = 0; i < 4; ++i) EnableMenuItem(menu, i + 1, MF_BYPOSITION | (grey[i] ? MF_GRAYED : MF_ENABLED));
    frame->SetMenu(menu);
}

void CclientWindow::switchView(int16_t n, const char* status) {
    // The bar's items 1 to 4 by position: each view greys its own command;
    // the monitor greys deleting too.
    partsNo = n;
    dpStatus(status);
    setMenuByPosition(n == PARTS_SELECT, n == PARTS_KEYSET, n == PARTS_MONITER, n == PARTS_MONITER);
    resizeOfParts();
    showParts(n);
    Invalidate(true);
}

void CclientWindow::resizeOfParts() {
    switch (partsNo) {
    case PARTS_SELECT: resizeOfSwivel(-1, -1); break;
    case PARTS_KEYSET: resizeOfKeyset(-1, -1); break;
    case PARTS_LDFIL: resizeOfDelLdFil(-1, -1); break;
    case PARTS_MONITER: resizeOfMoniter(-1, -1); break;
    default: break;
    }
}

void CclientWindow::EvSize(UINT sizeType, const TSize& size) {
    TWindow::EvSize(sizeType, size);
    if (sizeType == SIZE_MINIMIZED) return;
    switch (partsNo) {
    case PARTS_SELECT: resizeOfSwivel(size.cx, size.cy); break;
    case PARTS_KEYSET: resizeOfKeyset(size.cx, size.cy); break;
    case PARTS_LDFIL: resizeOfDelLdFil(size.cx, size.cy); break;
    case PARTS_MONITER: resizeOfMoniter(size.cx, size.cy); break;
    default: break;
    }
}

// ---- The view commands --------------------------------------------------------------

void CclientWindow::cmDelOfLdFil() {
    if (checkSave() == IDCANCEL) return;
    delLdFilLb->ClearList();
    static char files[LDDEFLS_BUFSIZ];
    std::memset(files, 0, sizeof files);
    getLdDefLsStr(files);
    for (const char* p = files; *p && p < files + sizeof files; p += std::strlen(p) + 1)
        delLdFilLb->AddString(p);
    switchView(PARTS_LDFIL, swivel_txt::TXT_STATUS_LDFIL);
    delLdFilLb->SetFocus();
    setMoniterFlg(0);
}

void CclientWindow::cmMoniter() {
    switchView(PARTS_MONITER, swivel_txt::TXT_STATUS_MONITER);
    setMoniterFlg(1);
}

LRESULT CclientWindow::wmStartKeysetKeyin(WPARAM column, LPARAM) {
    if (Parent) Parent->SendMessage(WM_STARTKEYSETKEYIN, column, 0);
    return 0;
}

void CclientWindow::EvRButtonDown(UINT, const TPoint&) {}
