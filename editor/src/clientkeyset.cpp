// The key settings view: a key set loaded from its file, the three rule
// columns kept together as one grid, captured keys taken into a rule, and
// the name and program fields kept consistent.
#include <cstdio>
#include <cstring>
#include <utility>
#include <initializer_list>
#include <unordered_map>
#include <vector>
#include <algorithm>

#include "clientwnd.h"
#include "defline.h"
#include "keysetread.h"
#include "swivel_txt/texts.h"
#include "swivellb.h"
#include "win3/dlgs.h"

namespace {

// Fills the key settings view and keeps its fields in step. cmKeyset takes the selected record of
// the engine's directory; mkKeysetDat then fills the drop-downs from the file's headers, and
// setKeysetData loads one block's rules and texts. The three rule lists form one grid: their
// notifications meet in keysetSrcDstCmtLb, which repeats each row change on the other two. The
// selected row marks the rule, and its list the column, that wmChangeKeyset puts captured keys
// into. Entries of the name list have the form "name (program)", and the two functions near the
// end cut them apart.
constexpr int kFieldMax = 200;

// Reads at most size characters. GetText runs before the strlen in the same expression, so the
// filled buffer is measured; a negative answer gives an empty string.
std::string text(const TComboBox* c, int size = kFieldMax) {
    std::string s(static_cast<size_t>(size) + 1, '\0');
    s.resize(static_cast<size_t>(c->GetText(s.data(), size + 1) < 0 ? 0 : std::strlen(s.c_str())));
    return s;
}

// Strings in a directory record may be null; this lets them be compared as empty ones.
const char* str(const char* s) { return s ? s : ""; }

// Which of the blocks alike (same file, program file and name as the editor
// compares them) the record r is, counted in file order from 0: the
// engine's directory holds a file's blocks in file order.
int blockNumber(const _convertKeyTableDirectry* r) {
    _convertKeyTableDirectry* dir = nullptr;
    uint16_t cnt = 0;
    getCnvKeyTblInf(&dir, &cnt);
    const std::string nam = trimmed(str(r->keysetNam));
    int n = 0;
    // Entry 0 is passed over, and the loop ends at r by its address, so r must lie in the
    // directory itself. If entries 2, 4 and 7 are alike and r is entry 7, the answer is 2. File
    // names are compared exactly, program names without regard to case.
    for (uint16_t i = 1; dir && i < cnt && &dir[i] != r; ++i)
        if (std::strcmp(str(dir[i].filNam), str(r->filNam)) == 0 &&
            lstrcmpi(str(dir[i].exeNam), str(r->exeNam)) == 0 && trimmed(str(dir[i].keysetNam)) == nam)
            ++n;
    return n;
}

// The grid's columns are filled without redrawing, so that each sets its
// scroll bars once for all its rows and not once a row.
void setRedraw(std::initializer_list<keysetListBox*> lists, bool on) {
    for (keysetListBox* l : lists) ::SendMessage(l->HWindow, WM_SETREDRAW, on ? TRUE : FALSE, 0);
}

}  // namespace

void CclientWindow::cmKeyset() {
    // Set before anything else, as callers such as cmDelOfItm test partsNo after this returns.
    partsNo = PARTS_KEYSET;
    dpStatus(" ");
    setMenuByPosition(false, true, false, false);
    // With no key set loaded the view starts the first one.
    if (proLb->GetSelIndex() < 0) {
        newKeyset();
    } else if (setItm* p = selectedItm(); p && p->actDirPtr) {
        // A selected row without a directory record skips this branch and leaves the fields as
        // they were.
        const _convertKeyTableDirectry* d = p->actDirPtr;
        // The drop-downs must be filled first: setKeysetData finds the program's display name by
        // looking it up in them.
        mkKeysetDat(d->filNam);
        // The name as the file's reader compares it, and of several blocks
        // alike the one chosen.
        setKeysetData(d->filNam, trimmed(str(d->keysetNam)).c_str(), d->exeNam, blockNumber(d));
    }
    Invalidate(true);
    resizeOfKeyset(-1, -1);
    showParts(PARTS_KEYSET);
    dpStatus(swivel_txt::TXT_STATUS_KEYSET);
    keysetNamCb->SetFocus();
    setMoniterFlg(0);
}

