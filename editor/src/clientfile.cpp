// Key set files in the client window: the save question, new key sets,
// opening, saving and save-as, deleting a key set and a loaded file, and the
// monitor view's text.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "clientwnd.h"
#include "controls/rowtext.h"
#include "defline.h"
#include "help.h"
#include "keysetfile.h"
#include "monitext.h"
#include "swivel_txt/texts.h"
#include "swivellb.h"

// Moves key sets between the view's fields and their files. New and open first go through
// checkSave; saving, save-as and deleting all end in saveKeyset, which gathers the fields and
// hands them to saveKeysetFile. The save commands return nothing, so a refusal travels back to
// checkSave in saveRefused. The path lives in the file field, where TXT_NEW_FILE stands for a key
// set without a file, and viewBlocks remembers which blocks in which files the view stands for.
// The monitor functions at the end append text to an edit field of limited length.
extern OPENFILENAME cmnDlg;   // the file dialogs' one record (help.cpp)

int CclientWindow::checkSave() {
    // An edit may be marked in any of five places. When none is marked the answer is IDNO without
    // a question, so callers need only test for IDCANCEL.
    const bool changed = keysetModifyFlg || keysetNamCb->getEditModify() || keysetExeCb->getEditModify() ||
                         keysetProNamCb->getEditModify() || keysetCmtEdt->IsModified();
    if (!changed) return IDNO;
    char msg[1200];
    std::snprintf(msg, sizeof msg, swivel_txt::TXT_SAVE_QUESTION, keysetPath().c_str());
    const int answer = ::MessageBox(HWindow, msg, swivel_txt::TXT_CAPTION, MB_YESNOCANCEL);
    if (answer == IDYES) {
        // Cleared first, since saveKeyset only ever sets it and an earlier refusal would otherwise
        // count against this save.
        saveRefused = false;
        cmFileSave();
        // A save that did not happen keeps the edit, and the operation that
        // asked does not go on over it.
        if (saveRefused) return IDCANCEL;
    }
    // After No the marks go too, though nothing was written, so the same edit is not asked about
    // twice.
    if (answer != IDCANCEL) resetKeysetModifyFlg();
    return answer;
}

void CclientWindow::resetKeysetModifyFlg() {
    keysetModifyFlg = 0;
    keysetNamCb->setEditModify(0);
    keysetExeCb->setEditModify(0);
    keysetProNamCb->setEditModify(0);
    keysetCmtEdt->ClearModify();
}

void CclientWindow::cmFileNew() {
    if (checkSave() == IDCANCEL) return;
    // cmKeyset may load the selected key set into the view; newKeyset comes after it and empties
    // the fields again.
    if (partsNo != PARTS_KEYSET) cmKeyset();
    newKeyset();
}

void CclientWindow::newKeyset() {
    filNamSt->SetText(swivel_txt::TXT_NEW_FILE);
    // Without this a later save could take a block of the earlier key set for the one being
    // edited, and replace it unasked.
    viewBlocks.clear();
    keysetNamCb->SetText("");
    keysetExeCb->SetText("");
    keysetProNamCb->SetText("");
    keysetCmtEdt->SetText("");
    keysetSrcLb->clearListAndSetHSB();
    keysetDstLb->clearListAndSetHSB();
    keysetKeyCmtLb->clearListAndSetHSB();
    // The row new rules are captured into, as every loaded key set has.
    appendBlankRow();
    // Comes after the fields are filled, so that marks left by filling them do not count as an
    // edit.
    resetKeysetModifyFlg();
    resizeOfKeyset(-1, -1);
}

// Opening and saving share one record, so the flags are set anew each time. The chosen path stays
// in cmnDlg.lpstrFile for the caller; false means that no file was chosen.
bool CclientWindow::fileDialog(bool save) {
    prepareFileDialog(Parent ? Parent->HWindow : HWindow);
    cmnDlg.Flags = save ? OFN_OVERWRITEPROMPT : 0;
    return save ? GetSaveFileName(&cmnDlg) != 0 : GetOpenFileName(&cmnDlg) != 0;
}

void CclientWindow::cmFileOpen() {
    if (checkSave() == IDCANCEL) return;
    if (!fileDialog(false)) return;
    writeProfile();
    openKeyset(cmnDlg.lpstrFile);
    remake();
}

void CclientWindow::openKeyset(const char* path) { appLdDefLsAndOpen(path); }

