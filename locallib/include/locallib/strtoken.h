// Tokenizer over blanks with an optional delimiter string; one state per
// deliverable, like the standard strtok.
#pragma once

char* strToken(char* s, const char* delim);

// The two steps of cutting a token at blanks, for a reader that keeps its
// own place: the blanks (blank, tab) before it skipped, and its end found,
// the separator (blank, tab, line feed or the terminator) that follows it.
// Line feeds are not skipped: a line feed after a blank starts a token.
inline char* skipBlanks(char* s)
{
    while (*s == ' ' || *s == '\t')
        ++s;
    return s;
}

inline char* tokenEnd(char* tok)
{
    char* e = tok;
    if (*e == '\n')
        ++e;
    for (;; ++e) {
        const auto u = static_cast<unsigned char>(*e);
        if (u <= ' ' && ((1ull << u) & (1ull << ' ' | 1ull << '\t' | 1ull << '\n' | 1ull)) != 0)
            return e;
    }
}