void CclientWindow::mkKeysetDat(const char* path) {
    filNamSt->SetText(path);
    keysetNamCb->ClearList();
    keysetExeCb->ClearList();
    keysetProNamCb->ClearList();
    std::vector<keysetHeaderLine> lines;
    // By now the path is shown and the lists are empty, so a file that cannot be read leaves no
    // entries of the file before it.
    if (!readKeysetHeaders(path, lines)) {
        char msg[400];
        std::snprintf(msg, sizeof msg, swivel_txt::TXT_CANNOT_OPEN, path);
        errMsg(msg);
        return;
    }
    // The lists are made here first and given to the drop-downs in their
    // own order, so that each entry is added at the end: a file of many
    // programs fills them in time linear in its size.
    struct program {
        std::string exe, proNam;
    };
    std::vector<program> programs;
    std::unordered_map<std::string, size_t> programOf;
    std::vector<std::string> names;
    // Places of the current block's name and program, -1 until each is met. Both are forgotten at
    // a block's start, so a name never gets the program of another block.
    long nameIdx = -1, exeIdx = -1;
    for (const auto& h : lines) {
        if (h.blockStart) nameIdx = exeIdx = -1;
        if (h.program) {
            // The name came before its program, so its entry is completed now: "Edit" followed by
            // WE.EXE becomes " Edit (WE.EXE)".
            if (nameIdx >= 0) {
                const std::string old = names[static_cast<size_t>(nameIdx)];
                names[static_cast<size_t>(nameIdx)] = " " + old + " (" + h.exe + ")";
            }
            // The size before the push is the place a new program will get. If the program is
            // known, emplace changes nothing and it leads to the earlier place.
            const auto [it, added] = programOf.emplace(h.exe, programs.size());
            // A program listed already keeps its first display name; its
            // key sets still show it in their entries.
            if (added) programs.push_back({h.exe, h.text});
            exeIdx = static_cast<long>(it->second);
        } else {
            // Here the program came first and the entry is made whole at once. A name without a
            // program stays plain, with no leading space.
            names.push_back(exeIdx >= 0 ? " " + h.text + " (" + programs[static_cast<size_t>(exeIdx)].exe + ")"
                                        : h.text);
            nameIdx = static_cast<long>(names.size()) - 1;
        }
    }
    // Sorting moves the entries and makes the indexes kept above useless, so it waits until the
    // last line has been handled.
    sortAsList(programs, [](const program& p) -> const std::string& { return p.exe; });
    sortAsList(names, [](const std::string& n) -> const std::string& { return n; });
    // Program and display name are added in pairs, so one index means the same program in both
    // drop-downs; wmKeysetExe0Cb and setExeNamOfExeCb depend on that.
    for (const program& p : programs) {
        keysetExeCb->AddString(p.exe.c_str());
        keysetProNamCb->AddString(p.proNam.c_str());
    }
    for (const std::string& n : names) keysetNamCb->AddString(n.c_str());
}

void CclientWindow::setKeysetData(const char* path, const char* name, const char* exe, int which) {
    keysetFound k;
    // Nothing in the view has been touched yet, so a failed read leaves the rules and fields as
    // they were.
    if (!readKeyset(path, name, exe, k, which)) {
        char msg[400];
        std::snprintf(msg, sizeof msg, swivel_txt::TXT_CANNOT_OPEN, path);
        errMsg(msg);
        return;
    }
    // If no block matches, this stays empty, and a save then checks the file for a key set of the
    // same name and program before replacing it.
    viewBlocks.clear();
    setRedraw({keysetSrcLb, keysetDstLb, keysetKeyCmtLb}, false);
    if (k.matched) {
        // When no particular block was asked for (which below 0), the last match is recorded:
        // three matches give number 2.
        viewBlocks.push_back({path, k.nam, trimmed(k.exe), which >= 0 ? which : k.matches - 1});
        keysetSrcLb->clearListAndSetHSB();
        keysetDstLb->clearListAndSetHSB();
        keysetKeyCmtLb->clearListAndSetHSB();
        for (const auto& r : k.rows) {
            keysetSrcLb->AddString(r.src.c_str());
            keysetDstLb->AddString(r.dst.c_str());
            keysetKeyCmtLb->AddString(r.cmt.c_str());
        }
    }
    appendBlankRow();
    // Long rules are reached by scrolling sideways; the widths come from the
    // rows just read, not from the lists row by row.
    const int n = k.matched ? static_cast<int>(k.rows.size()) : 0;
    // The member pointer picks which part of a row the list shows, so one function serves the
    // three columns.
    auto extent = [&](keysetListBox* l, std::string keysetRow::*column) {
        if (!k.matched) {
            l->setHSB();
            return;
        }
        // One more than the rows read: index n is the blank row at the end, which k.rows does not
        // hold. With 5 rules the list asks for 0 to 5, and 5 answers a space.
        l->setHSB(n + 1, [&](int i) { return std::string(i < n ? (k.rows[static_cast<size_t>(i)].*column).c_str() : " "); });
    };
    extent(keysetSrcLb, &keysetRow::src);
    extent(keysetDstLb, &keysetRow::dst);
    extent(keysetKeyCmtLb, &keysetRow::cmt);
    // Drawing comes back only after rows and scroll ranges are set.
    setRedraw({keysetSrcLb, keysetDstLb, keysetKeyCmtLb}, true);
    keysetNamCb->SetText(k.nam.c_str());
    setExeNamOfExeCb(k.exe.c_str());
    keysetCmtEdt->SetText(k.cmt.c_str());
}

