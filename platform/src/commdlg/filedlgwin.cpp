// The file dialog's window: the dialog manager's dialog with the standard
// controls (name field, file and folder lists, type and drive combo boxes,
// OK, Cancel, read only), its procedure, and its place in the driver's queue.
#include <algorithm>
#include <cctype>
#include <cstring>

#include "dialogs/dialog.h"
#include "filedlg.h"
#include "platform_cdlg_txt/texts.h"
#include "user/tasks.h"
#include "user/windowlist.h"

namespace emu::commdlg {
namespace {

// The records of the dialogs now inside runFileDialog: Listed puts them in and takes them out, and
// dialogOf searches them, since the window procedure is given a handle and no record.
std::vector<FileDlg*>& openOnes() {
    static auto* v = new std::vector<FileDlg*>;   // never destroyed: in use until the very end
    return *v;
}

// Null for a window without a record. That includes the time inside createDialogWindow, as build
// sets fd->hwnd only after it returns; fileDlgProc answers FALSE to messages sent before then.
FileDlg* dialogOf(HWND h) {
    for (FileDlg* fd : openOnes())
        if (fd->hwnd == h) return fd;
    return nullptr;
}

// Serves list boxes and combo boxes alike, the caller naming the pair of messages. An index of -1
// (nothing selected) makes the length message answer an error below 0, which comes back as an
// empty text.
std::string itemText(HWND list, UINT lenMsg, UINT textMsg, LRESULT index) {
    LRESULT n = SendMessage(list, lenMsg, static_cast<WPARAM>(index), 0);
    if (n < 0) return "";
    // One byte more than the length, for the NUL the control writes; the resize below cuts it off
    // again.
    std::string s(static_cast<size_t>(n) + 1, '\0');
    SendMessage(list, textMsg, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(s.data()));
    s.resize(std::strlen(s.c_str()));
    return s;
}

std::string nameField(HWND h) {
    char text[260];
    GetDlgItemText(h, FD_NAME, text, sizeof text);
    return text;
}

// A row of the folder list ("[NAME]", "[..]") opened.
void openFolderRow(FileDlg* fd, const std::string& row) {
    if (row.size() < 3 || row.front() != '[' || row.back() != ']') return;
    // The row without its brackets: "[SUB]" in C:\DIR leads to C:\DIR\SUB, and "[..]" there leads
    // to C:\. At the root folderOf gives the root back, so ".." cannot climb past it.
    std::string name = row.substr(1, row.size() - 2);
    fd->dir = name == ".." ? folderOf(fd->dir) : inFolder(fd->dir, name);
    showFolder(fd);
    setNameField(fd, fd->pattern);
}

void pressOk(FileDlg* fd) {
    HWND dirs = GetDlgItem(fd->hwnd, FD_DIRS);
    // With the focus in the folder list, OK opens the selected row instead of reading the name
    // field. Without a selection it falls through to the name field as usual.
    if (GetFocus() == dirs) {
        LRESULT sel = SendMessage(dirs, LB_GETCURSEL, 0, 0);
        if (sel >= 0) return openFolderRow(fd, itemText(dirs, LB_GETTEXTLEN, LB_GETTEXT, sel));
    }
    confirm(fd, nameField(fd->hwnd));
}

void onCommand(FileDlg* fd, WPARAM id, WORD code) {
    HWND h = fd->hwnd;
    switch (id) {
    case IDOK: return pressOk(fd);
    case IDCANCEL: return cancel(fd);
    case FD_FILES: {
        // The list notifies of other things too, such as focus changes. A selection only copies
        // the name into the field; a double click also confirms it.
        if (code != LBN_SELCHANGE && code != LBN_DBLCLK) return;
        HWND files = GetDlgItem(h, FD_FILES);
        LRESULT sel = SendMessage(files, LB_GETCURSEL, 0, 0);
        if (sel < 0) return;
        std::string name = itemText(files, LB_GETTEXTLEN, LB_GETTEXT, sel);
        SetDlgItemText(h, FD_NAME, name.c_str());
        if (code == LBN_DBLCLK) confirm(fd, name);
        return;
    }
    case FD_DIRS:
        if (code == LBN_DBLCLK) {
            HWND dirs = GetDlgItem(h, FD_DIRS);
            LRESULT sel = SendMessage(dirs, LB_GETCURSEL, 0, 0);
            if (sel >= 0) openFolderRow(fd, itemText(dirs, LB_GETTEXTLEN, LB_GETTEXT, sel));
        }
        return;
    case FD_TYPES:
        if (code == CBN_SELCHANGE) {
            LRESULT sel = SendDlgItemMessage(h, FD_TYPES, CB_GETCURSEL, 0, 0);
            // The row number is used as an index into fd->types, which holds because build adds
            // the entries in that order to a combo box without CBS_SORT.
            if (sel < 0 || static_cast<size_t>(sel) >= fd->types.size()) return;
            fd->pattern = fd->types[static_cast<size_t>(sel)].patterns;
            fd->typedPattern = false;
            showFolder(fd);
            setNameField(fd, fd->pattern);
        }
        return;
    case FD_DRIVES:
        if (code == CBN_SELCHANGE) {
            HWND drives = GetDlgItem(h, FD_DRIVES);
            // With no drive selected the text is empty and fails the length test below, so nothing
            // moves.
            std::string row = itemText(drives, CB_GETLBTEXTLEN, CB_GETLBTEXT,
                                       SendMessage(drives, CB_GETCURSEL, 0, 0));
            // "[-c-]": the drive's root, unless the dialog is on that drive already.
            if (row.size() == 5 && row[1] == '-') {
                // The letter is the third character of the row and is put in upper case to compare
                // with the folder's: "[-d-]" while in C:\DIR gives D:\, but "[-c-]" keeps C:\DIR
                // and just lists it again.
                char d = static_cast<char>(std::toupper(static_cast<unsigned char>(row[2])));
                if (fd->dir.empty() || fd->dir[0] != d) fd->dir = std::string(1, d) + ":\\";
                showFolder(fd);
            }
        }
        return;
    default:
        return;
    }
}

BOOL fileDlgProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    FileDlg* fd = dialogOf(h);
    if (!fd) return FALSE;
    OPENFILENAME* ofn = fd->ofn;
    bool hooked = (ofn->Flags & OFN_ENABLEHOOK) && ofn->lpfnHook;
    // The program's hook sees each message first, and a nonzero answer ends the handling here.
    // WM_INITDIALOG is kept back: the hook gets it below, once the controls are filled, so that it
    // can change what they show.
    if (hooked && m != WM_INITDIALOG && ofn->lpfnHook(h, m, w, l)) return TRUE;
    switch (m) {
    case WM_INITDIALOG: {
        showFolder(fd);
        SetDlgItemText(h, FD_NAME, fd->initialName.c_str());
        BOOL focus = TRUE;
        // The hook expects the OPENFILENAME record in lParam, not the value this procedure
        // received. Its answer is passed on: FALSE tells the dialog manager that the hook has set
        // the focus itself.
        if (hooked) focus = static_cast<BOOL>(ofn->lpfnHook(h, m, w, reinterpret_cast<LPARAM>(ofn)));
        return focus;
    }
    case WM_COMMAND:
        // 16-bit packing: the control's id is the whole of wParam, and the notification code is
        // the high word of lParam.
        onCommand(fd, w, HIWORD(l));
        return TRUE;
    case kTakeAnswer: {
        // Lowered before the answer is acted on, so fromQueue may fill fd->pending again while
        // confirm or cancel is still running; hence the work below is done on a copy.
        fd->pendingSet = false;
        user::QueuedAnswer a = fd->pending;
        if (a.file) {
            SetDlgItemText(h, FD_NAME, a.path.c_str());
            // Confirmed from the queued path itself, not read back from the field, so the 260-byte
            // buffer of nameField does not limit it.
            confirm(fd, a.path);
        } else if (a.id == IDCANCEL) {
            cancel(fd);
        } else {
            pressOk(fd);
        }
        return TRUE;
    }
    default:
        return FALSE;
    }
}

// The driver's turn at an idle desktop: the first file, OK or Cancel queued
// is the dialog's (the other answers stay for boxes); it takes it on its own
// task.
bool fromQueue(user::OpenBox* box, std::deque<user::QueuedAnswer>* answers) {
    auto* fd = static_cast<FileDlg*>(box->dialog);
    // There is one pending slot, so a second answer is not taken until the dialog has picked up
    // the first; it stays in the queue.
    if (fd->ended || fd->pendingSet) return false;
    for (auto it = answers->begin(); it != answers->end(); ++it) {
        // Answers with other ids are passed over and keep their order: from a queue of IDYES and
        // then a file, the file is taken and IDYES remains.
        if (!it->file && it->id != IDOK && it->id != IDCANCEL) continue;
        fd->pending = *it;
        fd->pendingSet = true;
        answers->erase(it);
        PostMessage(fd->hwnd, kTakeAnswer, 0, 0);
        return true;
    }
    return false;
}

// One control of the dialog as build creates it, placed in pixels of the client area. Labels that
// no code addresses have the id -1.
struct Item {
    const char* cls;
    const char* text;
    DWORD style;
    int id, x, y, w, h;
};

// The buttons end at 392 + 92 = 484, which leaves the same margin of 12 on the right as on the
// left.
constexpr int kClientW = 496, kClientH = 264;
// The read-only box under the buttons, as wide as its label needs (box, gap
// and "読み取り専用(R)"); the dialog widens to hold it.
constexpr int kReadOnlyX = 392, kReadOnlyW = 144;

HWND build(FileDlg* fd) {
    bool readOnlyBox = !(fd->ofn->Flags & OFN_HIDEREADONLY);
    // LBS_SORT brings equal names together, which showFolder needs to drop duplicates; without
    // LBS_NOTIFY the selections and double clicks would not reach onCommand.
    constexpr DWORD kList = LBS_SORT | LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP;
    // The controls are created in this order, which is also the tab order, and a label's mnemonic
    // goes to the control after it: keep each label just before its field. SS_NOPREFIX lets a
    // folder name with '&' show as it is.
    const Item items[] = {
        {"STATIC", platform_cdlg_txt::TXT_NAME_LABEL, SS_LEFT, -1, 12, 8, 176, 16},
        {"EDIT", "", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_GROUP, FD_NAME, 12, 26, 176, 24},
        {"LISTBOX", "", kList, FD_FILES, 12, 56, 176, 146},
        {"STATIC", platform_cdlg_txt::TXT_DIR_LABEL, SS_LEFT | WS_GROUP, -1, 200, 8, 176, 16},
        {"STATIC", "", SS_LEFT | SS_NOPREFIX, FD_DIRTEXT, 200, 30, 176, 16},
        {"LISTBOX", "", kList, FD_DIRS, 200, 56, 176, 146},
        {"STATIC", platform_cdlg_txt::TXT_TYPE_LABEL, SS_LEFT | WS_GROUP, -1, 12, 208, 176, 16},
        {"COMBOBOX", "", CBS_DROPDOWNLIST | WS_TABSTOP, FD_TYPES, 12, 226, 176, 120},
        {"STATIC", platform_cdlg_txt::TXT_DRIVE_LABEL, SS_LEFT | WS_GROUP, -1, 200, 208, 176, 16},
        {"COMBOBOX", "", CBS_DROPDOWNLIST | WS_TABSTOP, FD_DRIVES, 200, 226, 176, 100},
        {"BUTTON", platform_cdlg_txt::TXT_OK, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, IDOK, 392, 26, 92, 28},
        {"BUTTON", platform_cdlg_txt::TXT_CANCEL, BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP, IDCANCEL, 392, 62, 92, 28},
        {"BUTTON", platform_cdlg_txt::TXT_READONLY, BS_AUTOCHECKBOX | WS_TABSTOP | WS_GROUP, FD_READONLY,
         kReadOnlyX, 176, kReadOnlyW, 20},
    };
    DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    int fx = 0, fy = 0;
    dlg::frameExtent(style, false, &fx, &fy);
    ScreenSize screen = screenSize();
    // With the read-only box the width is 392 + 144 + 8 = 544, without it 496.
    const int clientW = readOnlyBox ? std::max(kClientW, kReadOnlyX + kReadOnlyW + 8) : kClientW;
    int wW = clientW + fx, wH = kClientH + fy;
    // Centred, but not left of or above the screen when the window is larger than it, so the
    // caption stays in reach.
    int x = std::max(0, (screen.width - wW) / 2), y = std::max(0, (screen.height - wH) / 2);
    RECT wr{static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<int16_t>(x + wW),
            static_cast<int16_t>(y + wH)};
    HINSTANCE inst = GetCurrentTask();
    HWND h = dlg::createDialogWindow(inst, fd->owner, style, fd->title.c_str(), wr, fileDlgProc);
    if (!h) return 0;
    dlg::Dialog* d = dlg::dialogOf(h);
    d->modal = true;
    // Set before the controls are made, so that dialogOf already finds the record for messages
    // they send to their parent.
    fd->hwnd = h;
    for (const Item& it : items) {
        if (it.id == FD_READONLY && !readOnlyBox) continue;
        HWND c = CreateWindow(it.cls, it.text, it.style | WS_CHILD | WS_VISIBLE, it.x, it.y, it.w, it.h, h,
                              static_cast<HMENU>(static_cast<WORD>(it.id)), inst, nullptr);
        if (!c) {
            // A dialog short of one control is not shown: the window goes, with the children made
            // so far, and runFileDialog reports the failure.
            DestroyWindow(h);
            return 0;
        }
    }
    for (const FileType& t : fd->types)
        SendDlgItemMessage(h, FD_TYPES, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t.description.c_str()));
    // nFilterIndex counts from 1 and the combo box from 0: with three types, 2 selects row 1,
    // while 0 or 5 falls back to the first row.
    int index = static_cast<int>(fd->ofn->nFilterIndex);
    if (index < 1 || index > static_cast<int>(fd->types.size())) index = 1;
    SendDlgItemMessage(h, FD_TYPES, CB_SETCURSEL, static_cast<WPARAM>(index - 1), 0);
    if (readOnlyBox && (fd->ofn->Flags & OFN_READONLY)) CheckDlgButton(h, FD_READONLY, BST_CHECKED);
    return h;
}

