// The "EDIT" class's window procedure: creation, focus and the caret, the
// keys and characters a user types, the mouse, scrolling; the requests are
// in editops.cpp, the painting in editpaint.cpp.
#include <algorithm>
#include <cstring>
#include <string>

#include "controls/ctlpaint.h"
#include "controls/edit.h"
#include "user/systemclass.h"

namespace emu::controls {

// Returns the record that onCreate attached, or null for a window without one. Callers test for
// null, and fetch it again after code of another window may have run.
Edit* editOf(HWND hwnd) { return static_cast<Edit*>(GetWindowData(hwnd)); }

// Counts whole lines only: a height of 50 with lines of 16 gives 3. The answer is at least 1, so a
// page move or page scroll moves by one line even in a very low window.
int Edit::visibleLines() const { return std::max(1, (format.bottom - format.top) / std::max(1, lineHeight)); }

namespace {

// Handed to SetWindowData in onCreate: the window's data owns the Edit, and this callback is what
// deletes it.
void releaseEdit(HWND, void* data) { delete static_cast<Edit*>(data); }

// GetKeyState sets the top bit of its 16-bit result while the key is down, which makes the value
// negative.
bool keyDown(int vk) { return GetKeyState(vk) < 0; }

// The character boundary under a point of the client area; a point above or
// below the text takes the line there, so a drag scrolls.
int posFromPoint(const Edit& e, POINT pt) {
    const EditText& m = e.model;
    int line = 0;
    if (e.multiLine()) {
        int dy = pt.y - e.format.top;
        // Rounds down for points above the text too. With lines of 16, dy = -1 gives -((1 + 15) /
        // 16) = -1, the line before the first visible one, where a plain division would give 0 and
        // a drag upwards would stall.
        int rel = dy >= 0 ? dy / e.lineHeight : -((-dy + e.lineHeight - 1) / e.lineHeight);
        line = std::clamp(e.firstLine + rel, 0, m.lineCount() - 1);
    }
    return m.posAt(line, pt.x - lineLeft(e, line));
}

void moveCaret(HWND hwnd, Edit& e, int pos, bool extend) {
    EditText& m = e.model;
    // Extending keeps the old anchor and moves only the caret; otherwise both ends land on pos and
    // the selection is gone. setSel also ends a typing run, so what is typed next gets an undo
    // step of its own.
    m.setSel(extend ? m.anchor : pos, pos);
    scrollCaretIntoView(e);
    showSelection(hwnd);
}

// Up, Down, Page Up and Page Down keep the caret's distance from the left.
int lineMove(const Edit& e, int by) {
    const EditText& m = e.model;
    int line = m.lineOf(m.caret);
    int target = std::clamp(line + by, 0, m.lineCount() - 1);
    // With no further line that way, the caret goes to the start of the line for an upward move
    // and to its end for a downward one.
    if (target == line) return by < 0 ? m.lineIndex(line) : m.lines[static_cast<size_t>(line)].end;
    // The distance is measured from the present caret each time, not remembered, so passing
    // through a short line shortens it for the moves that follow.
    return m.posAt(target, m.xOf(line, m.caret));
}

void onKeyDown(HWND hwnd, Edit& e, WPARAM vk) {
    EditText& m = e.model;
    bool shift = keyDown(VK_SHIFT), ctrl = keyDown(VK_CONTROL);
    bool multi = e.multiLine();
    int line = m.lineOf(m.caret);
    switch (vk) {
    case VK_LEFT:
        moveCaret(hwnd, e, ctrl ? m.wordLeft(m.caret) : m.prev(m.caret), shift);
        break;
    case VK_RIGHT:
        moveCaret(hwnd, e, ctrl ? m.wordRight(m.caret) : m.next(m.caret), shift);
        break;
    case VK_UP:
        // A single-line edit has no line above or below: Up and Down step one character like Left
        // and Right.
        moveCaret(hwnd, e, multi ? lineMove(e, -1) : m.prev(m.caret), shift);
        break;
    case VK_DOWN:
        moveCaret(hwnd, e, multi ? lineMove(e, 1) : m.next(m.caret), shift);
        break;
    case VK_PRIOR:
        if (multi) moveCaret(hwnd, e, lineMove(e, -e.visibleLines()), shift);
        break;
    case VK_NEXT:
        if (multi) moveCaret(hwnd, e, lineMove(e, e.visibleLines()), shift);
        break;
    case VK_HOME:
        moveCaret(hwnd, e, ctrl ? 0 : m.lineIndex(line), shift);
        break;
    case VK_END:
        moveCaret(hwnd, e, ctrl ? m.size() : m.lines[static_cast<size_t>(line)].end, shift);
        break;
    case VK_DELETE:
        if (shift) {
            // Cut, clear, paste and copy are sent to the window as messages instead of being done
            // here, so the keyboard takes the same path as a program that sends them, a subclass
            // procedure included.
            SendMessage(hwnd, WM_CUT, 0, 0);
        } else if (m.hasSel()) {
            SendMessage(hwnd, WM_CLEAR, 0, 0);
        } else if (m.caret < m.size()) {
            // next() gives the end of the whole character, so both bytes of a double-byte
            // character go together, and in a multi-line edit both bytes of a line break.
            deleteRange(hwnd, m.caret, m.next(m.caret));
        }
        break;
    case VK_INSERT:
        if (shift) SendMessage(hwnd, WM_PASTE, 0, 0);
        else if (ctrl) SendMessage(hwnd, WM_COPY, 0, 0);
        break;
    default:
        break;
    }
}

void onChar(HWND hwnd, Edit& e, WPARAM wParam) {
    auto c = static_cast<BYTE>(wParam);
    EditText& m = e.model;
    // This test comes first because the second byte can itself lie in the lead byte range: checked
    // as a new character, it would be held back to wait for a third byte.
    if (e.leadByte) {
        // The second half of a double-byte character typed as two WM_CHAR.
        std::string both{static_cast<char>(e.leadByte), static_cast<char>(c)};
        e.leadByte = 0;
        insertText(hwnd, both, Insert::typed);
        return;
    }
    if (e.readOnly) return;
    if (c == VK_BACK) {
        // Backspace removes the selection if there is one, else the character before the caret; at
        // position 0 nothing happens.
        if (m.hasSel()) deleteRange(hwnd, m.selStart(), m.selEnd());
        else if (m.caret > 0) deleteRange(hwnd, m.prev(m.caret), m.caret);
        return;
    }
    if (c == '\r') {
        // Enter arrives as a lone '\r' but is stored as the pair "\r\n", the only sequence
        // relayout() breaks a line at.
        if (e.multiLine()) insertText(hwnd, "\r\n", Insert::typed);
        return;
    }
    if (c == '\t') {
        if (e.multiLine()) insertText(hwnd, "\t", Insert::typed);
        return;
    }
    if (c < 0x20 || c == 0x7F) return;   // Ctrl+letters are no text
    if (IsDBCSLeadByte(c)) {
        // Nothing is inserted yet: the byte waits for the next WM_CHAR, and losing the focus drops
        // it.
        e.leadByte = c;
        return;
    }
    insertText(hwnd, std::string(1, static_cast<char>(c)), Insert::typed);
}

void onImeReport(HWND hwnd, WPARAM wParam, LPARAM lParam) {
    if (wParam != IR_STRING) return;
    auto h = static_cast<HGLOBAL>(lParam & 0xFFFF);
    const auto* p = static_cast<const char*>(GlobalLock(h));
    if (!p) return;
    // The length is bounded by the size of the block, so a string without a terminator is not read
    // past its end. The copy is made before unlocking, as p is good only while the block is
    // locked.
    std::string s(p, strnlen(p, GlobalSize(h)));
    GlobalUnlock(h);   // the input method frees its block itself
    insertText(hwnd, s, Insert::user);
}

POINT pointOf(LPARAM lParam) {
    // Each half is sign-extended, because a captured mouse reports points left of or above the
    // client area: 0xFFFF is -1, not 65535.
    return POINT{static_cast<int16_t>(lParam & 0xFFFF), static_cast<int16_t>((lParam >> 16) & 0xFFFF)};
}

void onButtonDown(HWND hwnd, WPARAM keys, LPARAM lParam) {
    // Taking the focus sends messages and notifies the parent, whose handler may destroy this
    // window. That is why this function takes no Edit& and looks the record up only afterwards.
    if (GetFocus() != hwnd) SetFocus(hwnd);
    Edit* e = editOf(hwnd);
    if (!e) return;
    int pos = posFromPoint(*e, pointOf(lParam));
    SetCapture(hwnd);
    e->tracking = true;
    moveCaret(hwnd, *e, pos, keys & MK_SHIFT);
}

void onDoubleClick(HWND hwnd, Edit& e, LPARAM lParam) {
    EditText& m = e.model;
    int pos = posFromPoint(e, pointOf(lParam));
    int start = pos;
    // If the word step from the character before pos runs past pos, the point lies inside a word
    // and the selection must begin at that word's start. In "ab cd" with pos 4, the step from 3
    // reaches 5, so start becomes 3; with pos 3, the step from the blank at 2 reaches only 3, and
    // start stays.
    if (pos > 0 && pos < m.size() && m.wordRight(m.prev(pos)) > pos) start = m.wordLeft(pos);
    // wordRight takes the blanks after a word with it, so a double click on "ab" in "ab cd"
    // selects bytes 0 to 3.
    m.setSel(start, m.wordRight(start));
    showSelection(hwnd);
}

void onScroll(HWND hwnd, Edit& e, UINT msg, WPARAM code, LPARAM lParam) {
    bool vertical = msg == WM_VSCROLL;
    if (code == SB_ENDSCROLL) return;   // nothing moves: nothing to tell
    if (!notify(hwnd, vertical ? EN_VSCROLL : EN_HSCROLL)) return;
    // The parent has just handled the notification and may have destroyed the window, so from here
    // on the record is fetched anew and e is not used.
    Edit* ep = editOf(hwnd);
    if (!ep) return;
    int pos = static_cast<int16_t>(LOWORD(static_cast<uint32_t>(lParam)));
    if (vertical) {
        int page = ep->visibleLines();
        int by = code == SB_LINEUP ? -1 : code == SB_LINEDOWN ? 1 : code == SB_PAGEUP ? -page
                 : code == SB_PAGEDOWN ? page : 0;
        // A thumb position is absolute, while the scroll below is relative: position 12 with
        // firstLine 5 makes by = 7.
        if (code == SB_THUMBPOSITION || code == SB_THUMBTRACK) by = pos - ep->firstLine;
        if (code == SB_TOP) by = -ep->firstLine;
        if (code == SB_BOTTOM) by = ep->model.lineCount();
        // A negative count travels as its 16-bit pattern: -1 goes out as 0xFFFF in the low word.
        SendMessage(hwnd, EM_LINESCROLL, 0, MAKELPARAM(static_cast<uint16_t>(by), 0));
        return;
    }
    if (ep->wraps()) return;
    // A sideways page is half the visible width in narrow characters: 320 pixels at 8 each are 40
    // characters, so a page is 20.
    int page = std::max(1, ep->formatWidth() / std::max(1, ep->model.narrow) / 2);
    int by = code == SB_LINELEFT ? -1 : code == SB_LINERIGHT ? 1 : code == SB_PAGELEFT ? -page
             : code == SB_PAGERIGHT ? page : 0;
    // Horizontal positions count narrow characters, while xOffset counts pixels: position 5 with
    // an offset of 16 and a width of 8 gives by = 5 - 2 = 3, and the new offset is 40.
    if (code == SB_THUMBPOSITION || code == SB_THUMBTRACK) by = pos - ep->xOffset / ep->model.narrow;
    if (code == SB_LEFT) by = -ep->xOffset / ep->model.narrow;
    ep->xOffset = std::max(0, ep->xOffset + by * ep->model.narrow);
    showSelection(hwnd);
    (void)e;
}

LRESULT onCreate(HWND hwnd, const CREATESTRUCT* cs) {
    auto* e = new Edit;
    e->hwnd = hwnd;
    e->style = cs ? cs->style : 0;
    e->readOnly = e->style & ES_READONLY;
    e->model.multiLine = e->style & ES_MULTILINE;
    // A multi-line edit ignores ES_PASSWORD.
    e->model.password = !e->model.multiLine && (e->style & ES_PASSWORD);
    // The order matters from here on: the record is attached before any request runs, the font is
    // measured before the rectangle is computed, and the text comes last.
    SetWindowData(hwnd, e, releaseEdit);
    measureFont(*e);
    computeFormatRect(*e);
    std::string text = cs && cs->lpszName ? cs->lpszName : "";
    bool handled;
    editRequest(hwnd, *e, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()), &handled);
    return 0;
}

LRESULT editProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_CREATE) return onCreate(hwnd, reinterpret_cast<const CREATESTRUCT*>(lParam));
    Edit* e = editOf(hwnd);
    // Messages that arrive before WM_CREATE find no record and get the default treatment.
    if (!e) return DefWindowProc(hwnd, msg, wParam, lParam);
    switch (msg) {
    case WM_PAINT:
        return paintMessage(hwnd, paintEdit);
    case WM_ERASEBKGND:
        return 1;   // the painting fills the whole client area
    case WM_SIZE:
        // With ownRect set, a new size or font leaves the formatting rectangle as it is.
        if (!e->ownRect) computeFormatRect(*e);
        scrollCaretIntoView(*e);
        InvalidateRect(hwnd, nullptr, FALSE);
        if (e->focused) placeCaret(*e);
        return 0;
    case WM_SETFOCUS:
        e->focused = true;
        CreateCaret(hwnd, 0, 1, e->lineHeight);
        placeCaret(*e);
        ShowCaret(hwnd);
        // Without ES_NOHIDESEL the highlight depends on the focus, so gaining or losing it means
        // showing the selection again.
        if (e->model.hasSel() && !(e->style & ES_NOHIDESEL)) showSelection(hwnd);
        notify(hwnd, EN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        e->focused = false;
        e->leadByte = 0;
        if (e->tracking) {
            e->tracking = false;
            ReleaseCapture();
        }
        HideCaret(hwnd);
        DestroyCaret();
        if (e->model.hasSel() && !(e->style & ES_NOHIDESEL)) showSelection(hwnd);
        // The notification comes last, since the parent's handler may destroy the window; e is not
        // touched after it.
        notify(hwnd, EN_KILLFOCUS);
        return 0;
    case WM_ENABLE:
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case WM_GETDLGCODE:
        // Claiming all keys lets Enter reach a multi-line edit in a dialog instead of pressing the
        // default button.
        return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS | (e->multiLine() ? DLGC_WANTALLKEYS : 0);
    case WM_SETFONT:
        e->font = wParam;
        measureFont(*e);
        if (!e->ownRect) computeFormatRect(*e);
        scrollCaretIntoView(*e);
        if (e->focused) {
            DestroyCaret();
            CreateCaret(hwnd, 0, 1, e->lineHeight);
            ShowCaret(hwnd);
        }
        if (LOWORD(static_cast<uint32_t>(lParam))) showSelection(hwnd);
        return 0;
    case WM_GETFONT:
        return e->font;
    case WM_SETCURSOR: {
        // The parent decides first, as for every window; else the I-beam.
        if (LRESULT r = DefWindowProc(hwnd, msg, wParam, lParam)) return r;
        HCURSOR ibeam = wParam == hwnd && static_cast<int16_t>(LOWORD(static_cast<uint32_t>(lParam))) == HTCLIENT
                            ? LoadCursor(0, IDC_IBEAM) : 0;
        if (ibeam) SetCursor(ibeam);
        return ibeam != 0;
    }
    case WM_KEYDOWN:
        onKeyDown(hwnd, *e, wParam);
        return 0;
    case WM_CHAR:
        onChar(hwnd, *e, wParam);
        return 0;
    case WM_IME_REPORT:
        onImeReport(hwnd, wParam, lParam);
        return 0;
    case WM_LBUTTONDOWN:
        onButtonDown(hwnd, wParam, lParam);
        return 0;
    case WM_LBUTTONDBLCLK:
        onDoubleClick(hwnd, *e, lParam);
        return 0;
    case WM_MOUSEMOVE:
        // The anchor set by the button press stays put while the caret follows the mouse.
        if (e->tracking) moveCaret(hwnd, *e, posFromPoint(*e, pointOf(lParam)), true);
        return 0;
    case WM_LBUTTONUP:
    case WM_CANCELMODE:
        if (e->tracking) {
            e->tracking = false;
            ReleaseCapture();
        }
        return 0;
    case WM_VSCROLL:
    case WM_HSCROLL:
        onScroll(hwnd, *e, msg, wParam, lParam);
        return 0;
    default: {
        bool handled = false;
        // Text, clipboard and EM_ requests all end up here; what editRequest leaves unhandled goes
        // to DefWindowProc.
        LRESULT r = editRequest(hwnd, *e, msg, wParam, lParam, &handled);
        return handled ? r : DefWindowProc(hwnd, msg, wParam, lParam);
    }
    }
}

