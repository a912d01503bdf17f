// The selection data over the engine's directory.
#include "selection.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include "defline.h"
#include "platform/win.h"

namespace {
bool eq(const char* a, const char* b) { return a && b && std::strcmp(a, b) == 0; }
}  // namespace

bool CselectData::reset(uint16_t cnt) {
    clear();
    setItmDat = new (std::nothrow) setItm[cnt ? cnt : 1];
    return setItmDat != nullptr;
}

void CselectData::clear() {
    delete[] setItmDat;
    setItmDat = nullptr;
    setItmCnt = 0;
    rowOf.clear();
}

int16_t CselectData::schProgram(const char* exeNam) const {
    if (!exeNam) return -1;
    const auto it = rowOf.find(exeNam);
    return it == rowOf.end() ? -1 : it->second;
}

int16_t CselectData::add(_convertKeyTableDirectry* r) {
    setItmDat[setItmCnt] = {r, nullptr, 0};
    if (r->exeNam) rowOf.emplace(r->exeNam, setItmCnt);
    return setItmCnt++;
}

bool sameExe(const _convertKeyTableDirectry* a, const _convertKeyTableDirectry* b) {
    return a && b && eq(a->exeNam, b->exeNam);
}

_convertKeyTableDirectry* schKeyset(_convertKeyTableDirectry* dir, uint16_t cnt, const char* exe,
                                    const char* name) {
    for (uint16_t i = 1; dir && i < cnt; ++i)
        if (eq(dir[i].exeNam, exe) && dir[i].keysetNam && name && trimmed(dir[i].keysetNam) == trimmed(name))
            return &dir[i];
    return nullptr;
}

bool applyStatus(CselectData& data, _convertKeyTableDirectry* dir, uint16_t cnt, int16_t runFlg,
                 const char* exe, const char* name) {
    _convertKeyTableDirectry* r = schStatusKeyset(dir, cnt, exe, name);
    int16_t i = r ? data.schProgram(exe) : -1;
    if (i < 0) return false;
    setItm& p = data.setItmDat[i];
    // A second line for the same program replaces the first one's choice.
    chooseKeyset(p, nullptr, dir, cnt);
    p.runFlg = runFlg;
    chooseKeyset(p, r, dir, cnt);
    return true;
}

void chooseKeyset(setItm& p, _convertKeyTableDirectry* chosen, _convertKeyTableDirectry* dir,
                  uint16_t cnt) {
    for (uint16_t i = 1; dir && i < cnt; ++i)
        if (sameExe(&dir[i], p.dirPtr)) dir[i].status = 0;
    if (!chosen) return;
    p.actDirPtr = chosen;
    chosen->status = p.runFlg;
}

void setRun(setItm& p, int16_t flag) {
    p.runFlg = flag;
    if (p.actDirPtr) p.actDirPtr->status = flag;
}

_convertKeyTableDirectry* firstKeyset(_convertKeyTableDirectry* dir, uint16_t cnt, const setItm& p) {
    // The order of the sorted parts list: names without regard to case, the
    // earlier record first among equal names.
    _convertKeyTableDirectry* first = nullptr;
    for (uint16_t i = 1; dir && i < cnt; ++i) {
        if (!sameExe(&dir[i], p.dirPtr)) continue;
        const char* name = dir[i].keysetNam ? dir[i].keysetNam : "";
        if (!first || lstrcmpi(name, first->keysetNam ? first->keysetNam : "") < 0) first = &dir[i];
    }
    return first;
}

namespace {

const char* nameOf(const _convertKeyTableDirectry* r) { return r->keysetNam ? r->keysetNam : ""; }
const char* fileOf(const _convertKeyTableDirectry* r) { return r->filNam ? r->filNam : ""; }
// Names as the status lines compare them: blanks at the ends do not count.
bool sameName(const char* a, const char* b) { return trimmed(a) == trimmed(b); }

// The part of a path after its last ':' or '\\'.
const char* fileName(const char* path) {
    const char* name = path;
    for (const char* p = path; *p; p = AnsiNext(p))
        if (*p == ':' || *p == '\\') name = p + 1;
    return name;
}

}  // namespace

bool keysetNameShared(_convertKeyTableDirectry* dir, uint16_t cnt, const _convertKeyTableDirectry* r) {
    for (uint16_t i = 1; dir && r && i < cnt; ++i)
        if (&dir[i] != r && sameExe(&dir[i], r) && sameName(nameOf(&dir[i]), nameOf(r))) return true;
    return false;
}

std::string keysetRowText(_convertKeyTableDirectry* dir, uint16_t cnt, const _convertKeyTableDirectry* r) {
    std::string row = nameOf(r);
    if (!keysetNameShared(dir, cnt, r)) return row;
    bool sameFileName = false, samePath = false;
    int place = 1;
    for (uint16_t i = 1; i < cnt; ++i) {
        const _convertKeyTableDirectry* o = &dir[i];
        if (o == r || !sameExe(o, r) || !sameName(nameOf(o), nameOf(r))) continue;
        if (eq(fileOf(o), fileOf(r))) {
            samePath = true;
            if (o < r) ++place;
        } else if (lstrcmpi(fileName(fileOf(o)), fileName(fileOf(r))) == 0) {
            sameFileName = true;
        }
    }
    row += " (";
    row += sameFileName ? fileOf(r) : fileName(fileOf(r));
    if (samePath) row += " " + std::to_string(place);
    row += ")";
    return row;
}

namespace {

// r's place among the blocks of its name in its own file, from 1.
int placeInFile(_convertKeyTableDirectry* dir, uint16_t cnt, const _convertKeyTableDirectry* r) {
    int place = 1;
    for (uint16_t i = 1; i < cnt && &dir[i] < r; ++i)
        if (sameExe(&dir[i], r) && sameName(nameOf(&dir[i]), nameOf(r)) && eq(fileOf(&dir[i]), fileOf(r))) ++place;
    return place;
}

}  // namespace

std::string keysetStatusName(_convertKeyTableDirectry* dir, uint16_t cnt, const _convertKeyTableDirectry* r) {
    std::string name = nameOf(r);
    if (!keysetNameShared(dir, cnt, r)) return name;
    name += std::string("\t") + fileOf(r);
    if (const int place = placeInFile(dir, cnt, r); place > 1) name += "\t" + std::to_string(place);
    return name;
}

_convertKeyTableDirectry* schStatusKeyset(_convertKeyTableDirectry* dir, uint16_t cnt, const char* exe,
                                          const char* name) {
    const char* tab = std::strchr(name, '\t');
    if (!tab) return schKeyset(dir, cnt, exe, name);
    // "name<tab>file" or "name<tab>file<tab>place".
    const std::string keyset(name, static_cast<size_t>(tab - name));
    std::string file = tab + 1;
    int place = 1;
    if (const size_t t = file.find('\t'); t != std::string::npos) {
        place = std::max(1, std::atoi(file.c_str() + t + 1));
        file.resize(t);
    }
    _convertKeyTableDirectry* first = nullptr;
    for (uint16_t i = 1; dir && i < cnt; ++i) {
        if (!eq(dir[i].exeNam, exe) || !sameName(nameOf(&dir[i]), keyset.c_str()) || !eq(fileOf(&dir[i]), file.c_str()))
            continue;
        if (!first) first = &dir[i];
        if (--place == 0) return &dir[i];
    }
    if (first) return first;
    if (_convertKeyTableDirectry* r = schKeyset(dir, cnt, exe, name)) return r;
    return schKeyset(dir, cnt, exe, keyset.c_str());
}
