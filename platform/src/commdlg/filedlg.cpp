// GetOpenFileName and GetSaveFileName: the record checked, the folder and
// pattern the dialog starts with, the user's OK checked by the flags, the
// result written back; CommDlgExtendedError.
#include "filedlg.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>

#include "platform_cdlg_txt/texts.h"
#include "user/desktop.h"
#include "user/tasks.h"

namespace emu::commdlg {
namespace {

// Per program, for the desktop booted last.
struct PerTask {
    // Boot time of the desktop both maps belong to; perTask() empties them when it no longer
    // matches.
    std::chrono::steady_clock::time_point boot;
    // Where each program's next dialog starts; a program without an entry gets the fallback of
    // currentFolder().
    std::map<HTASK, std::string> folders;
    // Code of each program's last dialog call, 0 when it recorded no error.
    std::map<HTASK, DWORD> errors;
};

PerTask& perTask() {
    static auto* p = new PerTask;   // never destroyed: in use until the very end
    // Task handles mean nothing across desktops, so a new boot drops everything. References taken
    // into the maps earlier are dead after this assignment.
    if (p->boot != user::desk().bootTime) *p = PerTask{user::desk().bootTime, {}, {}};
    return *p;
}

// A box of the dialog's own about name; its answer.
int ask(FileDlg* fd, const char* format, const std::string& name, UINT style) {
    // The format's own %s leaves two bytes spare, so the text fits as long as name is inserted
    // only once.
    std::vector<char> text(std::strlen(format) + name.size() + 1);
    std::snprintf(text.data(), text.size(), format, name.c_str());
    return MessageBox(fd->hwnd, text.data(), fd->title.c_str(), style);
}

// After a box: the user corrects the name.
void again(FileDlg* fd) { SetFocus(GetDlgItem(fd->hwnd, FD_NAME)); SendDlgItemMessage(fd->hwnd, FD_NAME, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF)); }

bool sameText(const std::string& a, const char* b) { return lstrcmpi(a.c_str(), b) == 0; }

void finish(FileDlg* fd, const std::string& path) {
    OPENFILENAME* ofn = fd->ofn;
    // When storing fails, the flags, filter index and current folder stay as they were, but the
    // dialog still closes with IDOK; the code travels in fd->error to openDialog.
    fd->error = storeResult(ofn, path);
    if (!fd->error) {
        if (!(ofn->Flags & OFN_HIDEREADONLY)) {
            if (IsDlgButtonChecked(fd->hwnd, FD_READONLY)) ofn->Flags |= OFN_READONLY;
            else ofn->Flags &= ~OFN_READONLY;
        }
        ofn->Flags &= ~OFN_EXTENSIONDIFFERENT;
        if (ofn->lpstrDefExt && *ofn->lpstrDefExt) {
            std::string ext = path.substr(extensionStart(path));
            // The default extension may be given as ".TXT" or "TXT"; the dot is skipped before
            // comparing, and case does not count.
            const char* want = ofn->lpstrDefExt[0] == '.' ? ofn->lpstrDefExt + 1 : ofn->lpstrDefExt;
            if (!sameText(ext, want)) ofn->Flags |= OFN_EXTENSIONDIFFERENT;
        }
        LRESULT sel = SendDlgItemMessage(fd->hwnd, FD_TYPES, CB_GETCURSEL, 0, 0);
        // The list counts from 0 and the record from 1, so the first type gives 1. 0 stands for
        // the custom filter, which startAt reads back the same way.
        ofn->nFilterIndex = fd->typedPattern && ofn->lpstrCustomFilter ? 0 : static_cast<DWORD>(sel + 1);
        // The user's own pattern is kept in the custom filter, after its description.
        if (fd->typedPattern && ofn->lpstrCustomFilter) {
            size_t desc = std::strlen(ofn->lpstrCustomFilter);
            // Room for the description, its NUL, the pattern and two closing NULs. With "Mine" and
            // "*.c" that is 4 + 1 + 3 + 2 = 10 bytes: the pattern at 5, its NUL at 8, the last NUL
            // at 9. In a smaller buffer the old pattern stays.
            if (desc + 1 + fd->pattern.size() + 2 <= ofn->nMaxCustFilter) {
                std::memcpy(ofn->lpstrCustomFilter + desc + 1, fd->pattern.c_str(), fd->pattern.size() + 1);
                ofn->lpstrCustomFilter[desc + 2 + fd->pattern.size()] = 0;
            }
        }
        if (!(ofn->Flags & OFN_NOCHANGEDIR)) setCurrentFolder(GetCurrentTask(), folderOf(path));
    }
    fd->answer = IDOK;
    user::recordFileDialog(FileDialogRecord{fd->owner, fd->save, fd->title, path, IDOK});
    fd->ended = true;
    fd->open.answered = true;
    EndDialog(fd->hwnd, IDOK);
}

}  // namespace