std::string CclientWindow::keysetPath() const {
    // The whole path, however long: a path cut short names another file.
    std::string s(static_cast<size_t>(filNamSt->GetTextLen()) + 1, '\0');
    // The buffer has one place more for the terminator: a path of 12 characters is read into 13
    // and cut back to 12 below.
    filNamSt->GetText(s.data(), static_cast<int>(s.size()));
    s.resize(std::strlen(s.c_str()));
    return s;
}

void CclientWindow::cmFileSave() {
    writeProfile();
    const std::string file = keysetPath();
    // A key set still carrying the new-file text has no path to write to and is sent on to
    // save-as.
    if (file != swivel_txt::TXT_NEW_FILE) saveKeyset(file.c_str(), 0);
    else cmFileSaveAs();
    remake();
}

void CclientWindow::cmFileSaveAs() {
    if (!fileDialog(true)) return;
    writeProfile();
    // The file field keeps the file the engine converts from: the copy is
    // edited once it is opened, and a key set without a file asks again.
    saveKeyset(cmnDlg.lpstrFile, 0);
    remake();
}

// Copies the view into a block. The three text fields and the comment are taken up to 500
// characters each, the comment's buffer having one more for the terminator.
keysetBlock CclientWindow::editedKeyset() const {
    keysetBlock k;
    k.nam = fieldText(keysetNamCb, 500);
    k.exe = fieldText(keysetExeCb, 500);
    k.proNam = fieldText(keysetProNamCb, 500);
    char cmt[501];
    keysetCmtEdt->GetText(cmt, sizeof cmt);
    k.cmt = cmt;
    // The source list's count serves all three columns, so a rule keeps its parts together; the
    // lists are kept at equal length by the key settings view.
    const int rows = keysetSrcLb->GetCount();
    k.src = ctl::rowTexts(*keysetSrcLb, rows);
    k.dst = ctl::rowTexts(*keysetDstLb, rows);
    k.keyCmt = ctl::rowTexts(*keysetKeyCmtLb, rows);
    return k;
}

// The pointer leads into viewBlocks and is good only until that list next changes. Null means the
// view does not stand for a block of this name and program in that file.
const keysetOrigin* CclientWindow::viewBlockIn(const char* path, const keysetBlock& ks) const {
    for (const keysetOrigin& o : viewBlocks)
        if (o.isBlockOf(path, ks)) return &o;
    return nullptr;
}

// Writes the edited key set into the file at path, or takes it out when deleteOnly is not 0. Each
// false return sets saveRefused, and the edit marks are cleared only on success.
bool CclientWindow::saveKeyset(const char* path, int deleteOnly) {
    keysetBlock k = editedKeyset();
    // A block the view already stands for is replaced without a question, its number telling it
    // from others alike. A delete is not questioned here either, as cmDelOfItm has asked before.
    if (const keysetOrigin* o = viewBlockIn(path, k)) {
        k.which = o->which;
    } else if (!deleteOnly && countKeysetBlocks(path, k) > 0) {
        // Another key set of the same name and program is in the file: it
        // is replaced only when the person says so.
        char msg[1200];
        std::snprintf(msg, sizeof msg, swivel_txt::TXT_REPLACE_QUESTION, path, trimmed(k.nam).c_str(),
                      trimmed(k.exe).c_str());
        if (::MessageBox(HWindow, msg, swivel_txt::TXT_CAPTION, MB_YESNO) != IDYES) {
            saveRefused = true;
            return false;
        }
    }
    setWaitCursor(HWindow);
    const keysetSaveOutcome r = saveKeysetFile(path, k, deleteOnly != 0);
    char msg[1200];
    msg[0] = '\0';
    switch (r.result) {
    case keysetSaveResult::saved: break;
    case keysetSaveResult::cannotOpen:
        std::snprintf(msg, sizeof msg, swivel_txt::TXT_CANNOT_OPEN, path);
        break;
    case keysetSaveResult::readOnly:
        std::snprintf(msg, sizeof msg, swivel_txt::TXT_READ_ONLY, path);
        break;
    case keysetSaveResult::cannotReplace:
        std::snprintf(msg, sizeof msg, swivel_txt::TXT_CANNOT_REPLACE, path, r.workPath.c_str());
        break;
    case keysetSaveResult::cannotMakeWork:
        std::snprintf(msg, sizeof msg, swivel_txt::TXT_CANNOT_MAKE_WORK, r.dir.c_str(), r.workPath.c_str());
        break;
    case keysetSaveResult::cannotWrite:
        std::snprintf(msg, sizeof msg, swivel_txt::TXT_CANNOT_WRITE, path);
        break;
    }
    if (r.result != keysetSaveResult::saved) {
        // The wait pointer goes with a mouse capture, which is given up before the error box needs
        // the mouse.
        resetWaitCursor(HWindow);
        errMsg(msg);
        saveRefused = true;
        return false;
    }
    // The view stands for the block written from now on.
    if (!deleteOnly && !viewBlockIn(path, k)) viewBlocks.push_back({path, trimmed(k.nam), trimmed(k.exe), r.which});
    setDefineFile();
    resetWaitCursor(HWindow);
    resetKeysetModifyFlg();
    return true;
}

