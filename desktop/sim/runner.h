// Runs a parsed script on an emulated desktop and writes the transcript.
#pragma once
#include <cstdio>
#include <string>
#include <vector>

#include "replay.h"
#include "script.h"

namespace sim {

enum ExitStatus { kDone = 0, kExpectFailed = 1, kScriptWrong = 2, kRootUnusable = 3 };

struct RunOptions {
    std::string root;          // host folder of the desktop (drive C is root/C)
    std::string scriptName;    // for messages: "demo.sws:12: ..."
    FILE* out = stdout;        // the transcript
    FILE* err = stderr;        // what went wrong
    std::string timeline;      // a picture of the whole run, drawn at its end
    bool expects = true;       // false: expect lines are passed over
    // Filled at the end of the run with every MEMO started, in start order.
    std::vector<ProgramResult>* results = nullptr;
    // A profile file (DOS path) whose writes to the disk are counted: at
    // the end the count and the most any one command (or the end) made go
    // to err.
    std::string countWrites;
};

// Boots the desktop when the script first needs it, runs every command, and
// ends the desktop (the engine host first, so that it saves its settings).
int runScript(const std::vector<Command>& commands, const RunOptions& options);

}  // namespace sim
