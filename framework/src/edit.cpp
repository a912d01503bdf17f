// TEdit: the edit control's requests as calls.
#include "framework/edit.h"

#include <cstring>
#include <vector>

TEdit::TEdit(TWindow* parent, int id, const char* text, int x, int y, int w, int h, UINT textLimit,
             bool multiLine)
    : TStatic(parent, id, text, x, y, w, h, textLimit) {
    Attr.Style = WS_CHILD | WS_VISIBLE | WS_GROUP | WS_TABSTOP | WS_BORDER | ES_LEFT | ES_AUTOHSCROLL;
    if (multiLine) Attr.Style |= ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL;
}

TEdit::TEdit(TWindow* parent, int resourceId, UINT textLimit) : TStatic(parent, resourceId, textLimit) {}

void TEdit::SetupWindow() {
    TStatic::SetupWindow();
    if (TextLimit) LimitText(TextLimit);
}

void TEdit::LimitText(UINT limit) {
    TextLimit = limit;
    SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(limit));
}

bool TEdit::GetLine(char* buffer, int size, int lineNumber) const {
    if (!HWindow || size <= 0) return false;
    buffer[0] = 0;
    int length = GetLineLength(lineNumber);
    if (lineNumber >= GetNumLines() || length < 0) return false;
    if (length >= size) return false;
    // The request's buffer starts with its size in a WORD and gets no NUL.
    std::vector<char> b(std::max<size_t>(length + 1, sizeof(WORD)) + 1, 0);
    WORD room = static_cast<WORD>(length + 1);
    std::memcpy(b.data(), &room, sizeof room);
    auto got = static_cast<int>(::SendMessage(HWindow, EM_GETLINE, static_cast<WPARAM>(lineNumber),
                                              reinterpret_cast<LPARAM>(b.data())));
    if (got < 0) got = 0;
    std::memcpy(buffer, b.data(), static_cast<size_t>(got));
    buffer[got] = 0;
    return got == length;
}

int TEdit::GetNumLines() const {
    return HWindow ? static_cast<int>(::SendMessage(HWindow, EM_GETLINECOUNT, 0, 0)) : 0;
}

int TEdit::GetLineLength(int lineNumber) const {
    if (!HWindow) return -1;
    auto start = static_cast<int>(::SendMessage(HWindow, EM_LINEINDEX, static_cast<WPARAM>(lineNumber), 0));
    if (start < 0) return -1;
    return static_cast<int>(::SendMessage(HWindow, EM_LINELENGTH, static_cast<WPARAM>(start), 0));
}

void TEdit::Insert(const char* text) { SendMessage(EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(text)); }

void TEdit::GetSelection(int& start, int& end) const {
    auto sel = HWindow ? static_cast<uint32_t>(::SendMessage(HWindow, EM_GETSEL, 0, 0)) : 0;
    start = LOWORD(sel);
    end = HIWORD(sel);
}

bool TEdit::SetSelection(int start, int end) {
    return HWindow &&
           ::SendMessage(HWindow, EM_SETSEL, 0,
                         MAKELPARAM(static_cast<uint16_t>(start), static_cast<uint16_t>(end))) >= 0;
}

bool TEdit::IsModified() const { return HWindow && ::SendMessage(HWindow, EM_GETMODIFY, 0, 0) != 0; }

void TEdit::ClearModify() { SendMessage(EM_SETMODIFY, FALSE); }
