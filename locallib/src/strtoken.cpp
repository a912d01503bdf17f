// Tokenizer over blanks with an optional delimiter string.
#include "locallib/strtoken.h"

#include <cstring>

// One place per deliverable, kept between calls the way strtok keeps it;
// tokNext is null once the string is used up.
static char* tokStart = nullptr;
static char* tokNext = nullptr;

char* strToken(char* s, const char* delim)
{
    tokStart = (s != nullptr) ? s : tokNext;
    if (tokStart == nullptr)
        return nullptr;

    tokStart = skipBlanks(tokStart);
    char* e = tokenEnd(tokStart);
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
