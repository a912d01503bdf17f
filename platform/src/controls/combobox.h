// The combo box's state record and what its parts share: the requests and
// the procedure (combobox.cpp), dropping and closing the list and the keys
// (comboboxdrop.cpp), painting and the describer (comboboxpaint.cpp).
#pragma once
#include <string>

#include "platform/win.h"

namespace emu::controls {

// The control id of the edit field of a combo box.
constexpr WORD kComboEditId = 1001;

struct ComboBox {
    HWND hwnd = 0;
    DWORD style = 0;
    int kind = CBS_DROPDOWN;   // CBS_SIMPLE, CBS_DROPDOWN or CBS_DROPDOWNLIST
    HWND edit = 0;             // the "Edit" child; 0 for CBS_DROPDOWNLIST
    HWND list = 0;             // a child list (CBS_SIMPLE) or the pop-up list
    WNDPROC editProc = nullptr;   // the edit class's own procedure
    std::string text;          // the field's text where no edit child holds it
    bool dropped = false;
    bool extendedUI = false;
    bool focused = false;
    bool settingText = false;  // our own change of the edit text: no CBN_EDIT*
    int selAtDrop = -1;        // restored by Esc
    int selBeforeHover = -1;   // restored when the list is left without a choice
    int fieldHeight = 22;
    int dropHeight = 0;        // the list's height when dropped
    HFONT font = 0;
};

ComboBox* comboOf(HWND hwnd);
void cbNotify(ComboBox& cb, int code);
int cbSel(const ComboBox& cb);
// The field shows row index (-1: empty).
void cbShowRow(ComboBox& cb, int index);
void cbSetText(ComboBox& cb, const std::string& text);
std::string cbText(const ComboBox& cb);
int cbButtonWidth();

// How the drop-down list closes.
enum class CloseHow { keep, restore, leave };
void cbDrop(ComboBox& cb, bool byPointer);
void cbClose(ComboBox& cb, CloseHow how);
void cbChoose(ComboBox& cb);   // the pointer chose the list's row
void cbGotFocus(ComboBox& cb);
void cbLostFocus(ComboBox& cb);
// A key for the combo box (from itself or its edit field); true when taken.
bool cbKey(ComboBox& cb, WPARAM vk, bool alt);
void cbChar(ComboBox& cb, WPARAM ch);
LRESULT comboEditProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

void cbPaint(ComboBox& cb);
std::string describeComboBox(HWND hwnd);

}  // namespace emu::controls
