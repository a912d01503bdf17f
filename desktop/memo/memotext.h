// MEMO's text and caret: a plain text of Shift-JIS bytes with "\n" line
// breaks, a caret that always stands between two characters and a selection
// from an anchor to the caret. Nothing here draws; the window turns keys into
// these edits and repaints what the last one says it touched.
#pragma once
#include <cstddef>
#include <string>

namespace memo {

// What an edit did to the text: the bytes from `at` on, `removed` long, were
// replaced by `added` bytes. Nothing changed when both are 0.
struct TextChange {
    size_t at = 0;
    size_t removed = 0;
    size_t added = 0;
    bool any() const { return removed != 0 || added != 0; }
};

struct TextModel {
    std::string text;
    size_t caret = 0;          // a byte offset at a character boundary
    size_t anchor = 0;         // the selection's other end; equal to caret: none
    unsigned char lead = 0;    // a typed first byte waiting for its second
    TextChange last;           // what the latest edit changed

    // A byte typed as a character: a double-byte character goes in once its
    // second byte has come. Backspace and Enter are edits of their own.
    // Text typed or inserted replaces the selection.
    void typeByte(unsigned char c);
    // A committed string goes in at the caret; a first byte left without its
    // second at the end is not text and stays out.
    void insert(const std::string& s);
    // Both take the selection away when there is one.
    void backspace();
    void del();
    // The caret's moves; with extend the anchor stays (Shift held), else
    // the selection goes.
    void left(bool extend = false);
    void right(bool extend = false);
    void up(bool extend = false);
    void down(bool extend = false);
    void home(bool extend = false);
    void end(bool extend = false);
    void textStart(bool extend = false);
    void textEnd(bool extend = false);
    // Takes back the last change (a run of typing counts as one); a second
    // undo takes back the undo.
    void undo();

    size_t selStart() const { return caret < anchor ? caret : anchor; }
    size_t selEnd() const { return caret < anchor ? anchor : caret; }
    bool hasSelection() const { return caret != anchor; }

    int line() const;     // 1-based
    int column() const;   // 1-based, in bytes

private:
    // The last change as undo puts it back: the bytes it removed, and where
    // the caret and the anchor stood before it.
    struct Undo {
        size_t at = 0;
        std::string removed;
        size_t added = 0;
        size_t caret = 0, anchor = 0;
        bool typing = false;   // a run of typed characters, which grows
        bool valid = false;
    } undo_;

    void replace(size_t at, size_t count, const char* bytes, size_t n, bool typing);
    void moveTo(size_t pos, bool extend);
};

}  // namespace memo
