// The selection view: the programs of the engine's directory with their run
// boxes, the key sets of the selected one, the choices kept in the settings.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "clientwnd.h"
#include "defline.h"
#include "editor.h"
#include "settings.h"
#include "swivel_txt/texts.h"
#include "swivellb.h"

namespace {
_convertKeyTableDirectry* directory(uint16_t* cnt) {
    _convertKeyTableDirectry* dir = nullptr;
    *cnt = 0;
    getCnvKeyTblInf(&dir, cnt);
    return dir;
}
_convertKeyTableDirectry* recordOf(_convertKeyTableDirectry* dir, uint16_t cnt, LPARAM number) {
    return dir && number > 0 && number < cnt ? &dir[number] : nullptr;
}
}  // namespace

setItm* CclientWindow::selectedItm() const {
    const int row = proLb->GetSelIndex();
    if (row < 0) return nullptr;
    const LPARAM i = proLb->GetItemData(row);
    return i >= 0 && i < sel.setItmCnt ? &sel.setItmDat[i] : nullptr;
}

void CclientWindow::mkSetItmDat() {
    uint16_t cnt = 0;
    _convertKeyTableDirectry* dir = directory(&cnt);
    sel.reset(cnt);
    proLb->ClearList();
    struct proRow {
        std::string text;
        int16_t item;
    };
    std::vector<proRow> rows;
    for (uint16_t i = 1; dir && sel.setItmDat && i < cnt; ++i) {
        _convertKeyTableDirectry* r = &dir[i];
        if (sel.schProgram(r->exeNam) >= 0) continue;
        char row[300];
        std::snprintf(row, sizeof row, "%s (%s)", r->proNam ? r->proNam : "", r->exeNam ? r->exeNam : "");
        rows.push_back({row, sel.add(r)});
    }
    // In the list's own order, so that each row is added at its end.
    sortAsList(rows, [](const proRow& r) -> const std::string& { return r.text; });
    // Filled without redrawing, so that the scroll bars are set once.
    ::SendMessage(proLb->HWindow, WM_SETREDRAW, FALSE, 0);
    for (const proRow& r : rows) {
        const int p = proLb->AddString(r.text.c_str());
        if (p >= 0) proLb->SetItemData(p, r.item);
    }
    ::SendMessage(proLb->HWindow, WM_SETREDRAW, TRUE, 0);
    proLb->setHSB();

    // The saved choices, up to the first missing number: those the last
    // settings write took, when the rebuild follows one.
    std::vector<std::string> lines;
    char program[300];
    if (kept.valid) {
        lines = kept.status;
        std::snprintf(program, sizeof program, "%s", kept.program.c_str());
    } else {
        for (int n = 0; n <= settings::kStatusReadLast; ++n) {
            char line[settings::kStatusValueSize];
            if (settings::readNumbered(swivel_txt::TXT_INI_STATUS, n, line, sizeof line) == 0) break;
            lines.push_back(line);
        }
        settings::readString(swivel_txt::TXT_INI_PROGRAM, "", program, sizeof program);
    }
    for (std::string& text : lines) {
        if (!sel.setItmDat) break;
        settings::StatusLine st;
        if (!settings::parseStatusLine(text.data(), &st)) continue;
        dir = directory(&cnt);
        applyStatus(sel, dir, cnt, st.runFlg, st.exe, st.keyset);
    }

    int row = 0;
    if (*program) {
        for (int i = 0, n = proLb->GetCount(); i < n; ++i) {
            const LPARAM k = proLb->GetItemData(i);
            if (k >= 0 && k < sel.setItmCnt && std::strcmp(sel.setItmDat[k].dirPtr->exeNam, program) == 0) {
                row = i;
                break;
            }
        }
    }
    proLb->SetSelIndex(proLb->GetCount() > 0 ? row : -1);
    setPartsLbData();
    // With none written the layout places it (two fifths of the width), wide
    // enough for the header on one line and most of a program's name.
    separateLine = kept.valid ? kept.separate
                              : static_cast<int16_t>(settings::readInt(swivel_txt::TXT_INI_SEPARATE, 0));
    kept.valid = false;
}

void CclientWindow::setPartsLbData() {
    partsLb->ClearList();
    uint16_t cnt = 0;
    _convertKeyTableDirectry* dir = directory(&cnt);
    setItm* p = selectedItm();
    if (!p) return;
    for (uint16_t i = 1; dir && i < cnt; ++i) {
        if (!sameExe(&dir[i], p->dirPtr)) continue;
        const int row = partsLb->AddString(keysetRowText(dir, cnt, &dir[i]).c_str());
        // The record's number in the directory stands for the record.
        if (row >= 0) partsLb->SetItemData(row, static_cast<LPARAM>(i));
    }
    // The alphabetically first key set, following the program's run box.
    if (!p->actDirPtr) chooseKeyset(*p, firstKeyset(dir, cnt, *p), dir, cnt);
    for (int i = 0, n = partsLb->GetCount(); i < n; ++i)
        if (recordOf(dir, cnt, partsLb->GetItemData(i)) == p->actDirPtr) {
            partsLb->SetSelIndex(i);
            break;
        }
    partsLb->setHSB();
    initWinHashTable();
}

