// Writing a key set into its definition file: the edited key set's block
// replaced in place, appended, or removed, every other byte of the file kept.
// The new contents are written to the work file beside the definition file
// and put in its place in one replacing rename, so that the old file or the
// new one is there at every moment, and a failure leaves the old one whole.
#pragma once
#include <string>
#include <vector>

// The edited key set as the key settings view holds it.
struct keysetBlock {
    std::string nam, exe, proNam, cmt;
    std::vector<std::string> src, dst, keyCmt;   // the rule columns, row by row
    // Of several blocks with the key set's name and program file name, the
    // one the key set takes the place of: from 0 in file order, or -1 for
    // the last, the one the key settings view shows of them.
    int which = -1;
};

// Where a key set was read from: its file, its name and program file name
// (trimmed) and which of the blocks alike it was.
struct keysetOrigin {
    std::string path, nam, exe;
    int which = -1;
    // Whether ks saved into path goes back into this block.
    bool isBlockOf(const char* path, const keysetBlock& ks) const;
};

enum class keysetSaveResult {
    saved,
    cannotOpen,       // the definition file can neither be opened nor created
    readOnly,         // the definition file is read-only; nothing written
    cannotMakeWork,   // the work file cannot be created
    cannotWrite,      // a write (or the sync to the disk) failed; the work file
                      // is gone, the old file whole
    cannotReplace,    // the old file cannot be replaced; the work file stays
};

struct keysetSaveOutcome {
    keysetSaveResult result = keysetSaveResult::saved;
    bool blockFound = false;   // the file held the key set's block
    int which = 0;             // of the blocks alike, the one written
    std::string dir;           // the definition file's directory
    std::string workPath;      // the work file
};

// The blocks of the file at path that ks would take the place of.
int countKeysetBlocks(const char* path, const keysetBlock& ks);

// "\swivel.~wk" in the directory of path; when a work file is there already
// (the new contents of a save whose replacement failed), the first of
// "\swivel.~w1" to "\swivel.~w9" that is not, so that none is overwritten.
std::string keysetWorkPath(const char* path, std::string* dir = nullptr);

// The block as the editor writes it, line ends "\r\n": a rule line for each
// row with both sides, a note ("// " and the comment) for each row with a
// comment alone.
std::string keysetBlockText(const keysetBlock& ks);

// Writes ks into the file at path in place of its block (the block whose name
// and program file name match, trimmed, the name exactly, the program file
// without regard to case; of several, the one ks.which names), or at the end;
// with deleteOnly the block is removed and nothing written for it.
keysetSaveOutcome saveKeysetFile(const char* path, const keysetBlock& ks, bool deleteOnly);
