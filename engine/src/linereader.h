// A definition file's line cut into tokens the way the foundation library's
// tokenizer cuts them at blanks (a line feed after a blank is a token of its
// own), byte by byte from where the last token ended, with the library's
// own steps.
#pragma once
#include <cstddef>
#include <cstdint>

#include "locallib/strtoken.h"

// The loader's line buffer: lines of up to kLineSiz - 1 bytes.
constexpr size_t kLineSiz = 1000;

// The reader keeps its own place in the line, since the key notation may use
// the foundation library's tokenizer: the byte after each token, or none at
// the line's end. Each token is cut where it ends, and its length is known as
// it is cut; the byte that ends a token is taken with it, so a line feed is a
// token only after a blank. The line is a string: a zero byte ends it.
struct lineReader {
    char* pos = nullptr;    // where the next token is looked for; null at the end
    char* end = nullptr;    // the line's terminator, once met
    size_t len = 0;         // of the last token
    char* held = nullptr;   // a token given back, read again next

    lineReader() = default;
    explicit lineReader(char* line) { reset(line); }
    lineReader(const lineReader&) = delete;
    lineReader& operator=(const lineReader&) = delete;

    void reset(char* line)
    {
        pos = line;
        end = nullptr;
        len = 0;
        held = nullptr;
    }

    char* next()
    {
        if (held != nullptr) {
            char* tok = held;
            held = nullptr;
            return tok;
        }
        if (pos == nullptr)
            return nullptr;
        char* tok = skipBlanks(pos);
        char* e = tokenEnd(tok);
        if (e == tok) {
            end = e;
            pos = nullptr;
            return nullptr;
        }
        len = static_cast<size_t>(e - tok);
        if (*e == '\0') {
            end = e;
            pos = nullptr;
        } else {
            *e = '\0';
            pos = e + 1;
        }
        return tok;
    }

    // The last token is read again as it was (its length kept).
    void unread(char* tok) { held = tok; }

    bool atEnd() const { return pos == nullptr; }
    // The rest of the line after the last token: empty at the end.
    char* afterLast() const { return pos != nullptr ? pos : end; }
};
