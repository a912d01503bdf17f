// ClistBox: the list of the editor's client window. Rows reorder by dragging
// with the left button, Shift+Delete deletes the selected row after a
// question, Shift+Insert inserts a blank one, and a start character opens a
// small editor (ClistBoxEdit) over the selected row. Every such change, and
// every change of the first visible row, is reported to the parent so that
// it can keep sibling lists in step. Tab, Enter, Left and Right go to the
// parent as well. Everything else is the standard list box's.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "framework/edit.h"
#include "framework/listbox.h"
#include "win3/ctlkeys.h"

// Options (lbFlg).
constexpr uint16_t CLB_BUTTOMFIX = 0x01;   // the last row is a fixed bottom line
constexpr uint16_t CLB_NOINSERT = 0x02;    // refuses rows dropped from another list
constexpr uint16_t CLB_NOMOVE = 0x04;      // no reordering by dragging
constexpr uint16_t CLB_NODELINS = 0x08;    // Shift+Delete and Shift+Insert do nothing
constexpr uint16_t CLB_LRKEY = 0x10;       // Left and Right stay the list's own

// Notifications to the parent (WM_COMMAND: the list's id; its handle and the code).
constexpr UINT CLBN_MOVE = 1000;       // before a drag moves row mvFromIdx to mvToIdx
constexpr UINT CLBN_DELETE = 1001;     // before the selected row is deleted
constexpr UINT CLBN_DELETED = 1002;    // after it was
constexpr UINT CLBN_INSERT = 1003;     // before a blank row is inserted at the selection
constexpr UINT CLBN_TOPINDEX = 2908;   // the first visible row may have changed
constexpr UINT CLBN_LEFTKEY = 2909;
constexpr UINT CLBN_RIGHTKEY = 2910;
constexpr UINT CLBN_EDITED = 2911;     // the in-place editor replaced the selected row (editChanged: its text differs)

// Asked of the window a row is dropped on when it is not the dragging list:
// nonzero when it takes a copy of the row.
constexpr UINT WM_CANINSERT = WM_USER + 103;

constexpr int kListBoxEditId = 1100;

class ClistBox;

// The in-place editor: a child of its list, hidden but while a row is edited.
class ClistBoxEdit : public TEdit {
public:
    explicit ClistBoxEdit(ClistBox* list);

    // Writes the editor's text into the selected row and hides the editor.
    void ok();

    void EvKeyDown(UINT key, UINT repeatCount, UINT flags);
    void EvKillFocus(HWND getFocus);

    FW_RESPONSE_TABLE(ClistBoxEdit);

private:
    ClistBox* list_;
};

class ClistBox : public TListBox {
public:
    ClistBox(TWindow* parent, int id, int x, int y, int w, int h, uint16_t options);

    void setEditStartChr(unsigned char ch) { editStartChr = ch; }
    bool isButtom(int index) const { return index == GetCount() - 1; }
    int addStringAndSetHSB(const char* text);
    int deleteStringAndSetHSB(int index);
    int insertStringAndSetHSB(int index);
    void setHSB();
    // The same from the texts of the rows as the caller holds them (count
    // rows, row i's text from text(i)), so that a list just filled is not
    // read back row by row.
    void setHSB(int count, const std::function<std::string(int)>& text);
    void clearListAndSetHSB();
    // Row from goes to position to with its item data; nothing else changes.
    void rotateItem(int from, int to);
    // The list's answer to WM_CANINSERT, for a list that binds it.
    LRESULT WMcanInsert(WPARAM = 0, LPARAM = 0) { return (lbFlg & CLB_NOINSERT) ? 0 : 1; }

    void EvLButtonDown(UINT modKeys, const TPoint& point);
    void EvMouseMove(UINT modKeys, const TPoint& point);
    void EvLButtonUp(UINT modKeys, const TPoint& point);
    void EvKeyDown(UINT key, UINT repeatCount, UINT flags);
    void EvKeyUp(UINT key, UINT repeatCount, UINT flags);
    void EvSetFocus(HWND lostFocus);
    void EvVScroll(UINT scrollCode, UINT thumbPos, HWND control);
    void EvChar(UINT key, UINT repeatCount, UINT flags);

    HCURSOR mvCursor = 0;
    HCURSOR orgCursor = 0;
    int16_t mouseMovedFlg = 0;
    int16_t dragFlg = 0;
    uint16_t lbFlg;
    int16_t shiftKeyFlg = 0;
    int16_t mvFromIdx = 0;
    int16_t mvToIdx = 0;
    ClistBoxEdit* lbEdit;
    unsigned char editStartChr = 0;
    // Whether the last in-place edit changed its row's text, read on CLBN_EDITED.
    bool editChanged = false;

    FW_RESPONSE_TABLE(ClistBox);

private:
    friend class ClistBoxEdit;
    void notify(UINT code);
    // The standard list box's answer to a message other than the one being handled.
    LRESULT standard(UINT msg, WPARAM wp, LPARAM lp);
    void endDrag();
    void dropOnOther(HWND target, UINT modKeys, const TPoint& point, const char* text, LPARAM data);
    void deleteSelected();
    void insertAtSelection();
    void startEdit();
};
