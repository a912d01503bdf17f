// The file dialogs' reading of names, folders, filters and the record's
// result, apart from any window: code page 932 text walked character by
// character, so that a trail byte 0x5C is never taken for a folder separator.
#pragma once
#include <string>
#include <vector>

#include "platform/win.h"

namespace emu::commdlg {

// One entry of the file type list: its description and its patterns
// ("*.DEF;*.TXT").
struct FileType {
    std::string description;
    std::string patterns;
};

// The pairs of a filter list ("description\0pattern\0...\0"), up to the first
// empty description or pattern.
std::vector<FileType> parseFilter(LPCSTR filter);
// The patterns of a ';'-separated list, blanks around each trimmed, empty ones
// dropped.
std::vector<std::string> splitPatterns(const std::string& patterns);
// Whether the last part of the path holds '*' or '?'.
bool hasWildcards(const std::string& path);
// Where the last part of a path starts: after its last '\\', '/' or ':'.
size_t nameStart(const std::string& path);
// Where the extension of a path's last part starts (after its '.'), or the
// path's size when it has none.
size_t extensionStart(const std::string& path);
// A name DOS takes: 1 to 8 bytes, optionally a '.' and up to 3 bytes, none
// of them a blank, a control character or one of "*+,/:;<=>?[\]|; with
// wildcards, '*' and '?' are taken too.
bool validName(const std::string& part, bool wildcards);
// The full path ("C:\DIR\NAME.EXT", ASCII letters in upper case) of what the
// user typed, taken from the folder dir (itself a full path): a drive, a
// leading '\\', "." and ".." are read as DOS reads them. False when it is no
// path: ".." above the root, a part that is not a valid name, nothing typed.
bool fullPath(const std::string& dir, const std::string& typed, bool wildcards, std::string* out);
// The folder of a full path ("C:\" for the root) and the path of name in
// folder dir.
std::string folderOf(const std::string& path);
std::string inFolder(const std::string& dir, const std::string& name);
// The default extension added to a name typed without one (its first three
// bytes); a name ending in '.' loses the '.' and gets none.
std::string withDefaultExtension(const std::string& path, LPCSTR defExt);
// Leading and trailing blanks cut.
std::string trimmed(const std::string& s);

// Writes the chosen path into the record: lpstrFile, nFileOffset,
// nFileExtension, lpstrFileTitle. When a buffer cannot hold its text nothing
// is written but the size it needs (the NUL counted) in its first WORD, and
// the answer is FNERR_BUFFERTOOSMALL; 0 when all is written.
DWORD storeResult(OPENFILENAME* ofn, const std::string& path);

}  // namespace emu::commdlg