// The row is added to all three lists together, because a rule is nothing but the same index in
// each.
void CclientWindow::appendBlankRow() {
    keysetSrcLb->AddString(" ");
    keysetDstLb->AddString(" ");
    keysetKeyCmtLb->AddString(" ");
}

keysetListBox* CclientWindow::ruleLb(int id) const {
    switch (id) {
    case ID_KEYSETSRCLB: return keysetSrcLb;
    case ID_KEYSETDSTLB: return keysetDstLb;
    case ID_KEYSETKEYCMTLB: return keysetKeyCmtLb;
    default: return nullptr;
    }
}

// The list given leads and the other two scroll to its first visible row, so that a rule's parts
// stay side by side.
void CclientWindow::syncTopIndex(keysetListBox* from) {
    const int top = from->GetTopIndex();
    for (keysetListBox* l : {keysetSrcLb, keysetDstLb, keysetKeyCmtLb})
        if (l != from) l->SetTopIndex(top);
}

// Handles a notification of any rule list. For a move, delete or insert the reporting list has
// changed itself already, and only the other two are changed here; any such change marks the key
// set as edited.
void CclientWindow::keysetSrcDstCmtLb(UINT code, int id) {
    keysetListBox* lb = ruleLb(id);
    if (!lb) return;
    keysetListBox* all[] = {keysetSrcLb, keysetDstLb, keysetKeyCmtLb};
    switch (code) {
    case LBN_SETFOCUS:
        // The lists are lined up, and the others lose their selection, so that only the list with
        // the focus names a rule.
        syncTopIndex(lb);
        for (keysetListBox* l : all)
            if (l != lb) l->SetSelIndex(-1);
        dpStatus(lb == keysetKeyCmtLb ? swivel_txt::TXT_STATUS_KEYCMT : swivel_txt::TXT_STATUS_RULE);
        imeOff(lb->HWindow);
        break;
    case LBN_KILLFOCUS: dpStatus(nullptr); break;
    case CLBN_MOVE:
        keysetModifyFlg = 1;
        for (keysetListBox* l : all)
            if (l != lb) l->rotateItem(lb->mvFromIdx, lb->mvToIdx);
        syncTopIndex(lb);
        break;
    case CLBN_DELETE: {
        keysetModifyFlg = 1;
        // The reporting list's selection is taken as the row it deleted, and the same index goes
        // from the other two. Inserting works the same way.
        const int row = lb->GetSelIndex();
        for (keysetListBox* l : all)
            if (l != lb) l->deleteStringAndSetHSB(row);
        syncTopIndex(lb);
        break;
    }
    case CLBN_INSERT: {
        keysetModifyFlg = 1;
        const int row = lb->GetSelIndex();
        for (keysetListBox* l : all)
            if (l != lb) l->insertStringAndSetHSB(row);
        syncTopIndex(lb);
        break;
    }
    case CLBN_TOPINDEX: syncTopIndex(lb); break;
    case CLBN_LEFTKEY: moveColumn(lb, false); break;
    case CLBN_EDITED:
        // Finishing the in-place editor moves on to the next column in any case, but counts as an
        // edit only if the text changed.
        if (lb->editChanged) keysetModifyFlg = 1;
        moveColumn(lb, true);
        break;
    case CLBN_RIGHTKEY: moveColumn(lb, true); break;
    default: break;
    }
}

