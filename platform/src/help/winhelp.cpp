// WinHelp: hands the request to the help viewer, starting it when it is not
// running, and answers at once; the viewer takes it on its own task.
#include "winhelp.h"

#include <vector>

#include "user/desktop.h"
#include "user/systemprogram.h"

namespace emu::help {

int viewerMain(HINSTANCE hi, HINSTANCE prev, LPSTR cmdLine, int show);   // helpview.cpp

HelpState& helpState() {
    static auto* s = new HelpState;   // never destroyed: in use until the very end
    if (s->boot != user::desk().bootTime) {
        *s = HelpState{};
        s->boot = user::desk().bootTime;
    }
    return *s;
}

std::string findHelpFile(const HelpRequest& r) {
    if (r.file.empty()) return "";
    std::vector<std::string> tries{r.file};
    bool bare = r.file.find_first_of("\\/:") == std::string::npos;
    if (bare) {
        char windows[260];
        UINT n = GetWindowsDirectory(windows, sizeof windows);
        if (n > 0 && n < sizeof windows) tries.push_back(std::string(windows) + "\\" + r.file);
        if (!r.callerDir.empty()) tries.push_back(r.callerDir + "\\" + r.file);
    }
    for (const std::string& t : tries)
        if (dexists(t.c_str())) {
            DOSFIND* f = dfindopen(t.c_str());   // a folder of that name is no help file
            DOSFINDENTRY e{};
            bool file = f && dfindnext(f, &e) && !(e.attrib & DA_SUBDIR);
            if (f) dfindclose(f);
            if (file) return t;
        }
    return "";
}

namespace {

const bool kRegistered = [] {
    user::addSystemProgram(HELP_VIEWER_MODULE, viewerMain);
    return true;
}();

}  // namespace
}  // namespace emu::help

using namespace emu::help;

BOOL WinHelp(HWND hwnd, LPCSTR file, UINT command, DWORD) {
    if (!emu::user::deskUp() || !IsWindow(hwnd)) return FALSE;
    if (command != HELP_CONTEXT && command != HELP_QUIT && command != HELP_INDEX) return FALSE;
    HelpState& s = helpState();
    bool running = s.task && emu::programRunning(s.task);
    // Nothing to close when no viewer runs.
    if (command == HELP_QUIT && !running) return TRUE;
    if (command != HELP_QUIT && (!file || !*file)) return FALSE;
    HelpRequest r;
    r.caller = GetWindowTask(hwnd);
    r.command = command;
    r.file = file ? file : "";
    char module[260];
    int n = GetModuleFileName(r.caller, module, sizeof module);
    if (n > 0) {
        size_t cut = 0;
        for (int i = 0; i < n; ++i) {
            if (IsDBCSLeadByte(static_cast<BYTE>(module[i])) && i + 1 < n) ++i;
            else if (module[i] == '\\') cut = static_cast<size_t>(i);
        }
        r.callerDir.assign(module, cut);
    }
    s.requests.push_back(r);
    if (running) {
        if (s.viewer) PostMessage(s.viewer, kHelpRequest, 0, 0);
        return TRUE;
    }
    s.viewer = 0;
    s.task = emu::startProgram(HELP_VIEWER_MODULE);
    if (!s.task) {
        s.requests.pop_back();
        return FALSE;
    }
    return TRUE;
}