// Keeps a record in openOnes for as long as runFileDialog runs, and takes it out on each way out
// of it, the failed build included, so no pointer to a finished record stays behind.
struct Listed {
    explicit Listed(FileDlg* fd) : fd_(fd) { openOnes().push_back(fd); }
    ~Listed() {
        auto& v = openOnes();
        v.erase(std::remove(v.begin(), v.end(), fd_), v.end());
    }
    FileDlg* fd_;
};

}  // namespace

// Relies on fd->dir being a full path, as its first character is taken for the drive. Duplicate
// files are deleted from the last row upwards, so a deletion does not shift rows still to be
// compared.
void showFolder(FileDlg* fd) {
    HWND h = fd->hwnd;
    SetDlgItemText(h, FD_DIRTEXT, fd->dir.c_str());
    HWND files = GetDlgItem(h, FD_FILES);
    // Drawing is off while the list is refilled and thinned out, or the duplicates would flicker
    // into view.
    SendMessage(files, WM_SETREDRAW, FALSE, 0);
    SendMessage(files, LB_RESETCONTENT, 0, 0);
    // Ordinary and read-only files; hidden ones, system ones and folders are left out. LB_DIR adds
    // to what is there, so each pattern contributes its files to the one list.
    UINT attrs = DDL_READWRITE | DDL_READONLY;
    for (const std::string& p : splitPatterns(fd->pattern))
        SendMessage(files, LB_DIR, attrs, reinterpret_cast<LPARAM>(inFolder(fd->dir, p).c_str()));
    // Patterns that overlap list a file once: the sorted rows have it side by side.
    for (LRESULT i = SendMessage(files, LB_GETCOUNT, 0, 0) - 1; i > 0; --i)
        if (itemText(files, LB_GETTEXTLEN, LB_GETTEXT, i) == itemText(files, LB_GETTEXTLEN, LB_GETTEXT, i - 1))
            SendMessage(files, LB_DELETESTRING, static_cast<WPARAM>(i), 0);
    SendMessage(files, WM_SETREDRAW, TRUE, 0);
    // Turning drawing on again does not repaint by itself.
    InvalidateRect(files, nullptr, TRUE);
    HWND dirs = GetDlgItem(h, FD_DIRS);
    SendMessage(dirs, LB_RESETCONTENT, 0, 0);
    // DDL_EXCLUSIVE keeps the plain files out, leaving the bracketed rows that openFolderRow
    // reads.
    SendMessage(dirs, LB_DIR, DDL_DIRECTORY | DDL_EXCLUSIVE,
                reinterpret_cast<LPARAM>(inFolder(fd->dir, "*.*").c_str()));
    HWND drives = GetDlgItem(h, FD_DRIVES);
    SendMessage(drives, CB_RESETCONTENT, 0, 0);
    SendMessage(drives, CB_DIR, DDL_DRIVES | DDL_EXCLUSIVE, reinterpret_cast<LPARAM>("*.*"));
    // The drive rows are written like "[-c-]", so the folder's letter is put in that form to find
    // its row. Selecting it by message sends no CBN_SELCHANGE, so this does not come back through
    // onCommand.
    std::string mine = std::string("[-") + static_cast<char>(std::tolower(static_cast<unsigned char>(fd->dir[0]))) + "-]";
    SendMessage(drives, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(mine.c_str()));
}

