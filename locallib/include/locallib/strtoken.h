// Tokenizer over blanks with an optional delimiter string; one state per
// deliverable, like the standard strtok.
#pragma once

char* strToken(char* s, const char* delim);
