// What changes an edit's text, and the requests programs send it: the
// limit and fit checks, the notifications of a change in their order, the
// clipboard, and the EM_ requests over the text model.
#include <algorithm>
#include <cstring>

#include "controls/edit.h"

namespace emu::controls {
namespace {

// Changes ASCII letters only, in place, so the length stays the same. With both styles set,
// ES_UPPERCASE wins.
void changeCase(const Edit& e, std::string& s) {
    if (!(e.style & (ES_UPPERCASE | ES_LOWERCASE))) return;
    bool upper = e.style & ES_UPPERCASE;
    for (size_t i = 0; i < s.size(); ++i) {
        auto c = static_cast<unsigned char>(s[i]);
        // A trail byte can have the value of an ASCII letter, and changing it would turn the
        // character into another one.
        if (IsDBCSLeadByte(c) && i + 1 < s.size()) {
            ++i;   // its trail byte is no letter
            continue;
        }
        if (upper && c >= 'a' && c <= 'z') s[i] = static_cast<char>(c - 32);
        if (!upper && c >= 'A' && c <= 'Z') s[i] = static_cast<char>(c + 32);
    }
}

// What a user adds must also fit the window when the edit does not scroll
// that way.
bool fits(const Edit& e, const EditText& m) {
    if (!e.multiLine()) return (e.style & ES_AUTOHSCROLL) || m.lineWidth(0) <= e.formatWidth();
    return (e.style & ES_AUTOVSCROLL) || m.lineCount() <= e.visibleLines();
}

// The change is made: the parent hears of it before and after it is drawn.
void changed(HWND hwnd) {
    // Expects a live edit whose model already holds the new text. The modified flag and the scroll
    // position are set first, so a parent that asks during EN_UPDATE gets the new state.
    Edit* e = editOf(hwnd);
    e->modified = true;
    scrollCaretIntoView(*e);
    if (!notify(hwnd, EN_UPDATE)) return;
    InvalidateRect(hwnd, nullptr, FALSE);
    UpdateWindow(hwnd);
    // UpdateWindow paints at once, and painting sends WM_CTLCOLOR to the parent, whose handler may
    // destroy the edit; the old pointer cannot be kept.
    if (!(e = editOf(hwnd))) return;
    placeCaret(*e);
    updateScrollBars(*e);
    notify(hwnd, EN_CHANGE);
}

// 0xFFFF stands for the line where the selection starts, or the caret's line when nothing is
// selected.
int lineFromChar(const EditText& m, WPARAM w) {
    if (w == 0xFFFF) return m.lineOf(m.hasSel() ? m.selStart() : m.caret);
    return m.lineOf(m.snap(w));
}

void scrollBy(HWND hwnd, Edit& e, int lines, int pixels) {
    int last = std::max(0, e.model.lineCount() - 1);
    e.firstLine = std::clamp(e.firstLine + lines, 0, last);
    if (!e.wraps()) e.xOffset = std::max(0, e.xOffset + pixels);
    showSelection(hwnd);
}

}  // namespace

// SendMessage returns only after the parent has handled the code, so looking the record up again
// tells whether the edit survived.
bool notify(HWND hwnd, WORD code) {
    HWND parent = GetParent(hwnd);
    if (parent)
        SendMessage(parent, WM_COMMAND, GetWindowWord(hwnd, GWW_ID), MAKELPARAM(hwnd, code));
    return editOf(hwnd) != nullptr;
}

void showSelection(HWND hwnd) {
    Edit* e = editOf(hwnd);
    if (!e) return;
    InvalidateRect(hwnd, nullptr, FALSE);
    UpdateWindow(hwnd);
    if (!(e = editOf(hwnd))) return;
    placeCaret(*e);
    updateScrollBars(*e);
}

// Replaces the selection with s and answers whether text went in. The checks run in order:
// read-only, case, line break, limit, fit. A request from a program passes the read-only and fit
// checks and may be cut to the limit; a key or a paste goes in whole or is refused with
// EN_MAXTEXT.
bool insertText(HWND hwnd, std::string s, Insert how) {
    Edit* e = editOf(hwnd);
    if (!e) return false;
    if (how != Insert::program && e->readOnly) return false;
    changeCase(*e, s);
    // A single line takes a paste only up to its first line break.
    if (how == Insert::user && !e->multiLine()) s.resize(std::min(s.size(), s.find_first_of("\r\n")));
    EditText& m = e->model;
    // The selection is about to be replaced, so its length counts as free: with a limit of 10, 8
    // bytes of text and 3 selected, room is 10 - (8 - 3) = 5.
    int room = e->limit - (m.size() - (m.selEnd() - m.selStart()));
    if (static_cast<int>(s.size()) > room) {
        if (how != Insert::program || room <= 0) {
            notify(hwnd, EN_MAXTEXT);
            return false;
        }
        // A program's text is cut to what the limit leaves, between characters.
        EditText cut;
        // One byte more than fits is kept, so that position room lies inside the string: with room
        // 5, a double-byte character in bytes 4 and 5 is there whole when snap looks for the
        // boundary.
        cut.text = s.substr(0, static_cast<size_t>(room) + 1);
        s.resize(static_cast<size_t>(cut.snap(room)));
        EditText trial = m;
        trial.replaceSel(s, false);
        m = std::move(trial);
        changed(hwnd);
        notify(hwnd, EN_MAXTEXT);
        return true;
    }
    // The change is tried on a copy, because the fit can be measured only with the new text in
    // place; a refusal leaves the real model untouched.
    EditText trial = m;
    trial.replaceSel(s, how == Insert::typed);
    if (how != Insert::program && !fits(*e, trial)) {
        notify(hwnd, EN_MAXTEXT);
        return false;
    }
    m = std::move(trial);
    changed(hwnd);
    return true;
}

// Deletes by selecting the range and replacing it with nothing. An empty range returns early, so
// the parent gets no notifications for it.
void deleteRange(HWND hwnd, int from, int to) {
    Edit* e = editOf(hwnd);
    if (!e || e->readOnly || from == to) return;
    e->model.setSel(from, to);
    e->model.replaceSel("", false);
    changed(hwnd);
}

void copyToClipboard(Edit& e) {
    // The text of a password edit must not leave it through the clipboard.
    if (!e.model.hasSel() || (e.style & ES_PASSWORD)) return;
    std::string s = e.model.selected();
    // The block is filled before the clipboard is opened, so a failed allocation leaves the
    // clipboard's old contents alone. The extra byte is for the terminating null CF_TEXT needs.
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, static_cast<DWORD>(s.size() + 1));
    if (!h) {
        notify(e.hwnd, EN_ERRSPACE);
        return;
    }
    auto* p = static_cast<char*>(GlobalLock(h));
    std::memcpy(p, s.c_str(), s.size() + 1);
    GlobalUnlock(h);
    if (!OpenClipboard(e.hwnd)) {
        GlobalFree(h);
        return;
    }
    EmptyClipboard();
    // Once SetClipboardData succeeds the block belongs to the system and must not be freed here;
    // after a failure it is still ours.
    if (!SetClipboardData(CF_TEXT, h)) GlobalFree(h);
    CloseClipboard();
}