bool folderExists(const std::string& dir) {
    // Only opening the search counts; no entry is read, so the folder need not hold a file.
    DOSFIND* f = dfindopen(inFolder(dir, "*.*").c_str());
    if (!f) return false;
    dfindclose(f);
    return true;
}

// Answers 0 for nothing there, 1 for a file, 2 for a folder. *readOnly is written only when an
// entry is found, so the caller sets it beforehand.
int lookUp(const std::string& path, bool* readOnly) {
    if (nameStart(path) == path.size()) return folderExists(path) ? 2 : 0;
    DOSFIND* f = dfindopen(path.c_str());
    if (!f) return 0;
    DOSFINDENTRY e;
    int kind = 0;
    if (dfindnext(f, &e)) {
        kind = (e.attrib & DA_SUBDIR) ? 2 : 1;
        if (readOnly) *readOnly = e.attrib & DA_RDONLY;
    }
    dfindclose(f);
    return kind;
}

std::string currentFolder(HTASK task) {
    auto& m = perTask().folders;
    auto it = m.find(task);
    if (it != m.end()) return it->second;
    char module[260];
    // The fallback is the folder of the program's own module. It is not stored, so it is worked
    // out again until setCurrentFolder is called.
    if (GetModuleFileName(task, module, sizeof module) > 0) return folderOf(module);
    return "C:\\";
}

void setCurrentFolder(HTASK task, const std::string& dir) { perTask().folders[task] = dir; }

