// The selection data: one row per program of the engine's directory, the key
// set chosen for it and whether it runs. Plain data over the directory
// records, which the engine shares: only their active flags are written.
#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>

#include "swivellb.h"

struct setItm {
    _convertKeyTableDirectry* dirPtr;      // the program's first record
    _convertKeyTableDirectry* actDirPtr;   // the chosen key set, or null
    int16_t runFlg;                        // 1 runs, 0 not
};

class CselectData {
public:
    CselectData() = default;
    ~CselectData() { delete[] setItmDat; }
    CselectData(const CselectData&) = delete;
    CselectData& operator=(const CselectData&) = delete;

    setItm* setItmDat = nullptr;
    int16_t setItmCnt = 0;

    // One slot per record of a directory of cnt records, none in use.
    bool reset(uint16_t cnt);
    void clear();
    // The program row of record r, or -1 when its program is not listed yet
    // (program file names compared as the engine holds them).
    int16_t schProgram(const char* exeNam) const;
    // Adds a row for r; its index.
    int16_t add(_convertKeyTableDirectry* r);

private:
    // The rows by program file name, so that a directory of many programs
    // is listed in time linear in its size.
    std::unordered_map<std::string, int16_t> rowOf;
};

// The first record from index 1 of the program exe whose key set is named
// name, or null. Names compare without the blanks at either end, as the
// settings keep them.
_convertKeyTableDirectry* schKeyset(_convertKeyTableDirectry* dir, uint16_t cnt, const char* exe,
                                    const char* name);
bool sameExe(const _convertKeyTableDirectry* a, const _convertKeyTableDirectry* b);

// A saved state "run exe name": the program's chosen key set and run flag,
// and the record's active flag. False when no loaded key set matches.
bool applyStatus(CselectData& data, _convertKeyTableDirectry* dir, uint16_t cnt, int16_t runFlg,
                 const char* exe, const char* name);

// The program's key sets are switched as a group: every record of p's
// program off, then the chosen one follows the run flag.
void chooseKeyset(setItm& p, _convertKeyTableDirectry* chosen, _convertKeyTableDirectry* dir,
                  uint16_t cnt);
// The run box of p's row: the flag, and the chosen key set's active flag.
void setRun(setItm& p, int16_t flag);
// The key set a program gets when it has none chosen: the first of its key
// sets in the parts list's order, or null when it has none.
_convertKeyTableDirectry* firstKeyset(_convertKeyTableDirectry* dir, uint16_t cnt, const setItm& p);

// Another key set of r's program bears r's name (the same key set saved in
// two files, or twice in one): r is then told apart by its file.
bool keysetNameShared(_convertKeyTableDirectry* dir, uint16_t cnt, const _convertKeyTableDirectry* r);
// The parts list's row of r: its name, and where the name is shared, its
// file ("name (FILE.DEF)", the whole path when another folder's file of the
// same name holds the name too, and its place among the file's blocks of
// that name when the file holds it more than once).
std::string keysetRowText(_convertKeyTableDirectry* dir, uint16_t cnt, const _convertKeyTableDirectry* r);
// The key set name a status line keeps for r: its name, followed by a tab and
// its file where the name is shared, so that the choice comes back.
std::string keysetStatusName(_convertKeyTableDirectry* dir, uint16_t cnt, const _convertKeyTableDirectry* r);
// The record a status line's key set name stands for: the one of that name
// in the file after a tab, else the first of the whole name.
_convertKeyTableDirectry* schStatusKeyset(_convertKeyTableDirectry* dir, uint16_t cnt, const char* exe,
                                          const char* name);
