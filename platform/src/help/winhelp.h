// What WinHelp and the help viewer program share: the requests on their way
// to the viewer and where the viewer is.
#pragma once
#include <chrono>
#include <deque>
#include <string>

#include "platform/win.h"

namespace emu::help {

// Posted to the viewer's window when a request waits for it.
constexpr UINT kHelpRequest = WM_USER + 0x200;
// The viewer's window classes.
inline constexpr const char* kViewerClass = "WinHelpViewer";
inline constexpr const char* kTextClass = "WinHelpText";

struct HelpRequest {
    HTASK caller = 0;
    UINT command = 0;
    std::string file;        // as the caller gave it
    std::string callerDir;   // the folder of the caller's module
};

struct HelpState {
    std::chrono::steady_clock::time_point boot;   // the desktop the state belongs to
    std::deque<HelpRequest> requests;
    HINSTANCE task = 0;   // the viewer's instance once started
    HWND viewer = 0;      // its main window while it lives
};

// For the desktop booted last.
HelpState& helpState();

// The file a request names, looked for as given (a name without a folder is
// taken from the root), in the Windows folder, then in the caller's folder;
// empty when none exists.
std::string findHelpFile(const HelpRequest& r);

}  // namespace emu::help
