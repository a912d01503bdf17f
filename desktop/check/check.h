// swivel-check: what the engine will make of definition files, line by line.
// The files are read by the engine's own loader on an emulated desktop; the
// findings are in UTF-8, for the person who wrote the files.
#pragma once
#include <cstddef>
#include <iosfwd>
#include <string>
#include <vector>

#include "platform/driver.h"

namespace check {

enum class Severity { error, warning };

struct Finding {
    size_t file = 0;      // index into the files given
    int line = 0;         // 0: the file as a whole
    Severity severity = Severity::warning;
    std::string code;     // stable, for scripts: "bad-token", "shadowed", ...
    std::string message;  // UTF-8
    std::string keyset;   // the key set's name, when the line is in one
    bool inKeyset = false;
};

// One rule as the engine reads it (--explain).
struct RuleView {
    size_t file = 0;
    int line = 0;
    std::string keyset;
    std::string source;             // canonical notation, UTF-8
    std::string destination;
    std::vector<std::string> posts; // the messages the program receives, in words
};

struct Options {
    emu::Layout layout = emu::Layout::jp106;
    bool json = false;
    bool explain = false;
    std::vector<std::string> files;   // host paths, as given
};

struct Result {
    std::vector<Finding> findings;   // by file, then line
    std::vector<RuleView> rules;     // with explain only
};

// Checks the files on the desktop that is running (its layout is the one
// the findings speak of).
Result checkFiles(const Options& options);

// 0 clean, 1 warnings only, 2 any error.
int exitStatus(const Result& result);

void printText(const Options& options, const Result& result, std::ostream& out);
void printJson(const Options& options, const Result& result, std::ostream& out);

// The whole program: arguments, a desktop of its own, the report. Answers the
// exit status.
int runCheck(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace check
