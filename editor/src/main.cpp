// The editor's entry point: one instance only, the program's directory, the
// application run, the engine stopped when the message loop has ended.
#include <cstdio>
#include <cstring>

#include "basewnd.h"
#include "editor.h"
#include "editor/swivel.h"
#include "locallib/lfile.h"
#include "settings.h"
#include "swivel_txt/texts.h"
#include "swivellb.h"

CsmallMemory256 exeDir;
int16_t ckDoubleRunFlg = 0;
char helpFil[100] = "";

namespace {

BOOL CKDOUBLERUNENUMWINDOWSPROC(HWND hwnd, LPARAM) {
    char name[201];
    GetClassName(hwnd, name, 200);
    if (std::strcmp(name, swivel_txt::TXT_FRAME_CLASS) != 0) return 1;
    ckDoubleRunFlg = 1;
    OpenIcon(hwnd);
    SetFocus(hwnd);
    return 0;
}

}  // namespace

int swivelWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR cmdLine, int nCmdShow) {
    ckDoubleRunFlg = 0;
    EnumWindows(CKDOUBLERUNENUMWINDOWSPROC, 0);
    if (ckDoubleRunFlg) return 1;

    char module[101];
    GetModuleFileName(hInstance, module, 100);
    cutBtmOfFil(exeDir, module);
    errWnd = 0;
    helpFil[0] = '\0';

    auto* app = new CmainApp(swivel_txt::TXT_APP_NAME, hInstance, hPrevInstance, cmdLine, nCmdShow);
    const int status = app->Run();
    endSwivelKeyHook();
    delete app;
    errWnd = 0;
    // The settings of the close, the engine's with them, reach the disk
    // here; a failure is said, though no window is left to own the box.
    if (!settings::flush()) {
        char msg[200];
        std::snprintf(msg, sizeof msg, swivel_txt::TXT_CANNOT_WRITE_SETTINGS, swivel_txt::TXT_INI_FILE);
        errMsg(msg);
    }
    return status;
}
