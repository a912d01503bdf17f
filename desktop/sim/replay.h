// A recorded session replayed against an edited key set: the edited copy of a
// drive file put in the script's place, and what each program took in over
// two runs told apart, as a person reads a change: the first message that
// differs, the texts, and unified diffs.
#pragma once
#include <cstdio>
#include <string>
#include <vector>

#include "script.h"

namespace sim {

// What a program took in over a run: its text at the end, each message it
// received as the transcript writes it, and the messages in words (as show
// received ... keys prints them). UTF-8.
struct ProgramResult {
    std::string program;
    std::string text;
    std::vector<std::string> messages;
    std::vector<std::string> keys;
};

// DOSPATH=HOSTFILE: a file of the drive and the host file to put there
// instead; its lines UTF-8 (the host file read as UTF-8 when it is, else as
// code page 932, as definition files are).
struct Replacement {
    std::string dosPath;
    std::string hostFile;
    std::vector<std::string> lines;
};
// False with the reason: no "=", a path not on drive C, a file unreadable or
// no text.
bool readReplacement(const std::string& arg, Replacement* r, std::string* why);
// Every file command for the path gets the copy's lines; with none, the copy
// is written before anything starts.
void applyReplacement(std::vector<Command>* commands, const Replacement& r);

// The lines of a unified diff of a and b (three lines of context); none when
// they are the same.
std::vector<std::string> unifiedDiff(const std::vector<std::string>& a, const std::vector<std::string>& b,
                                     const std::string& nameA, const std::string& nameB);

// Prints, per program, whether it took in the same over both runs, and where
// not how; true when anything differs.
bool printComparison(std::FILE* out, const std::vector<ProgramResult>& recorded,
                     const std::vector<ProgramResult>& edited, const std::string& edit);

}  // namespace sim
