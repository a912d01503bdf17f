// CcomboBox: the combo box of the editor's fields. Its edit child is
// subclassed through one table shared by every combo box of the program, so
// that Tab and Enter in the field go to the parent as commands and Esc closes
// the list; it also offers the field's modified flag and an exact search.
#pragma once
#include <cstdint>

#include "framework/combobox.h"
#include "win3/ctlkeys.h"

constexpr UINT CCBN_ENTERKEY = 2906;

// One subclassed edit child; edHwnd 0 marks a free record.
struct edWndProcRec {
    HWND edHwnd;
    HWND parentHwnd;
    HWND cbHwnd;
    uint16_t cbId;
    WNDPROC orgWndProc;
};

// The shared table: allocated on first use with edWndProcTblSiz records,
// doubled when full, released when its last record is freed.
extern edWndProcRec* edWndProcTbl;
extern int edWndProcTblSiz;

class CcomboBox : public TComboBox {
public:
    // WS_TABSTOP and WS_GROUP are added to the given style.
    CcomboBox(TWindow* parent, int id, int x, int y, int w, int h, DWORD style, UINT textLimit);
    ~CcomboBox() override;

    void SetupWindow() override;
    void CleanupWindow() override;

    int getEditModify();
    void setEditModify(int flag);
    // The first entry equal to text byte for byte from start on, wrapping
    // round; -1 when none.
    int schString(const char* text, int start);

    LRESULT wmEnterKey(WPARAM, LPARAM);

    HWND edHwnd = 0;
    FARPROC edWndProcInst = nullptr;

    FW_RESPONSE_TABLE(CcomboBox);

private:
    void releaseEdit();
};

// The record of an edit child; null when it has none or there is no table.
edWndProcRec* schEdWndProc(HWND edit);
LRESULT comboEditWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// Child enumeration: stores the first child of class "Edit" through the
// pointer in lParam and stops; stores 0 and goes on for any other.
BOOL CCOMBOBOXCHILDWNDCALLBACKFNC(HWND child, LPARAM found);
