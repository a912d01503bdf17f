// A simulator script: one command a line, read whole before anything runs, so
// that a wrong line stops the run before the desktop changes.
#pragma once
#include <string>
#include <vector>

#include "keys.h"
#include "platform/win.h"

namespace sim {

// A command's kind: one for each entry of the command table.
enum class Op {
    Heading,   // "## text": printed as it is
#define SIM_COMMAND(op, ...) op,
#include "script_table.h"
#undef SIM_COMMAND
};

// A program by the file name of its module, or its N-th child window.
struct Target {
    std::string program;   // upper case, as the desktop compares it
    int child = 0;         // 0: the program's own window
    bool screen = false;   // "screen": screen coordinates, no program
    long id = -1;          // PROGRAM#ID: its first window with that control id
};

struct Command {
    int line = 0;
    Op op = Op::Heading;
    std::string source;                 // the line as written, for the transcript
    std::string word;                   // the kind: "start", "received", "jp106", ...
    std::string path;                   // a DOS path, or the profile file
    std::string section, key;           // profile
    std::string text;                   // a quoted string (UTF-8)
    std::string className;              // start: class "NAME"
    bool hasClass = false;
    std::vector<std::string> children;  // start: child "CLASS"...
    std::vector<std::string> controls;  // start: control "CLASS STYLE TEXT"...
    int peek = -1;                      // start: peek N (-1 without)
    std::string menu;                   // start: menu "NAME" (MEMO's menu resource)
    long number = 0;                    // MS, N, FLAG, the answer's id, ms to wait, W
    long height = 0;                    // screen W H
    long flag = 1;                      // engine activate N FLAG
    Target target;
    std::vector<std::string> lines;     // file: the lines between; menu: the items' texts
    std::vector<Chord> chords;          // press, down, up, repeat
    bool keys = false;                  // show received: in words; menu: by the keys
    bool times = false;                 // show received ... keys: with times
    std::vector<std::string> programs;  // timeline: the programs' lanes (all when empty)
    bool hasTarget = false;             // snapshot: a window's rectangle rather than the screen
    POINT from{0, 0}, to{0, 0};         // click, mouse: from; drag: from and to
    bool right = false;                 // the right button
    bool twice = false;                 // click ... double
    bool quick = false;                 // click ... quick: press and release before anything runs
    bool visibleOnly = false;           // show windows PROGRAM visible
};

struct ScriptError {
    int line = 0;
    std::string why;
};

// Splits one line into words and quoted strings. A quoted token keeps its
// unescaped text; false with the reason for an unclosed string or a bad escape.
struct Token {
    std::string text;
    bool quoted = false;
};
bool tokenize(const std::string& line, std::vector<Token>* tokens, std::string* why);

namespace script {
struct LineParser;
}

// When a command may come and what it needs.
enum class When {
    kAnytime,
    kBeforeStart,   // before anything starts; starts nothing (layout, screen)
    kNoBoot,        // runs without booting the desktop; starts nothing
    kHeredoc,       // its text follows on the lines after it, up to its tag
};

// An entry of the command table.
struct CommandEntry {
    const char* name;
    Op op;
    When when;
    const char* usage;   // the arguments, as a wrong line is told them
    const char* help;    // "FORM\tWHAT IT DOES" a line
    bool (*parse)(script::LineParser&, Command*);
};

// Every command, in the order the help lists them.
const CommandEntry* commandsBegin();
const CommandEntry* commandsEnd();
// The entry of a kind (never of Op::Heading); of a name, or null.
const CommandEntry& commandEntry(Op op);
const CommandEntry* findCommand(const std::string& name);

// The commands as --help lists them, and as the manual page's COMMANDS
// section (roff).
std::string commandsHelp();
std::string commandsManual();

// Reads a whole script; false with the first wrong line.
bool parseScript(const std::string& text, std::vector<Command>* commands, ScriptError* error);

// The file-name part of a module path, upper-cased: the program's name.
std::string programName(const std::string& dosPath);

// The script's own string syntax, for printing: "a \"b\" \\ c\n".
std::string quote(const std::string& text);

}  // namespace sim