namespace {

bool paste(HWND hwnd) {
    if (!OpenClipboard(hwnd)) return false;
    std::string s;
    HGLOBAL h = GetClipboardData(CF_TEXT);
    if (const auto* p = h ? static_cast<const char*>(GlobalLock(h)) : nullptr) {
        // The block can be larger than its text, and the size bounds the search if the null is
        // absent.
        s.assign(p, strnlen(p, GlobalSize(h)));
        GlobalUnlock(h);
    }
    // Closed before the insertion, whose notifications run the parent's code; a handler could not
    // open the clipboard while it was held here.
    CloseClipboard();
    return !s.empty() && insertText(hwnd, s, Insert::user);
}

// The low word of lParam is the start and the high word the end. A start of 0xFFFF drops the
// selection at the caret; an end of 0xFFFF means the end of the text, so 0 and 0xFFFF select
// everything.
LRESULT setSel(HWND hwnd, Edit& e, WPARAM wParam, LPARAM lParam) {
    EditText& m = e.model;
    uint16_t lo = LOWORD(static_cast<uint32_t>(lParam)), hi = HIWORD(static_cast<uint32_t>(lParam));
    if (lo == 0xFFFF) {
        m.setSel(m.caret, m.caret);
    } else {
        int end = hi == 0xFFFF ? m.size() : hi;
        m.setSel(lo, end);
    }
    // A multi-line edit leaves its view where it is when asked to.
    if (!(e.multiLine() && wParam)) scrollCaretIntoView(e);
    showSelection(hwnd);
    return TRUE;
}

LRESULT lineLength(const EditText& m, WPARAM w) {
    if (w != 0xFFFF) return m.lineLength(m.lineOf(m.snap(w)));
    if (!m.hasSel()) return m.lineLength(m.lineOf(m.caret));
    // The characters left unselected on the lines the selection touches.
    int first = m.lineOf(m.selStart()), last = m.lineOf(m.selEnd());
    // With 3 bytes before the selection on its first line and 4 after it on its last, the answer
    // is 7. A selection that ends beyond the line's end adds 0, not a negative count.
    return (m.selStart() - m.lineIndex(first)) +
           std::max(0, m.lines[static_cast<size_t>(last)].end - m.selEnd());
}

// The caller puts the buffer's size in its first word, which must be read before the text
// overwrites it. No terminating null is added; the caller relies on the count returned.
LRESULT getLine(const EditText& m, WPARAM w, LPARAM lParam) {
    auto* buf = reinterpret_cast<char*>(lParam);
    if (!buf) return 0;
    WORD room;
    std::memcpy(&room, buf, sizeof room);
    int line = m.multiLine ? w : 0;
    if (line >= m.lineCount()) return 0;
    int n = std::min<int>(room, m.lineLength(line));
    std::memcpy(buf, m.text.data() + m.lineIndex(line), static_cast<size_t>(n));
    return n;
}

}  // namespace