// Takes the selection to the neighbouring column and wraps at the edges: right of the comment
// comes the source of the next row, left of the source the comment of the row above. At the last
// or first row it wraps within that row, so with 5 rows, right from the comment of row 4 gives the
// source of row 4.
void CclientWindow::moveColumn(keysetListBox* from, bool right) {
    // Read before the selection is taken off, since afterwards the list no longer knows the row.
    int row = from->GetSelIndex();
    from->SetSelIndex(-1);
    keysetListBox* target;
    if (right) {
        if (from == keysetSrcLb) target = keysetDstLb;
        else if (from == keysetDstLb) target = keysetKeyCmtLb;
        else {
            target = keysetSrcLb;
            if (row < keysetSrcLb->GetCount() - 1) ++row;
        }
    } else {
        if (from == keysetKeyCmtLb) target = keysetDstLb;
        else if (from == keysetDstLb) target = keysetSrcLb;
        else {
            target = keysetKeyCmtLb;
            if (row > 0) --row;
        }
    }
    // Selected before the focus moves, so that the list already has its row when its LBN_SETFOCUS
    // is handled.
    target->SetSelIndex(row);
    target->SetFocus();
    syncTopIndex(from);
}

void CclientWindow::imeOff(HWND list) {
    // Without the shared memory block there is no way to talk to the input method, and the list
    // simply goes without.
    if (!imeStructHdl) return;
    auto* ime = static_cast<IMESTRUCT*>(GlobalLock(imeStructHdl));
    if (!ime) return;
    ime->fnc = IME_GETOPEN;
    // The input method is first asked whether it is open, and told to close only if so. The unlock
    // below pairs with the GlobalLock for both outcomes.
    if (SendIMEMessageEx(list, static_cast<LPARAM>(imeStructHdl)) != 0) {
        ime->fnc = IME_SETOPEN;
        ime->wParam = 0;
        SendIMEMessageEx(list, static_cast<LPARAM>(imeStructHdl));
    }
    GlobalUnlock(imeStructHdl);
}

void CclientWindow::wmKeysetSrcLb(UINT code) { keysetSrcDstCmtLb(code, ID_KEYSETSRCLB); }
void CclientWindow::wmKeysetDstLb(UINT code) { keysetSrcDstCmtLb(code, ID_KEYSETDSTLB); }
void CclientWindow::wmKeysetKeyCmtLb(UINT code) { keysetSrcDstCmtLb(code, ID_KEYSETKEYCMTLB); }

// Puts the captured notation into the selected rule. With no list selected, or no text, it is
// dropped without a mark.
LRESULT CclientWindow::wmChangeKeyset(WPARAM, LPARAM lParam) {
    keysetListBox* lb = nullptr;
    for (keysetListBox* l : {keysetSrcLb, keysetDstLb, keysetKeyCmtLb})
        if (l->GetSelIndex() >= 0) {
            lb = l;
            break;
        }
    const char* keys = reinterpret_cast<const char*>(lParam);
    if (!lb || !keys) return 0;
    keysetModifyFlg = 1;
    const int row = lb->GetSelIndex();
    // A row's text is replaced by deleting and inserting at the same index. The selection is
    // therefore set again below, after the row is back.
    lb->DeleteString(row);
    lb->InsertString(keys, row);
    lb->setHSB();
    // Filling the blank last row uses it up, so all three lists get a new one: with 4 rows and row
    // 3 filled, row 4 becomes the blank one.
    if (row == lb->GetCount() - 1) appendBlankRow();
    lb->SetSelIndex(row);
    lb->SetFocus();
    // Moves on as the right key would, so that after a source the destination is next.
    moveColumn(lb, true);
    return 0;
}

void CclientWindow::cmCtrlItmTab() { mvNxtItm(HWindow); }

// In a rule list Return goes one column to the right; with the focus anywhere else it acts as Tab
// does.
void CclientWindow::cmCtrlItmReturn() {
    const HWND focus = GetFocus();
    for (keysetListBox* l : {keysetSrcLb, keysetDstLb, keysetKeyCmtLb})
        if (l->HWindow == focus) {
            moveColumn(l, true);
            return;
        }
    cmCtrlItmTab();
}

// ---- The name and program fields ---------------------------------------------------

int CclientWindow::shownNamEntry() const {
    const std::string name = trimmed(fieldText(keysetNamCb, kFieldMax));
    const std::string exe = fieldText(keysetExeCb, kFieldMax);
    for (int i = 0, n = keysetNamCb->GetCount(); i < n; ++i) {
        // GetString is given no size, so an entry that would not fit the fixed buffers is passed
        // over.
        if (keysetNamCb->GetStringLen(i) > kFieldMax) continue;
        char entry[kFieldMax + 1], entryExe[kFieldMax + 1];
        keysetNamCb->GetString(entry, i);
        // Both functions cut the text in place, so the name and the program each need a copy of
        // their own.
        std::strcpy(entryExe, entry);
        getKeysetNamOfNamCbFmt(entry);
        getExeNamOfNamCbFmt(entryExe);
        // With an empty program field the name alone decides and the first entry of that name is
        // taken.
        if (trimmed(entry) == name && (exe.empty() || exe == entryExe)) return i;
    }
    return -1;
}

