// MEMO's text and caret: a plain text of Shift-JIS bytes with "\n" line
// breaks and a caret that always stands between two characters. Nothing
// here draws; the window turns keys into these edits.
#pragma once
#include <cstddef>
#include <string>

namespace memo {

struct TextModel {
    std::string text;
    size_t caret = 0;          // a byte offset at a character boundary
    unsigned char lead = 0;    // a typed first byte waiting for its second

    // A byte typed as a character: a double-byte character goes in once its
    // second byte has come. Backspace and Enter are edits of their own.
    void typeByte(unsigned char c);
    // A committed string goes in at the caret; a first byte left without its
    // second at the end is not text and stays out.
    void insert(const std::string& s);
    void backspace();
    void del();
    void left();
    void right();
    void up();
    void down();
    void home();
    void end();
    void textStart() { caret = 0; }
    void textEnd() { caret = text.size(); }

    int line() const;     // 1-based
    int column() const;   // 1-based, in bytes
};

}  // namespace memo