// What `show control` prints: the text (line breaks and quotes written out),
// the selection and the modified flag.
std::string describeEdit(HWND hwnd) {
    const Edit* e = editOf(hwnd);
    if (!e) return "";
    const std::string& t = e->model.text;
    std::string out = "text \"";
    for (size_t i = 0; i < t.size(); ++i) {
        char c = t[i];
        if (IsDBCSLeadByte(static_cast<BYTE>(c)) && i + 1 < t.size()) {
            out += c;
            out += t[++i];   // a trail byte 0x5C is no backslash
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else {
            out += c;
        }
    }
    // The positions count bytes of the text itself, not of the escaped output: a"b fully selected
    // prints as text "a\"b" selection 0-3.
    out += "\" selection " + std::to_string(e->model.selStart()) + "-" + std::to_string(e->model.selEnd());
    out += e->modified ? " modified" : " unmodified";
    return out;
}

// Initialising this constant runs the lambda at program start, which registers the class without a
// call from elsewhere. CS_DBLCLKS is needed for WM_LBUTTONDBLCLK to arrive at all.
const bool kRegistered = [] {
    WNDCLASS wc{};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = editProc;
    wc.lpszClassName = "Edit";   // the spelling GetClassName answers, which programs compare
    emu::user::addSystemClass(wc, describeEdit, IDC_IBEAM);
    return true;
}();

}  // namespace

}  // namespace emu::controls