void setNameField(FileDlg* fd, const std::string& text) {
    SetDlgItemText(fd->hwnd, FD_NAME, text.c_str());
    // Start 0 and end 0xFFFF select the whole text, so the next key typed replaces it.
    SendDlgItemMessage(fd->hwnd, FD_NAME, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
}

BOOL runFileDialog(FileDlg* fd) {
    Listed listed(fd);
    // Taken before build, since the new dialog moves the focus; it is given back after the window
    // is gone.
    HWND before = GetFocus();
    if (!build(fd)) {
        fd->error = CDERR_DIALOGFAILURE;
        return FALSE;
    }
    // The box entry is filled in before BoxOpen receives it, as fromQueue needs the dialog pointer
    // to find its record.
    fd->open.task = user::currentTask();
    fd->open.rec.caption = fd->title;
    fd->open.fromQueue = fromQueue;
    fd->open.dialog = fd;
    user::BoxOpen waiting(&fd->open);
    HWND owner = fd->owner ? user::topLevelOf(fd->owner) : 0;
    dlg::initDialog(fd->hwnd, 0, true);
    dlg::runDialog(fd->hwnd, owner);
    // The window may already have been destroyed by the time the loop returns.
    if (IsWindow(fd->hwnd)) DestroyWindow(fd->hwnd);
    dlg::returnFocus(before);
    // The loop came back without the dialog marked as ended, so there is no answer to report, and
    // the caller gets an error instead of a plain cancel.
    if (!fd->ended) fd->error = CDERR_DIALOGFAILURE;
    return fd->answer == IDOK && !fd->error ? TRUE : FALSE;
}

}  // namespace emu::commdlg
