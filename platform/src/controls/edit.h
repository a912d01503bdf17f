// The "EDIT" class: the state record each edit window keeps in its data
// slot, shared by its window procedure (editproc.cpp) and its painting
// (editpaint.cpp).
#pragma once
#include <string>

#include "controls/edittext.h"
#include "platform/win.h"

namespace emu::controls {

// The most an edit holds (EM_LIMITTEXT 0), and what it takes before a limit is set.
constexpr int kEditMaxText = 0xFFFE;
constexpr int kEditDefaultLimit = 30000;

struct Edit {
    HWND hwnd = 0;
    DWORD style = 0;
    EditText model;
    int limit = kEditDefaultLimit;
    bool modified = false;
    bool readOnly = false;
    bool focused = false;
    bool tracking = false;   // the left button is down in it, the capture held
    bool ownRect = false;    // EM_SETRECT gave the formatting rectangle
    BYTE leadByte = 0;       // a double-byte character's first WM_CHAR, until its second
    HFONT font = 0;          // 0: the system font
    int lineHeight = 16;
    RECT format{};           // where text goes, client coordinates
    int firstLine = 0;       // the top line shown (multi-line)
    int xOffset = 0;         // pixels scrolled off to the left

    bool multiLine() const { return style & ES_MULTILINE; }
    bool wraps() const { return multiLine() && !(style & (ES_AUTOHSCROLL | WS_HSCROLL)); }
    int visibleLines() const;
    int formatWidth() const { return format.right - format.left; }
};

Edit* editOf(HWND hwnd);

// editpaint.cpp
void paintEdit(HWND hwnd, HDC hdc);
// The line's left edge in client coordinates, after alignment and scrolling.
int lineLeft(const Edit& e, int line);
// Scrolls so the caret is in view; true when the view moved.
bool scrollCaretIntoView(Edit& e);
void placeCaret(const Edit& e);
void computeFormatRect(Edit& e);
void measureFont(Edit& e);
void updateScrollBars(const Edit& e);   // the window bars of WS_VSCROLL / WS_HSCROLL

// editops.cpp: changes and requests. A change notifies the parent
// (EN_UPDATE before it is drawn, EN_CHANGE after), whose handler may destroy
// the edit: callers fetch the record again afterwards.
enum class Insert { typed, user, program };   // a key; a paste or input-method string; a request
bool insertText(HWND hwnd, std::string s, Insert how);
void deleteRange(HWND hwnd, int from, int to);
// The selection moved or the view scrolled: draws it and moves the caret.
void showSelection(HWND hwnd);
bool notify(HWND hwnd, WORD code);   // false when the edit is gone after it
void copyToClipboard(Edit& e);
LRESULT editRequest(HWND hwnd, Edit& e, UINT msg, WPARAM wParam, LPARAM lParam, bool* handled);

}  // namespace emu::controls
