// The common file dialogs and the help program of the emulated Windows 3.1.
// Included by platform/win.h.
#pragma once
#include <cstdint>

// ---- The open-file-name record ------------------------------------------------------
// Filled by the program before GetOpenFileName or GetSaveFileName; the chosen
// file comes back in lpstrFile (the full path), nFileOffset, nFileExtension,
// lpstrFileTitle, nFilterIndex and the OFN_READONLY and OFN_EXTENSIONDIFFERENT
// bits of Flags.
using LPOFNHOOKPROC = UINT (*)(HWND hdlg, UINT msg, WPARAM wParam, LPARAM lParam);

struct OPENFILENAME {
    DWORD lStructSize;          // OPENFILENAME_SIZE, as Windows 3.1 programs give it
    HWND hwndOwner;
    HINSTANCE hInstance;
    LPCSTR lpstrFilter;         // pairs "description\0pattern\0", ended by an empty string
    LPSTR lpstrCustomFilter;    // one pair kept for the user's own pattern, or null
    DWORD nMaxCustFilter;
    DWORD nFilterIndex;         // 1-based into lpstrFilter; 0 the custom filter
    LPSTR lpstrFile;            // in: the initial name; out: the full path
    DWORD nMaxFile;
    LPSTR lpstrFileTitle;       // out: the name without its folder, or null
    DWORD nMaxFileTitle;
    LPCSTR lpstrInitialDir;
    LPCSTR lpstrTitle;          // null: the dialog's own title
    DWORD Flags;
    UINT nFileOffset;           // where the name starts in lpstrFile
    UINT nFileExtension;        // where the extension starts (at the NUL without one)
    LPCSTR lpstrDefExt;         // added to a name typed without an extension
    LPARAM lCustData;           // the hook's WM_INITDIALOG lParam with the record
    LPOFNHOOKPROC lpfnHook;
    LPCSTR lpTemplateName;
};
using LPOPENFILENAME = OPENFILENAME*;

// The record's size in a Windows 3.1 program (16-bit handles, far pointers);
// the host's own sizeof(OPENFILENAME) is taken too.
constexpr DWORD OPENFILENAME_SIZE = 72;

constexpr DWORD OFN_READONLY = 0x00000001;
constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
constexpr DWORD OFN_NOCHANGEDIR = 0x00000008;
constexpr DWORD OFN_SHOWHELP = 0x00000010;
constexpr DWORD OFN_ENABLEHOOK = 0x00000020;
constexpr DWORD OFN_ENABLETEMPLATE = 0x00000040;
constexpr DWORD OFN_ENABLETEMPLATEHANDLE = 0x00000080;
constexpr DWORD OFN_NOVALIDATE = 0x00000100;
constexpr DWORD OFN_ALLOWMULTISELECT = 0x00000200;
constexpr DWORD OFN_EXTENSIONDIFFERENT = 0x00000400;
constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;
constexpr DWORD OFN_CREATEPROMPT = 0x00002000;
constexpr DWORD OFN_SHAREAWARE = 0x00004000;
constexpr DWORD OFN_NOREADONLYRETURN = 0x00008000;
constexpr DWORD OFN_NOTESTFILECREATE = 0x00010000;

// TRUE with the record filled when the user chose a file; FALSE when the
// dialog was cancelled (the record untouched) or failed (CommDlgExtendedError).
BOOL GetOpenFileName(OPENFILENAME* ofn);
BOOL GetSaveFileName(OPENFILENAME* ofn);

// Why the last file dialog of the calling program answered FALSE; 0 for a
// cancel by the user.
DWORD CommDlgExtendedError();
constexpr DWORD CDERR_DIALOGFAILURE = 0xFFFF;
constexpr DWORD CDERR_STRUCTSIZE = 0x0001;
constexpr DWORD CDERR_INITIALIZATION = 0x0002;
constexpr DWORD CDERR_NOTEMPLATE = 0x0003;
constexpr DWORD CDERR_NOHINSTANCE = 0x0004;
constexpr DWORD CDERR_MEMALLOCFAILURE = 0x0009;
constexpr DWORD CDERR_NOHOOK = 0x000B;
constexpr DWORD FNERR_SUBCLASSFAILURE = 0x3001;
constexpr DWORD FNERR_INVALIDFILENAME = 0x3002;
constexpr DWORD FNERR_BUFFERTOOSMALL = 0x3003;   // the path's size (NUL counted) in lpstrFile's first WORD

// The file dialogs' controls, by their Windows 3.1 ids (a hook finds them so).
constexpr int FD_READONLY = 0x0410;    // check box "read only"
constexpr int FD_DIRTEXT = 0x0440;     // the current folder
constexpr int FD_FILES = 0x0460;       // list box of the files
constexpr int FD_DIRS = 0x0461;        // list box of the folders
constexpr int FD_TYPES = 0x0470;       // combo box of the file types
constexpr int FD_DRIVES = 0x0471;      // combo box of the drives
constexpr int FD_NAME = 0x0480;        // edit of the file name
constexpr int FD_HELP = 0x040E;        // push button "help" (OFN_SHOWHELP)

// ---- The help program -----------------------------------------------------------
// Opens, moves or closes the help viewer (C:\WINDOWS\WINHELP.EXE) for file.
// The viewer is a program of its own: WinHelp answers at once, TRUE when the
// request was handed to it. A file without a folder is looked for in the root,
// the Windows folder and the calling program's folder.
BOOL WinHelp(HWND hwnd, LPCSTR file, UINT command, DWORD data);
constexpr UINT HELP_CONTEXT = 0x0001;    // opens the contents (the format has no context numbers)
constexpr UINT HELP_QUIT = 0x0002;       // this program needs help no longer
constexpr UINT HELP_INDEX = 0x0003;
constexpr UINT HELP_CONTENTS = 0x0003;
// Other commands answer FALSE.

// The help viewer's module path.
inline constexpr const char* HELP_VIEWER_MODULE = "C:\\WINDOWS\\WINHELP.EXE";
