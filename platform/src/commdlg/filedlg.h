// The file dialogs' record of one open dialog, and what their files share.
#pragma once
#include <string>
#include <vector>

#include "ofnpath.h"
#include "user/msgbox.h"

namespace emu::commdlg {

// Posted to the dialog when the driver handed it a queued answer.
constexpr UINT kTakeAnswer = WM_USER + 0x100;

struct FileDlg {
    OPENFILENAME* ofn = nullptr;
    bool save = false;
    std::string title;              // code page 932
    std::vector<FileType> types;    // the filter's entries
    std::string dir;                // the folder shown, a full path
    std::string pattern;            // the patterns the file list shows
    bool typedPattern = false;      // the pattern is the user's own
    std::string initialName;        // the name field's first text
    HWND hwnd = 0;
    HWND owner = 0;
    bool ended = false;
    int answer = IDCANCEL;
    DWORD error = 0;
    user::OpenBox open;             // its place among the boxes the driver answers
    bool pendingSet = false;        // a queued answer is on its way to the dialog
    user::QueuedAnswer pending;
};

// The folder exists on the desktop's drives.
bool folderExists(const std::string& dir);
// What a full path names: 0 nothing, 1 a file, 2 a folder; *readOnly for a file.
int lookUp(const std::string& path, bool* readOnly);

// The dialog for the record, run until it ends; the answer of GetOpenFileName
// or GetSaveFileName.
BOOL runFileDialog(FileDlg* fd);
// The user's OK on the name field's text (typed, or a queued file): a pattern
// or a folder moves the dialog, a file is checked by the flags and ends it.
void confirm(FileDlg* fd, const std::string& text);
// The dialog's end with the cancel button.
void cancel(FileDlg* fd);

// The window's side (filedlgwin.cpp): the lists and the folder shown anew
// for fd->dir and fd->pattern, and the name field's text, selected whole.
void showFolder(FileDlg* fd);
void setNameField(FileDlg* fd, const std::string& text);

// The folder each program's file dialogs open in when the record names none:
// the last one chosen without OFN_NOCHANGEDIR, else the program's own.
std::string currentFolder(HTASK task);
void setCurrentFolder(HTASK task, const std::string& dir);

}  // namespace emu::commdlg
