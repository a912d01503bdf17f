// CcomboBox: the edit child found and subclassed through the shared table,
// the keys its procedure keeps from the edit control, the field's modified
// flag and the exact search of the list.
#include "win3/ccmbbox.h"

#include <cstring>
#include <new>

edWndProcRec* edWndProcTbl = nullptr;
int edWndProcTblSiz = 20;

namespace {

edWndProcRec* newTable(int size) {
    return new (std::nothrow) edWndProcRec[static_cast<size_t>(size)]();
}

edWndProcRec* freeRecord() {
    for (int i = 0; i < edWndProcTblSiz; ++i)
        if (!edWndProcTbl[i].edHwnd) return &edWndProcTbl[i];
    return nullptr;
}

// A free record, the table made or doubled for it; null when memory runs out.
edWndProcRec* takeRecord() {
    if (!edWndProcTbl && !(edWndProcTbl = newTable(edWndProcTblSiz))) return nullptr;
    for (;;) {
        if (edWndProcRec* r = freeRecord()) return r;
        edWndProcRec* grown = newTable(edWndProcTblSiz * 2);
        if (!grown) return nullptr;
        std::memcpy(grown, edWndProcTbl, sizeof(edWndProcRec) * static_cast<size_t>(edWndProcTblSiz));
        delete[] edWndProcTbl;
        edWndProcTbl = grown;
        edWndProcTblSiz *= 2;
    }
}

bool tableEmpty() {
    for (int i = 0; i < edWndProcTblSiz; ++i)
        if (edWndProcTbl[i].edHwnd) return false;
    return true;
}

}  // namespace

FW_DEFINE_RESPONSE_TABLE(CcomboBox, TComboBox, fw::message<&CcomboBox::wmEnterKey>(WM_ENTERKEY));

CcomboBox::CcomboBox(TWindow* parent, int id, int x, int y, int w, int h, DWORD style, UINT textLimit)
    : TComboBox(parent, id, x, y, w, h, style, textLimit) {
    Attr.Style |= WS_TABSTOP | WS_GROUP;
}

CcomboBox::~CcomboBox() { releaseEdit(); }

BOOL CCOMBOBOXCHILDWNDCALLBACKFNC(HWND child, LPARAM found) {
    char name[101];
    GetClassName(child, name, sizeof name);
    bool edit = std::strcmp(name, "Edit") == 0;
    *reinterpret_cast<HWND*>(found) = edit ? child : 0;
    return edit ? FALSE : TRUE;
}

void CcomboBox::SetupWindow() {
    TComboBox::SetupWindow();
    SendMessage(CB_SETEXTENDEDUI, TRUE);
    HWND found = 0;
    EnumChildWindows(HWindow, CCOMBOBOXCHILDWNDCALLBACKFNC, reinterpret_cast<LPARAM>(&found));
    edHwnd = found;
    if (!edHwnd) return;   // a list without a field: nothing to hand on
    SetWindowLong(edHwnd, GWL_STYLE, GetWindowLong(edHwnd, GWL_STYLE) | WS_TABSTOP | WS_GROUP);
    edWndProcRec* rec = takeRecord();
    if (!rec) return;
    FARPROC inst = MakeProcInstance(reinterpret_cast<FARPROC>(&comboEditWndProc), GetInstance());
    if (!inst) {
        // The field stays the standard one; the table keeps no record of it.
        if (tableEmpty()) delete[] edWndProcTbl, edWndProcTbl = nullptr;
        return;
    }
    *rec = edWndProcRec{edHwnd, ::GetParent(HWindow), HWindow, static_cast<uint16_t>(Attr.Id),
                        GetWindowProc(edHwnd)};
    edWndProcInst = inst;
    SetWindowProc(edHwnd, reinterpret_cast<WNDPROC>(inst));
}

// The record goes with the window: a handle used again by a later window
// must not find it. A field that outlives it gets its own procedure back.
void CcomboBox::CleanupWindow() {
    releaseEdit();
    TComboBox::CleanupWindow();
}

void CcomboBox::releaseEdit() {
    if (edWndProcTbl && edHwnd) {
        for (int i = 0; i < edWndProcTblSiz; ++i) {
            edWndProcRec& r = edWndProcTbl[i];
            if (r.edHwnd != edHwnd) continue;
            if (::IsWindow(edHwnd) && edWndProcInst &&
                GetWindowProc(edHwnd) == reinterpret_cast<WNDPROC>(edWndProcInst))
                SetWindowProc(edHwnd, r.orgWndProc);
            r = edWndProcRec{};
            break;
        }
        if (tableEmpty()) delete[] edWndProcTbl, edWndProcTbl = nullptr;
    }
    if (edWndProcInst) FreeProcInstance(edWndProcInst);
    edWndProcInst = nullptr;
    edHwnd = 0;
}

edWndProcRec* schEdWndProc(HWND edit) {
    if (!edWndProcTbl || !edit) return nullptr;
    for (int i = 0; i < edWndProcTblSiz; ++i)
        if (edWndProcTbl[i].edHwnd == edit) return &edWndProcTbl[i];
    return nullptr;
}

LRESULT comboEditWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    edWndProcRec* rec = schEdWndProc(hwnd);
    if (msg == WM_KEYDOWN && rec) {
        switch (wParam) {
        case VK_TAB: SendMessage(rec->parentHwnd, WM_COMMAND, CM_CTRLITMTAB, 0); return 0;
        case VK_RETURN: SendMessage(rec->parentHwnd, WM_COMMAND, CM_CTRLITMRETURN, 0); return 0;
        case VK_ESCAPE: SendMessage(rec->cbHwnd, CB_SHOWDROPDOWN, FALSE, 0); return 0;
        default: break;
        }
    }
    if (msg == WM_CHAR && (wParam == '\t' || wParam == '\r')) return 0;
    if (rec) return CallWindowProc(rec->orgWndProc, hwnd, msg, wParam, lParam);
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

int CcomboBox::getEditModify() {
    return edHwnd ? static_cast<int>(::SendMessage(edHwnd, EM_GETMODIFY, 0, 0)) : 0;
}

void CcomboBox::setEditModify(int flag) {
    if (edHwnd) ::SendMessage(edHwnd, EM_SETMODIFY, static_cast<WPARAM>(flag), 0);
}

int CcomboBox::schString(const char* text, int start) {
    int n = GetCount();
    if (n <= 0) return -1;
    int i = start > 0 ? start : 0;
    char buf[500];
    for (int k = 0; k < n; ++k) {
        i %= n;
        // A row too long for the buffer cannot equal a text that fits it.
        int len = GetStringLen(i);
        if (len >= 0 && len < static_cast<int>(sizeof buf)) {
            GetString(buf, i);
            if (std::strcmp(buf, text) == 0) return i;
        }
        ++i;
    }
    return -1;
}

LRESULT CcomboBox::wmEnterKey(WPARAM, LPARAM) {
    win3::sendNotify(HWindow, CCBN_ENTERKEY);
    return 0;
}
