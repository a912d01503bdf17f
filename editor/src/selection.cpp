// The selection data over the engine's directory.
#include "selection.h"

#include <cstring>
#include <new>

#include "defline.h"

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
    _convertKeyTableDirectry* r = schKeyset(dir, cnt, exe, name);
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
