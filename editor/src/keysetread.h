// Reading key sets out of a definition file for the key settings view: the
// header lines that fill the name and program drop-downs, and one key set's
// fields and rule rows.
#pragma once
#include <string>
#include <vector>

// A "program:" or "name:" line of a block header, in the order of the file.
struct keysetHeaderLine {
    bool program = false;   // else a name line
    bool blockStart = false;   // the first of its block's lines listed here
    std::string exe;        // program: the program file name
    std::string text;       // program: its display name; name: the key set's name
};

// Every block's program and name lines; false when the file cannot be opened.
bool readKeysetHeaders(const char* path, std::vector<keysetHeaderLine>& out);

// One rule row: the three columns' texts.
struct keysetRow {
    std::string src, dst, cmt;
};

struct keysetFound {
    bool matched = false;   // the block asked for was found
    int matches = 0;        // the blocks of the file that match
    std::string nam, exe, cmt;
    std::vector<keysetRow> rows;   // of the block asked for
};

// The key set named name (and, when exe is not empty, of that program file)
// from the file: of several blocks that match, the which-th (from 0), or the
// last one when which is -1. False when the file cannot be opened.
bool readKeyset(const char* path, const char* name, const char* exe, keysetFound& out, int which = -1);

// One rule line split into its columns; false for a line that holds no rule.
// A line that is a note ("//" first) gives a row of its text in the comment
// column and neither side; an empty note is no row.
bool splitRuleLine(const char* line, keysetRow& row);

// The comment of a key set header holds at most this many bytes.
constexpr size_t KEYSET_CMT_MAX = 398;