// ---- Deleting --------------------------------------------------------------------------

void CclientWindow::cmDelOfItm() {
    // Kept because cmKeyset changes partsNo, and the last line returns to the selection view, also
    // after Cancel.
    const int16_t prev = partsNo;
    dpStatus(" ");
    // From the selection view the key settings are opened first, so the path and name read below
    // are those of the selected key set.
    if (partsNo == PARTS_SELECT) cmKeyset();
    if (partsNo != PARTS_KEYSET) return;
    setMenuByPosition(false, false, false, false);
    const std::string file = keysetPath();
    const std::string name = fieldText(keysetNamCb, 300);
    char msg[1200];
    std::snprintf(msg, sizeof msg, swivel_txt::TXT_DELETE_KEYSET, file.c_str(), name.c_str());
    if (::MessageBox(HWindow, msg, swivel_txt::TXT_DELETE_CAPTION, MB_OKCANCEL) == IDOK) {
        writeProfile();
        // A successful delete leaves the edit marks cleared, so the checkSave inside cmFileNew has
        // nothing to ask.
        saveKeyset(file.c_str(), 1);
        cmFileNew();
        remake();
    }
    if (prev == PARTS_SELECT) cmSelect();
}

void CclientWindow::wmDelLdFilLb(UINT code) {
    if (code != CLBN_DELETED) return;
    setWaitCursor(HWindow);
    writeProfile();
    // No single file is taken out: the loaded set is emptied and built again from the rows now in
    // the list, in list order.
    clearAppLdDefLs();
    const int rows = delLdFilLb->GetCount();
    for (int i = 0; i < rows; ++i) {
        // Every loaded file stays loaded, however long its path.
        appLdDefLsAndOpen(ctl::rowText(*delLdFilLb, i).c_str());
    }
    setDefineFile();
    remake();
    resetWaitCursor(HWindow);
}

// ---- The monitor -----------------------------------------------------------------------

LRESULT CclientWindow::wmDpMoniter(WPARAM crlf, LPARAM text) {
    dpMoniter(reinterpret_cast<const char*>(text), crlf != 0);
    return 0;
}

// Appends text to the monitor's edit field chunk by chunk, dropping text from the front when
// moniterDropCount asks for it. Setting both ends of the selection to one high position puts the
// insertion point at the end of shorter text, so replacing the empty selection appends.
void CclientWindow::dpMoniter(const char* text, bool crlf) {
    const HWND ed = moniterEdt->HWindow;
    const long lines = static_cast<long>(::SendMessage(ed, EM_GETLINECOUNT, 0, 0));
    const long last = static_cast<long>(::SendMessage(ed, EM_LINEINDEX, static_cast<WPARAM>(lines - 1), 0));
    for (const std::string& chunk : moniterChunks(text, crlf)) {
        // The drop selects the characters from 0 up to drop and replaces them with nothing. If the
        // field is still too long after that, it is emptied as a last resort.
        if (const long drop = moniterDropCount(last, chunk.size()); drop > 0) {
            ::SendMessage(ed, EM_SETSEL, 0, MAKELPARAM(0, drop));
            ::SendMessage(ed, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(""));
            if (::GetWindowTextLength(ed) > MONITER_KEEP + 1014) moniterEdt->SetText("");
        }
        ::SendMessage(ed, EM_SETSEL, 0, MAKELPARAM(32100, 32100));
        ::SendMessage(ed, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(chunk.c_str()));
    }
}

// The pair differs only in the crlf flag, which moniterChunks gets along with the text.
void CclientWindow::dpMoni(const char* text) { dpMoniter(text, true); }
void CclientWindow::dpMoniNocr(const char* text) { dpMoniter(text, false); }