// Both e and m refer into the edit's record, which a parent's handler may destroy during a
// notification or a redraw. After such a call a case must return or fetch the record again.
LRESULT editRequest(HWND hwnd, Edit& e, UINT msg, WPARAM wParam, LPARAM lParam, bool* handled) {
    EditText& m = e.model;
    *handled = true;
    switch (msg) {
    case WM_SETTEXT: {
        std::string s = lParam ? reinterpret_cast<const char*>(lParam) : "";
        // Text that is too long is refused whole and the old text stays. The limit set by
        // EM_LIMITTEXT is not applied here.
        if (static_cast<int>(s.size()) > kEditMaxText) {
            notify(hwnd, EN_ERRSPACE);
            return FALSE;
        }
        changeCase(e, s);
        m.setText(s);
        e.modified = false;
        e.firstLine = e.xOffset = 0;
        if (e.multiLine()) {
            showSelection(hwnd);
            return TRUE;
        }
        // A single line tells its parent of the new text, as a change.
        if (!notify(hwnd, EN_UPDATE)) return TRUE;
        showSelection(hwnd);
        notify(hwnd, EN_CHANGE);
        return TRUE;
    }
    case WM_GETTEXT: {
        auto* buf = reinterpret_cast<char*>(lParam);
        if (!buf || wParam == 0) return 0;
        // One byte is kept for the null: a buffer of 5 gets "abcd" from "abcdefg", and the answer
        // is 4.
        size_t n = std::min(m.text.size(), static_cast<size_t>(wParam) - 1);
        std::memcpy(buf, m.text.data(), n);
        buf[n] = 0;
        return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH:
        return m.size();
    case EM_GETSEL:
        return static_cast<LRESULT>(MAKELONG(static_cast<uint16_t>(m.selStart()), static_cast<uint16_t>(m.selEnd())));
    case EM_SETSEL:
        return setSel(hwnd, e, wParam, lParam);
    case EM_REPLACESEL:
        insertText(hwnd, lParam ? reinterpret_cast<const char*>(lParam) : "", Insert::program);
        return 0;
    case EM_GETMODIFY:
        return e.modified;
    case EM_SETMODIFY:
        e.modified = wParam != 0;
        return 0;
    case EM_LIMITTEXT:
        // Text already longer than the new limit is not cut; insertText applies the limit to later
        // insertions.
        e.limit = wParam ? wParam : kEditMaxText;
        return 0;
    case EM_GETLINECOUNT:
        return m.lineCount();
    case EM_LINEINDEX: {
        int line = wParam == 0xFFFF ? m.lineOf(m.caret) : wParam;
        return line < m.lineCount() ? m.lineIndex(line) : -1;
    }
    case EM_LINELENGTH:
        return lineLength(m, wParam);
    case EM_LINEFROMCHAR:
        return lineFromChar(m, wParam);
    case EM_GETLINE:
        return getLine(m, wParam, lParam);
    case EM_LINESCROLL:
        if (!e.multiLine()) return FALSE;
        // Both words are signed. The high one counts characters, turned into pixels by the width
        // of "0": 3 characters at 8 pixels scroll by 24.
        scrollBy(hwnd, e, static_cast<int16_t>(LOWORD(static_cast<uint32_t>(lParam))),
                 static_cast<int16_t>(HIWORD(static_cast<uint32_t>(lParam))) * m.narrow);
        return TRUE;
    case EM_SCROLL: {
        if (!e.multiLine()) return FALSE;
        int page = e.visibleLines();
        int by = wParam == SB_LINEUP ? -1 : wParam == SB_LINEDOWN ? 1 : wParam == SB_PAGEUP ? -page
                 : wParam == SB_PAGEDOWN ? page : 0;
        int before = e.firstLine;
        scrollBy(hwnd, e, by, 0);
        Edit* after = editOf(hwnd);
        // Reports the lines really moved after clamping, which can be fewer than asked for, and 0
        // if the edit went away during the redraw.
        int moved = after ? after->firstLine - before : 0;
        return static_cast<LRESULT>(MAKELONG(static_cast<uint16_t>(moved), TRUE));
    }
    case EM_GETFIRSTVISIBLELINE:
        // A single line answers with the character at the left edge of the view, not a line
        // number.
        return e.multiLine() ? e.firstLine : m.posAt(0, e.xOffset);
    case EM_CANUNDO:
        return m.canUndo;
    case EM_UNDO:
    case WM_UNDO:
        if (!m.canUndo || e.readOnly) return FALSE;
        m.undo();
        changed(hwnd);
        return TRUE;
    case EM_EMPTYUNDOBUFFER:
        m.emptyUndo();
        return 0;
    case EM_SETREADONLY:
        e.readOnly = wParam != 0;
        // The flag, the record's style and the window's own style are changed together so that
        // they agree.
        e.style = e.readOnly ? (e.style | ES_READONLY) : (e.style & ~ES_READONLY);
        SetWindowLong(hwnd, GWL_STYLE, static_cast<LONG>(e.style));
        return TRUE;
    case EM_GETRECT:
        if (lParam) *reinterpret_cast<RECT*>(lParam) = e.format;
        return 0;
    case EM_SETRECT:
    case EM_SETRECTNP:
        if (!lParam) return 0;
        e.format = *reinterpret_cast<const RECT*>(lParam);
        e.ownRect = true;
        // The width is at least 1 because 0 is what an edit without wrapping gets. The relayout
        // has to come before the scrolling, which works from the caret's line.
        m.wrapWidth = e.wraps() ? std::max(1, e.formatWidth()) : 0;
        m.relayout();
        scrollCaretIntoView(e);
        if (msg == EM_SETRECT) showSelection(hwnd);
        return 0;
    case WM_COPY:
        copyToClipboard(e);
        return 0;
    case WM_CUT:
        // A password edit stops here because copyToClipboard would refuse it, and the deletion
        // would then lose the text.
        if (e.readOnly || (e.style & ES_PASSWORD) || !m.hasSel()) return 0;
        copyToClipboard(e);
        deleteRange(hwnd, m.selStart(), m.selEnd());
        return 0;
    case WM_CLEAR:
        if (m.hasSel()) deleteRange(hwnd, m.selStart(), m.selEnd());
        return 0;
    case WM_PASTE:
        paste(hwnd);
        return 0;
    default:
        *handled = false;
        return 0;
    }
}

}  // namespace emu::controls
