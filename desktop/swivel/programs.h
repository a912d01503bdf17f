// The programs of the interactive desktop and their life: the editor
// C:\SWIVEL\SWIVEL.EXE and MEMO started on a booted desktop, and ended as a
// person ends them (WM_CLOSE to their windows), so that they write their
// settings.
#pragma once
#include <string>
#include <vector>

#include "platform/driver.h"

namespace swivel {

constexpr const char kEditorPath[] = "C:\\SWIVEL\\SWIVEL.EXE";
constexpr const char kMemoPath[] = "C:\\APPS\\MEMO.EXE";

struct Programs {
    HINSTANCE swivel = 0;   // the editor; the desktop ends when it ends
    HINSTANCE memo = 0;
    std::vector<HINSTANCE> others;   // MEMO under other module paths
};

// Registers both programs and starts the editor, then MEMO; false with the
// reason.
bool startEditor(Programs* programs, std::string* why);
bool startMemo(Programs* programs, std::string* why);
// MEMO under another module path (the program's name a key set names);
// 0 with the reason.
HINSTANCE startOther(Programs* programs, const std::string& dosPath, std::string* why);
// A module path for startOther: a full path on drive C with a file name
// that names none of the programs already there; false with the reason.
bool otherProgramPath(const std::string& dosPath, const std::vector<std::string>& taken, std::string* why);
// Both at once, for a desktop nobody answers at start.
bool startPrograms(Programs* programs, std::string* why);
// The editor waits for an answer to a box or a modal dialog of its own (a
// key set file it could not read as it started).
bool editorAsking(const Programs& programs);
// MEMO's text (code page 932), empty when it is not running.
std::string memoText(const Programs& programs);
// Asks every program to close and runs the desktop (through run, which also
// keeps the window painted) until they have ended or timeoutMs has passed.
template <typename Run>
void closePrograms(const Programs& programs, Run run, uint32_t timeoutMs);
bool editorRunning(const Programs& programs);
bool anyRunning(const Programs& programs);
void postClose(const Programs& programs);
// Asks the editor alone to close: it may ask to save and may stay.
void postEditorClose(const Programs& programs);

template <typename Run>
void closePrograms(const Programs& programs, Run run, uint32_t timeoutMs) {
    postClose(programs);
    const uint32_t start = emu::now();
    while (anyRunning(programs) && emu::now() - start < timeoutMs) run();
}

}  // namespace swivel
