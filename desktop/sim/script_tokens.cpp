// A script line in tokens: words and double-quoted strings, and the quoting
// that prints a string back the same way.

#include "script_internal.h"

namespace sim {
namespace script {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// A line of blanks alone moves b up to e, so the second loop does nothing and the result is empty.
std::string trim(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && isBlank(s[b])) ++b;
    while (e > b && isBlank(s[e - 1])) --e;
    return s.substr(b, e - b);
}

}  // namespace script

using script::isBlank;

// Returns false with the reason in why at the first malformed token; the tokens read before it
// stay in the list. An empty or blank line succeeds with no tokens.
bool tokenize(const std::string& line, std::vector<Token>* tokens, std::string* why) {
    tokens->clear();
    size_t i = 0;
    while (i < line.size()) {
        if (isBlank(line[i])) {
            ++i;
            continue;
        }
        Token t;
        if (line[i] == '"') {
            // The flag outlives the quotes, so parsers can tell "file" from file, and "" still
            // yields a token with empty text.
            t.quoted = true;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                if (c == '\\') {
                    // A backslash at the very end leaves closed false, so the line is reported as
                    // lacking its closing quote.
                    if (i >= line.size()) break;
                    char e = line[i++];
                    if (e == '"' || e == '\\') t.text += e;
                    else if (e == 'n') t.text += '\n';
                    else {
                        *why = std::string("\\") + e +
                               " is not an escape in a string (write \\\\ for a backslash)";
                        return false;
                    }
                    continue;
                }
                t.text += c;
            }
            if (!closed) {
                *why = "the string has no closing quote";
                return false;
            }
            if (i < line.size() && !isBlank(line[i])) {
                *why = "a blank must follow the closing quote";
                return false;
            }
        } else {
            // Backslashes are plain characters in a bare word, so C:\A needs no doubling; inside
            // quotes it is written "C:\\A".
            while (i < line.size() && !isBlank(line[i])) {
                if (line[i] == '"') {
                    *why = "a quote inside the word \"" + t.text + "\"";
                    return false;
                }
                t.text += line[i++];
            }
        }
        tokens->push_back(t);
    }
    return true;
}

// Escapes just the three characters for which tokenize knows an escape, so reading the result back
// gives the same text. Other bytes, tabs included, pass unchanged.
std::string quote(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else {
            out += c;
        }
    }
    return out + "\"";
}

}  // namespace sim
