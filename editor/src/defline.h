// One line of a definition file as the editor's readers and its writer take
// it apart: tokens over a scratch copy, "the rest of the line" over the
// untouched one.
#pragma once
#include <cstddef>
#include <string>

constexpr int DEF_LINE_MAX = 1000;   // bytes of a line read at once

class defLine {
public:
    // Takes a line as read (its line end "\n" or "\r\n" included, or none).
    void set(const char* line);
    // Tokens as strToken gives them; first() starts over.
    const char* first();
    const char* next();
    // The text behind the separator that ends token t, line end cut off.
    std::string restAfter(const char* t) const;
    // The text from byte offset n of the token t on, line end cut off.
    std::string restFrom(const char* t, size_t n) const;

private:
    char work[DEF_LINE_MAX + 4];
    char raw[DEF_LINE_MAX + 4];
    size_t len = 0;
};

// Blanks (space, tab, the ideographic space) cut: mode 0 leading, 1 trailing, 2 both.
std::string trimmed(const std::string& s, int mode = 2);
bool startsWith(const char* s, const char* prefix);
