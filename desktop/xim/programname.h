// The DOS file name a real program has on the emulated desktop: its
// executable's base name in upper case with .EXE after it, whole however long
// (/usr/bin/xterm is XTERM.EXE, firefox-esr FIREFOX-ESR.EXE), so that a key
// set's program line selects it.
#pragma once
#include <string>

namespace xim {

// The name of a client whose program cannot be told (no _NET_WM_PID on its
// windows, a process of another machine, an executable that cannot be read).
constexpr const char kUnknownProgram[] = "XCLIENT.EXE";

// From an executable's path (UTF-8); kUnknownProgram for a name no key set
// could name (empty, or text code page 932 cannot write).
std::string dosNameOfExecutable(const std::string& path);
// The executable of a running process, through /proc/PID/exe; empty when not
// known.
std::string executableOfProcess(unsigned pid);

}  // namespace xim