void CclientWindow::selPartsLb() {
    initWinHashTable();
    const int row = partsLb->GetSelIndex();
    setItm* p = selectedItm();
    if (row < 0 || !p) return;
    uint16_t cnt = 0;
    _convertKeyTableDirectry* dir = directory(&cnt);
    if (_convertKeyTableDirectry* r = recordOf(dir, cnt, partsLb->GetItemData(row)))
        chooseKeyset(*p, r, dir, cnt);
}

void CclientWindow::setRunCkb() {
    const int top = std::max(0, proLb->GetTopIndex());
    const int rows = std::max(0, proLb->GetCount());
    for (int i = 0; i < runCkbRows && top + i < rows; ++i) {
        const LPARAM k = proLb->GetItemData(top + i);
        const bool on = k >= 0 && k < sel.setItmCnt && sel.setItmDat[k].runFlg != 0;
        runCkb[i]->SetCheck(on ? BST_CHECKED : BST_UNCHECKED);
    }
}

LRESULT CclientWindow::wmRunCkbClicked(WPARAM id, LPARAM) {
    initWinHashTable();
    const int row = static_cast<int>(id) - ID_RUNCKB;
    if (row < 0 || row >= runCkbCnt) return 0;
    const int item = std::max(0, proLb->GetTopIndex()) + row;
    if (item >= proLb->GetCount()) return 0;
    const int16_t flag = runCkb[row]->GetCheck() == BST_CHECKED ? 1 : 0;
    const LPARAM k = proLb->GetItemData(item);
    if (k < 0 || k >= sel.setItmCnt) return 0;
    setItm& p = sel.setItmDat[k];
    setRun(p, flag);
    // A program never selected has no key set chosen yet: the box would show
    // a run the engine never makes and the settings never keep. It gets the
    // key set its row would choose when selected.
    if (!p.actDirPtr) {
        uint16_t cnt = 0;
        _convertKeyTableDirectry* dir = directory(&cnt);
        chooseKeyset(p, firstKeyset(dir, cnt, p), dir, cnt);
    }
    return 0;
}

void CclientWindow::wmProLb(UINT code) {
    if (code == LBN_SELCHANGE) setPartsLbData();
    else if (code == CLBN_TOPINDEX) setRunCkb();
}

void CclientWindow::wmPartsLb(UINT code) {
    if (code == LBN_SELCHANGE) selPartsLb();
}

void CclientWindow::cmSelect() {
    if (checkSave() == IDCANCEL) return;
    switchView(PARTS_SELECT, " ");
    setMoniterFlg(0);
}

bool CclientWindow::writeProfile(bool toDisk) {
    uint16_t cnt = 0;
    _convertKeyTableDirectry* dir = directory(&cnt);
    kept.status.clear();
    for (int i = 0; i < sel.setItmCnt; ++i) {
        char value[settings::kStatusValueSize];
        const setItm& p = sel.setItmDat[i];
        if (!p.actDirPtr) continue;
        const std::string name = keysetStatusName(dir, cnt, p.actDirPtr);
        if (!settings::formatStatusLine(p.runFlg, p.actDirPtr->exeNam, name.c_str(), value, sizeof value))
            continue;
        kept.status.push_back(value);
    }
    const setItm* p = selectedItm();
    kept.program = p ? p->dirPtr->exeNam : "";
    kept.separate = separateLine;
    kept.valid = true;
    bool ok = settings::writeStatusLines(static_cast<int>(kept.status.size()),
                                         [this](int i) { return kept.status[static_cast<size_t>(i)].c_str(); });
    ok = settings::writeString(swivel_txt::TXT_INI_PROGRAM, kept.program.c_str()) && ok;
    ok = settings::writeInt(swivel_txt::TXT_INI_SEPARATE, separateLine) && ok;
    for (int i = 0; i < 2; ++i) {
        char v[16];
        std::snprintf(v, sizeof v, "%d", keysetSeparateLine[i]);
        ok = settings::writeNumbered(swivel_txt::TXT_INI_KEYSET_SEPARATE, i, v) && ok;
    }
    // Before a save or a reload, so that a file that cannot be written is
    // said at once.
    if (toDisk) ok = settings::flush() && ok;
    if (!ok) {
        char msg[200];
        std::snprintf(msg, sizeof msg, swivel_txt::TXT_CANNOT_WRITE_SETTINGS, swivel_txt::TXT_INI_FILE);
        errMsg(msg);
    }
    return ok;
}

void CclientWindow::remake() {
    mkSetItmDat();
    if (partsNo == PARTS_SELECT) resizeOfSwivel(-1, -1);
    else if (partsNo == PARTS_LDFIL) cmDelOfLdFil();
}