// Each rejected name returns with the dialog still open, and so do patterns and folders, which
// only change what is listed. Only a name that passes all the checks reaches finish().
void confirm(FileDlg* fd, const std::string& text) {
    std::string typed = trimmed(text);
    if (typed.empty()) return;
    DWORD flags = fd->ofn->Flags;
    std::string full;
    if (hasWildcards(typed)) {
        // A pattern: the file list shows it, in its folder when it names one.
        if (!fullPath(fd->dir, typed, true, &full)) {
            ask(fd, platform_cdlg_txt::TXT_BAD_NAME, typed, MB_OK | MB_ICONEXCLAMATION);
            return again(fd);
        }
        std::string folder = folderOf(full);
        if (!folderExists(folder)) {
            ask(fd, platform_cdlg_txt::TXT_PATH_NOT_FOUND, typed, MB_OK | MB_ICONEXCLAMATION);
            return again(fd);
        }
        fd->dir = folder;
        // "SUB\*.c" moves the list to SUB and leaves "*.c" as the pattern; typedPattern makes
        // finish() save it in the custom filter.
        fd->pattern = typed.substr(nameStart(typed));
        fd->typedPattern = true;
        showFolder(fd);
        return setNameField(fd, fd->pattern);
    }
    if (!fullPath(fd->dir, typed, false, &full)) {
        ask(fd, platform_cdlg_txt::TXT_BAD_NAME, typed, MB_OK | MB_ICONEXCLAMATION);
        return again(fd);
    }
    // Tested before the default extension is added, otherwise a folder typed as DATA would be
    // looked for under a file's name.
    if (lookUp(full, nullptr) == 2) {
        fd->dir = full;
        showFolder(fd);
        return setNameField(fd, fd->pattern);
    }
    // Such a name can only mean a folder, and the lookup above has just failed to find one.
    if (typed.back() == '\\' || typed.back() == ':') {
        ask(fd, platform_cdlg_txt::TXT_PATH_NOT_FOUND, typed, MB_OK | MB_ICONEXCLAMATION);
        return again(fd);
    }
    // From here on the checks and questions concern the name that will be returned, extension
    // included.
    full = withDefaultExtension(full, fd->ofn->lpstrDefExt);
    bool pathThere = folderExists(folderOf(full));
    // Without either flag a name in a missing folder is accepted and simply counts as not
    // existing.
    if (!pathThere && (flags & (OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST))) {
        ask(fd, platform_cdlg_txt::TXT_PATH_NOT_FOUND, full, MB_OK | MB_ICONEXCLAMATION);
        return again(fd);
    }
    bool readOnly = false;
    bool exists = pathThere && lookUp(full, &readOnly) == 1;
    if (!exists && (flags & OFN_FILEMUSTEXIST)) {
        ask(fd, platform_cdlg_txt::TXT_NOT_FOUND, full, MB_OK | MB_ICONEXCLAMATION);
        return again(fd);
    }
    // Reached for a missing file only when OFN_FILEMUSTEXIST is not set, since that flag has
    // already refused it.
    if (!exists && (flags & OFN_CREATEPROMPT) &&
        ask(fd, platform_cdlg_txt::TXT_CREATE, full, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return again(fd);
    if (exists && readOnly && (flags & OFN_NOREADONLYRETURN)) {
        ask(fd, platform_cdlg_txt::TXT_READONLY_FILE, full, MB_OK | MB_ICONEXCLAMATION);
        return again(fd);
    }
    // Only the save dialog asks this; opening an existing file needs no consent.
    if (exists && fd->save && (flags & OFN_OVERWRITEPROMPT) &&
        ask(fd, platform_cdlg_txt::TXT_OVERWRITE, full, MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
        return again(fd);
    finish(fd, full);
}

// Leaves the caller's record untouched; only the answer and the log of dialogs tell of the cancel.
void cancel(FileDlg* fd) {
    fd->answer = IDCANCEL;
    user::recordFileDialog(FileDialogRecord{fd->owner, fd->save, fd->title, "", IDCANCEL});
    fd->ended = true;
    fd->open.answered = true;
    EndDialog(fd->hwnd, IDCANCEL);
}

namespace {

// The folder and the name field the dialog starts with.
void startAt(FileDlg* fd) {
    OPENFILENAME* ofn = fd->ofn;
    HTASK task = GetCurrentTask();
    std::string here = currentFolder(task);
    std::string name = ofn->lpstrFile ? trimmed(ofn->lpstrFile) : "";
    fd->dir = here;
    std::string full;
    // A relative initial folder counts from the program's current one; one that does not exist is
    // ignored.
    if (ofn->lpstrInitialDir && *ofn->lpstrInitialDir && fullPath(here, ofn->lpstrInitialDir, false, &full) &&
        folderExists(full))
        fd->dir = full;
    // A name given with its folder starts there.
    if (!name.empty() && nameStart(name) > 0 && fullPath(fd->dir, name, true, &full) &&
        folderExists(folderOf(full))) {
        // The name loses its folder only when that folder exists; otherwise the field shows it as
        // the caller gave it.
        fd->dir = folderOf(full);
        name = name.substr(nameStart(name));
    }
    int index = static_cast<int>(ofn->nFilterIndex);
    const char* custom = nullptr;
    if (ofn->lpstrCustomFilter && ofn->nMaxCustFilter > 0) {
        // The custom filter is a description, a NUL and a pattern, so the pattern starts just past
        // the first NUL. The buffer must hold a second string, even an empty one.
        const char* p = ofn->lpstrCustomFilter + std::strlen(ofn->lpstrCustomFilter) + 1;
        if (*p) custom = p;
    }
    if (index == 0 && custom) {
        fd->pattern = custom;
        fd->typedPattern = true;
    } else if (!fd->types.empty()) {
        // 0 without a custom pattern, or a number past the end, falls back to the first type: 7
        // with three types becomes 1.
        if (index < 1 || index > static_cast<int>(fd->types.size())) index = 1;
        fd->pattern = fd->types[static_cast<size_t>(index - 1)].patterns;
    } else {
        fd->pattern = "*.*";
    }
    // A pattern passed as the file name overrides the one chosen by the filter index.
    if (!name.empty() && hasWildcards(name)) {
        fd->pattern = name;
        fd->typedPattern = true;
    }
    fd->initialName = name.empty() || hasWildcards(name) ? fd->pattern : name;
}

BOOL openDialog(OPENFILENAME* ofn, bool save) {
    if (!user::deskUp()) return FALSE;
    HTASK task = GetCurrentTask();
    DWORD& error = perTask().errors[task];
    // Cleared before any check, so an earlier failure is not reported for this call.
    error = 0;
    if (!ofn) {
        error = CDERR_INITIALIZATION;
        return FALSE;
    }
    // Two sizes are accepted: the constant OPENFILENAME_SIZE and the size of the structure as
    // compiled here.
    if (ofn->lStructSize != OPENFILENAME_SIZE && ofn->lStructSize != sizeof(OPENFILENAME)) {
        error = CDERR_STRUCTSIZE;
        return FALSE;
    }
    if ((ofn->Flags & OFN_ENABLEHOOK) && !ofn->lpfnHook) {
        error = CDERR_NOHOOK;
        return FALSE;
    }
    if (!ofn->lpstrFile || ofn->nMaxFile == 0) {
        error = CDERR_INITIALIZATION;
        return FALSE;
    }
    if (user::currentTask()->driver) {
        // The driver has no loop to run a dialog in.
        error = CDERR_DIALOGFAILURE;
        return FALSE;
    }
    // Lives on the stack for the whole run of the dialog and points to the caller's record, which
    // finish() writes to directly.
    FileDlg fd;
    fd.ofn = ofn;
    fd.save = save;
    fd.title = ofn->lpstrTitle && *ofn->lpstrTitle
                   ? ofn->lpstrTitle
                   : (save ? platform_cdlg_txt::TXT_SAVE_TITLE : platform_cdlg_txt::TXT_OPEN_TITLE);
    fd.types = parseFilter(ofn->lpstrFilter);
    // An owner that is no window is treated as none instead of failing the call.
    fd.owner = ofn->hwndOwner && IsWindow(ofn->hwndOwner) ? ofn->hwndOwner : 0;
    startAt(&fd);
    BOOL ok = runFileDialog(&fd);
    // Looked up afresh, because the reference taken above would be dead if perTask() had reset its
    // maps while the dialog ran.
    perTask().errors[task] = fd.error;
    return ok;
}

}  // namespace
}  // namespace emu::commdlg

BOOL GetOpenFileName(OPENFILENAME* ofn) { return emu::commdlg::openDialog(ofn, false); }
BOOL GetSaveFileName(OPENFILENAME* ofn) { return emu::commdlg::openDialog(ofn, true); }

DWORD CommDlgExtendedError() {
    if (!emu::user::deskUp()) return 0;
    auto& m = emu::commdlg::perTask().errors;
    // Looked up without adding an entry; a program that has opened no dialog gets 0. Reading does
    // not clear the code.
    auto it = m.find(GetCurrentTask());
    return it == m.end() ? 0 : it->second;
}
