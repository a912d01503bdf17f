// The engine host: the program at C:\SWIVEL\SWIVHOST.EXE, beside the editor,
// that starts the engine with its window, receives the monitor's lines, owns
// the engine's message boxes and makes the engine calls asked of it, from its
// own task, as the editor does. Scripts that drive the engine alone use it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/win.h"

namespace host {

constexpr const char kModulePath[] = "C:\\SWIVEL\\SWIVHOST.EXE";

// lParam: a Request, carried out while the host's window procedure runs.
constexpr UINT WM_HOST_REQUEST = WM_USER + 1;

struct DirRecord {
    std::string file, exe, program, keyset;   // code page 932
    int rules = 0;
    int status = 0;
};

struct Request {
    enum Kind { Reload, Clear, Add, List, Dir, Activate, Monitor } kind = Reload;
    std::string path;   // Add (code page 932)
    int number = 0;     // Activate: the record; Monitor: the flag
    int16_t flag = 1;   // Activate
    // Results.
    bool done = false;
    bool ok = true;                 // false: Activate named no record
    uint16_t count = 0;             // Dir, Activate: records in the directory
    std::vector<std::string> list;  // List
    std::vector<DirRecord> dir;     // Dir
};

// Carries out a request at once, outside the host: for looking at the engine
// (List, Dir) while another program runs it.
void answer(Request& r);

int WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR cmdLine, int nCmdShow);

// The host's window while it runs, else 0.
HWND window();
// Every monitor line received since the desktop booted (code page 932).
const std::vector<std::string>& monitorLines();
// The virtual time each of those lines was complete.
const std::vector<uint32_t>& monitorTimes();

}  // namespace host
