// A script read whole: each line parsed into its command, heredocs
// gathered into the command they follow.

#include "script_internal.h"

#include <cstdlib>
#include <iterator>

#include "keys.h"

namespace sim {
namespace script {

// Turns a script's text into a list of commands. parseScript cuts the text into lines and
// tokenizes each; parseLine looks the first word up in kCommands and lets that entry's reader fill
// the Command. The entry's When then says whether the lines after it are its text and whether it
// may still come. The table and Op are both made from script_table.h, so the two agree; entries
// are found by search, as Op::Heading shifts the numbering by one.
const CommandEntry kCommands[] = {
#define SIM_COMMAND(op, name, when, usage, help, parse, run) \
    {name, Op::op, When::when, usage, help, &parse},
#include "script_table.h"
#undef SIM_COMMAND
};

// One command line (not a heredoc's body).
bool parseLine(const std::vector<Token>& tok, Command* c, std::string* why,
               const CommandEntry** entry) {
    // tok must hold at least one token; parseScript skips blank lines before it gets here.
    if (tok[0].quoted) {
        *why = "a line begins with a command, not a string";
        return false;
    }
    const CommandEntry* e = findCommand(tok[0].text);
    if (!e) {
        *why = "\"" + tok[0].text + "\" is not a command (see swivel-sim --help)";
        return false;
    }
    *entry = e;
    c->op = e->op;
    LineParser p{tok, why, e->usage};
    return e->parse(p, c);
}

}  // namespace script

using script::parseLine;
using script::sameWord;
using script::trim;

bool parseScript(const std::string& text, std::vector<Command>* commands, ScriptError* error) {
    commands->clear();
    std::vector<std::string> lines;
    size_t start = 0;
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) start = 3;   // a UTF-8 mark
    while (start < text.size()) {
        size_t nl = text.find('\n', start);
        std::string l = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        // Heredoc lines are kept untrimmed, so a CRLF file's carriage return has to go here.
        if (!l.empty() && l.back() == '\r') l.pop_back();
        lines.push_back(l);
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    bool started = false;   // a command other than layout and keytime has come
    for (size_t n = 0; n < lines.size(); ++n) {
        std::string l = trim(lines[n]);
        int lineNo = static_cast<int>(n + 1);
        if (l.empty()) continue;
        Command c;
        c.line = lineNo;
        c.source = l;
        if (l.compare(0, 2, "##") == 0) {
            c.op = Op::Heading;
            c.text = l;
            commands->push_back(c);
            continue;
        }
        if (l[0] == '#') continue;
        std::vector<Token> tok;
        std::string why;
        if (!tokenize(l, &tok, &why)) {
            *error = {lineNo, why};
            return false;
        }
        const CommandEntry* entry = nullptr;
        if (!parseLine(tok, &c, &why, &entry)) {
            *error = {lineNo, why};
            return false;
        }
        if (entry->when == When::kHeredoc) {
            // The reader must have let through only a third token of two characters or more, or
            // substr throws; <<END gives END.
            std::string tag = tok[2].text.substr(2);
            // Body lines keep their spacing and are not read as commands or comments, while the
            // closing line is compared trimmed, so it may be indented.
            size_t m = n + 1;
            while (m < lines.size() && trim(lines[m]) != tag) c.lines.push_back(lines[m++]);
            if (m >= lines.size()) {
                *error = {lineNo, "no line \"" + tag + "\" ends the file's text"};
                return false;
            }
            n = m;
        }
        if (entry->when == When::kBeforeStart && started) {
            *error = {lineNo, std::string(entry->name) + " must come before anything starts"};
            return false;
        }
        // kNoBoot commands leave the way open for later kBeforeStart ones; kAnytime and kHeredoc
        // close it.
        if (entry->when != When::kBeforeStart && entry->when != When::kNoBoot) started = true;
        commands->push_back(c);
    }
    return true;
}

const CommandEntry* commandsBegin() { return std::begin(script::kCommands); }
const CommandEntry* commandsEnd() { return std::end(script::kCommands); }

const CommandEntry& commandEntry(Op op) {
    for (const CommandEntry& e : script::kCommands)
        if (e.op == op) return e;
    return script::kCommands[0];   // Op::Heading has none; no caller asks for it
}

const CommandEntry* findCommand(const std::string& name) {
    for (const CommandEntry& e : script::kCommands)
        if (sameWord(name, e.name)) return &e;
    return nullptr;
}

}  // namespace sim
