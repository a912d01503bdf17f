// Tokenizer over blanks with an optional delimiter string.
#include "locallib/strtoken.h"

#include <cstring>

// One place per deliverable, kept between calls the way strtok keeps it;
// tokNext is null once the string is used up.
static char* tokStart = nullptr;
static char* tokNext = nullptr;

static bool isSeparator(char c) { return c == '\0' || c == ' ' || c == '\t' || c == '\n'; }

char* strToken(char* s, const char* delim)
{
    tokStart = (s != nullptr) ? s : tokNext;
    if (tokStart == nullptr)
        return nullptr;

    // Line feeds are not skipped: a line feed after a blank starts a token.
    while (*tokStart == ' ' || *tokStart == '\t')
        ++tokStart;

    char* e = tokStart;
    if (*e == '\n')
        ++e;
    while (!isSeparator(*e))
        ++e;
    tokNext = e + 1;

    // An empty delimiter would cut nothing but an empty token; it means none.
    if (delim != nullptr && *delim != '\0') {
        char* d = std::strstr(tokStart, delim);
        if (d != nullptr && d <= e) {
            e = d;
            tokNext = d + std::strlen(delim);
        }
    }

    if (e == tokStart) {
        tokNext = nullptr;
        return nullptr;
    }
    if (*e == '\0')
        tokNext = nullptr;   // never step past the terminator
    *e = '\0';
    return tokStart;
}
