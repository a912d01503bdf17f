// Help and the file dialogs' record.
#include "help.h"

#include <cstdio>
#include <cstring>

#include "editor.h"
#include "swivel_txt/texts.h"

#if SWIVEL_HAVE_COMMDLG
OPENFILENAME cmnDlg;
namespace {
char cmnDlgDir[256];
char cmnDlgFile[256];
char cmnDlgTitle[256];
char cmnDlgFilter[64];
}  // namespace

void closeHelp(HWND frame) { WinHelp(frame, helpFil, HELP_QUIT, 0); }
void openHelp(HWND frame) { WinHelp(frame, helpFil, HELP_INDEX, 0); }

void prepareFileDialog(HWND frame) {
    std::snprintf(cmnDlgDir, sizeof cmnDlgDir, "%s", exeDir.strPtr);
    std::snprintf(cmnDlgFilter, sizeof cmnDlgFilter, "%s", swivel_txt::TXT_FILTER);
    // The text's last character separates the filter's strings.
    const size_t n = std::strlen(cmnDlgFilter);
    const char bar = n ? cmnDlgFilter[n - 1] : '|';
    for (size_t i = 0; i < n; ++i)
        if (cmnDlgFilter[i] == bar) cmnDlgFilter[i] = '\0';
    std::memset(&cmnDlg, 0, sizeof cmnDlg);
    cmnDlgFile[0] = '\0';
    cmnDlg.lStructSize = OPENFILENAME_SIZE;
    cmnDlg.hwndOwner = frame;
    cmnDlg.lpstrFilter = cmnDlgFilter;
    cmnDlg.lpstrFile = cmnDlgFile;
    cmnDlg.nMaxFile = sizeof cmnDlgFile;
    cmnDlg.lpstrFileTitle = cmnDlgTitle;
    cmnDlg.nMaxFileTitle = sizeof cmnDlgTitle;
    cmnDlg.lpstrInitialDir = cmnDlgDir;
    cmnDlg.Flags = OFN_OVERWRITEPROMPT;
}
#else
// The platform of this build has no help program and no file dialogs yet.
void closeHelp(HWND) {}
void openHelp(HWND) {}
void prepareFileDialog(HWND) {}
#endif
