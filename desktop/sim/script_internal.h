#pragma once
// The script reader's own parts, shared by its files: the words a command
// line is made of and the parsers of the commands with options of their own.

#include <cstdint>
#include <string>
#include <vector>

#include "script.h"

namespace sim::script {

bool isBlank(char c);
// The line without the blanks around it.
std::string trim(const std::string& s);
std::string upper(std::string s);
bool sameWord(const std::string& a, const char* b);
// A whole decimal number within [lo, hi].
bool readNumber(const std::string& s, long lo, long hi, long* value);
// Seconds with up to three decimals, as milliseconds.
bool readSeconds(const std::string& s, long* ms);
// PROGRAM or PROGRAM:N.
bool readTarget(const std::string& s, bool childAllowed, bool childNeeded, Target* t,
                std::string* why);
// screen, PROGRAM, PROGRAM:N or PROGRAM#ID: where pointer coordinates count from.
bool readWindowTarget(const std::string& s, Target* t, std::string* why);
// A pixel coordinate, negative ones included (a point left of a client area).
bool readCoord(const std::string& s, int16_t* v);

struct LineParser {
    const std::vector<Token>& tok;
    std::string* why;
    const char* usage;   // the command's, from its entry

    const std::string& text(size_t i) const { return tok[i].text; }
    bool isWord(size_t i, const char* w) const { return !tok[i].quoted && sameWord(tok[i].text, w); }

    size_t count() const { return tok.size(); }
    bool fail(const std::string& reason) {
        *why = reason;
        return false;
    }
    // Exactly n tokens (the command word included).
    // "usage: ..." with the command's usage.
    bool bad() { return fail(std::string("usage: ") + usage); }
    bool want(size_t n) { return want(n, usage); }
    bool wantRange(size_t lo, size_t hi) { return wantRange(lo, hi, usage); }
    bool want(size_t n, const char* usage) {
        if (tok.size() != n) return fail(std::string("usage: ") + usage);
        return true;
    }
    bool wantRange(size_t lo, size_t hi, const char* usage) {
        if (tok.size() < lo || tok.size() > hi) return fail(std::string("usage: ") + usage);
        return true;
    }
    bool word(size_t i, const char* what) {
        if (tok[i].quoted) return fail(std::string(what) + " is written without quotes");
        return true;
    }
    bool quoted(size_t i, const char* what) {
        if (!tok[i].quoted) return fail(std::string(what) + " must be in double quotes");
        return true;
    }
};

// A standard control for start: its class, its style (a number, 0x for
// hex) and the rest of the line its text.
bool readControlSpec(const std::string& s, std::string* why);

bool parseKeys(LineParser& p, Command* c, size_t from, size_t to, bool chords);
// The program a command names in token i: PROGRAM, or PROGRAM:N where allowed.
bool parseTarget(LineParser& p, size_t i, bool childAllowed, bool childNeeded, Command* c);

// The readers of the command table's lines.
#define SIM_COMMAND(op, name, when, usage, help, parse, run) bool parse(LineParser& p, Command* c);
#include "script_table.h"
#undef SIM_COMMAND

// One command line (not a heredoc's body); entry is the command's.
bool parseLine(const std::vector<Token>& tok, Command* c, std::string* why,
               const CommandEntry** entry);

}  // namespace sim::script