void CclientWindow::wmKeysetNamCb(UINT code) {
    if (code == CBN_DROPDOWN) {
        // The list opens on the entry of the key set the fields show; the
        // field keeps its text until an entry is chosen.
        const std::string text = fieldText(keysetNamCb, kFieldMax);
        // Selecting an entry below may overwrite the field's text and its edit mark, so both are
        // kept and put back.
        const int modified = keysetNamCb->getEditModify();
        namCbDropSel = shownNamEntry();
        keysetNamCb->SetSelIndex(namCbDropSel);
        keysetNamCb->SetText(text.c_str());
        keysetNamCb->setEditModify(modified);
        return;
    }
    if (code != CBN_CLOSEUP) return;
    const int i = keysetNamCb->GetSelIndex();
    if (i < 0 || keysetNamCb->GetStringLen(i) > kFieldMax) return;
    // Closed on the entry it opened on: nothing was chosen.
    if (i == std::exchange(namCbDropSel, -1)) return;
    char entry[kFieldMax + 1];
    keysetNamCb->GetString(entry, i);
    getExeNamOfNamCbFmt(entry);
    setExeNamOfExeCb(entry);
    // Posted, so that the cut is made after this notification has been dealt with, on the text the
    // field holds by then.
    PostMessage(WM_CUTEXENAM);
}

LRESULT CclientWindow::wmCutExeNam(WPARAM, LPARAM) {
    char name[kFieldMax + 1];
    keysetNamCb->GetText(name, sizeof name);
    getKeysetNamOfNamCbFmt(name);
    // Drops the space mkKeysetDat puts in front of entries with a program: " Edit (WE.EXE)" is cut
    // to " Edit " and shown as "Edit ".
    keysetNamCb->SetText(name[0] == ' ' ? name + 1 : name);
    return 0;
}

// Choosing a program brings its display name along, read at the same index of the other drop-down.
void CclientWindow::wmKeysetExe0Cb(UINT code) {
    if (code != CBN_CLOSEUP) return;
    const int i = keysetExeCb->GetSelIndex();
    if (i < 0 || keysetProNamCb->GetStringLen(i) > kFieldMax) return;
    char pro[kFieldMax + 1];
    keysetProNamCb->GetString(pro, i);
    keysetProNamCb->SetText(pro);
}

void CclientWindow::setExeNamOfExeCb(const char* exe) {
    // A null or empty program changes neither field.
    if (!exe || !*exe) return;
    keysetExeCb->SetText(exe);
    const int i = keysetExeCb->FindExactString(exe);
    // A program missing from the list is still shown, but the display name is left alone, as there
    // is none to look up.
    if (i < 0 || keysetProNamCb->GetStringLen(i) > kFieldMax) return;
    char pro[kFieldMax + 1];
    keysetProNamCb->GetString(pro, i);
    keysetProNamCb->SetText(pro);
}

namespace {

// The '(' met first, from the end, after a ')' within the last 21 characters.
char* entryParen(char* s) {
    const size_t n = std::strlen(s);
    bool close = false;
    // Going from the end finds the last pair, so a name may have parentheses of its own: in "Edit
    // (2) (WE.EXE)" the one before WE.EXE is met first. The test against n stops short entries
    // from being read before their start.
    for (size_t k = 0; k < n && k < 21; ++k) {
        char* c = s + n - 1 - k;
        if (*c == ')') close = true;
        else if (*c == '(' && close) return c;
    }
    return nullptr;
}

}  // namespace

void getKeysetNamOfNamCbFmt(char* s) {
    // The space before the parenthesis stays, which is why names are trimmed before they are
    // compared. Text without a program part is left whole.
    if (char* p = entryParen(s)) *p = '\0';
}

void getExeNamOfNamCbFmt(char* s) {
    char* p = entryParen(s);
    if (!p) return;
    // Source and target overlap, hence memmove; the 1 added takes the terminator along. "Edit
    // (WE.EXE)" becomes "WE.EXE)" and then loses its closing parenthesis.
    std::memmove(s, p + 1, std::strlen(p + 1) + 1);
    if (char* e = std::strchr(s, ')')) *e = '\0';
}

// Opens the file-local reader to the class's other functions, such as those that gather the fields
// for saving.
std::string CclientWindow::fieldText(const TComboBox* c, int size) const { return text(c, size); }
