// CclientWindow: the window inside the frame that holds every view. It makes
// all the views' controls at once and shows those of the current view, lays
// them out from the font and the movable separators, paints the texts that
// are no controls and holds the selection of key sets per program.
#pragma once
#include <string>
#include <vector>

#include "controls/cedit.h"
#include "controls/clsbox.h"
#include "editor.h"
#include "editor/swvctrls.h"
#include "framework/control.h"
#include "framework/frame.h"
#include "keysetfile.h"
#include "platform/wingdi.h"
#include "selection.h"
#include "win3/ccmbbox.h"

class CclientWindow : public TFrameWindow {
public:
    explicit CclientWindow(TWindow* parent);
    ~CclientWindow() override;
    const char* GetClassName() override;
    void GetWindowClass(WNDCLASS& wc) override;
    bool CanClose() override;
    void Paint(HDC dc, bool erase, const RECT& rect) override;

    // ---- Display ----
    HDC hdc = 0;
    HGLOBAL imeStructHdl = 0;
    void* imeStructPtr = nullptr;
    _windowFont baseFont;
    SIZE runTitleSize{};
    int16_t partsNo = 0;   // the view shown: PARTS_SELECT ...
    int16_t separateLine = 100;
    int16_t keysetSeparateLine[2] = {100, 200};
    RECT separateLineRect{};
    RECT keysetSeparateLineRect[2]{};
    int16_t dragLineX = -1;
    RECT* dragLineRect = nullptr;
    int16_t dragLineNo = 0;
    swivelCheckBox* runCkb[RUNCKB_MAX] = {};
    int16_t runCkbCnt = 0;
    int16_t runCkbRows = 0;
    int16_t keysetModifyFlg = 0;
    int namCbDropSel = -1;   // the name drop-down's entry as it opened

    // ---- The views' controls ----
    swivelListBox* proLb;
    swivelListBox* partsLb;
    TStatic* runTitleSt;
    TStatic* partsTitleSt;
    TStatic* filNamSt;
    TStatic* keysetNamSt;
    CcomboBox* keysetNamCb;
    TStatic* keysetExeSt;
    CcomboBox* keysetExeCb;
    TStatic* keysetProNamSt;
    CcomboBox* keysetProNamCb;
    TStatic* keysetCmtSt;
    Cedit* keysetCmtEdt;
    TStatic* keysetSrcSt;
    keysetListBox* keysetSrcLb;
    TStatic* keysetDstSt;
    keysetListBox* keysetDstLb;
    TStatic* keysetKeyCmtSt;
    keysetListBox* keysetKeyCmtLb;
    ClistBox* delLdFilLb;
    TEdit* moniterEdt;

    // ---- The selection data ----
    CselectData sel;
    // The choices as the last settings write took them, for the rebuild
    // after the engine's reload: what the file then holds when the write
    // worked, and still what the person chose when it did not.
    struct keptChoices {
        bool valid = false;
        std::vector<std::string> status;
        std::string program;
        int16_t separate = 100;
    } kept;
    // The blocks the key settings view stands for: the one it was loaded
    // from and those it was saved into since; none for a new key set.
    std::vector<keysetOrigin> viewBlocks;
    const keysetOrigin* viewBlockIn(const char* path, const keysetBlock& ks) const;

    // ---- Views ----
    void showParts(int16_t n);
    void showSwivel(int cmdShow);
    void showKeyset(int cmdShow);
    void showDelLdFil(int cmdShow);
    void showMoniter(int cmdShow);
    void resizeOfSwivel(long width, long height);
    // The lines a header's text takes at width pixels (one to three).
    int headerLines(TStatic* header, int width) const;
    void resizeOfKeyset(long width, long height);
    void resizeOfDelLdFil(long width, long height);
    void resizeOfMoniter(long width, long height);
    // The current view laid out for the window's size.
    void resizeOfParts();
    // View n shown, laid out, with its menu states and status text.
    void switchView(int16_t n, const char* status);
    void dpSeparateLine(int x, const RECT& rect);
    void dpStatus(const char* text);
    void modifyBaseFont(HFONT font);
    // Top-level items 1 to 4 of the frame's menu, greyed where asked.
    void setMenuByPosition(bool grey1, bool grey2, bool grey3, bool grey4);
    // The key settings view edits a key set that has no file yet.
    bool editingNewFile() const;

    // ---- Selection ----
    void mkSetItmDat();
    void setPartsLbData();
    void selPartsLb();
    void setRunCkb();
    // False, after a box that says so, when the file was not written; with
    // toDisk the writes reach the disk before it answers.
    bool writeProfile(bool toDisk = true);
    void remake();
    setItm* selectedItm() const;

    // ---- Handlers ----
    LRESULT wmRunCkbClicked(WPARAM id, LPARAM);
    LRESULT wmStartKeysetKeyin(WPARAM column, LPARAM);
    void wmProLb(UINT code);
    void wmPartsLb(UINT code);
    void cmSelect();
    void cmKeyset();
    void cmDelOfLdFil();
    void cmMoniter();
    int EvCreate(CREATESTRUCT& cs);
    void EvSize(UINT sizeType, const TSize& size);
    void EvLButtonDown(UINT keys, const TPoint& point);
    void EvLButtonUp(UINT keys, const TPoint& point);
    void EvMouseMove(UINT keys, const TPoint& point);
    bool EvSetCursor(HWND window, UINT hitTest, UINT mouseMsg);
    void EvRButtonDown(UINT keys, const TPoint& point);

    // ---- Key set editing ----
    void mkKeysetDat(const char* path);
    void setKeysetData(const char* path, const char* name, const char* exe, int which = -1);
    void appendBlankRow();
    keysetListBox* ruleLb(int id) const;
    void syncTopIndex(keysetListBox* from);
    void keysetSrcDstCmtLb(UINT code, int id);
    void moveColumn(keysetListBox* from, bool right);
    void imeOff(HWND list);
    void wmKeysetSrcLb(UINT code);
    void wmKeysetDstLb(UINT code);
    void wmKeysetKeyCmtLb(UINT code);
    LRESULT wmChangeKeyset(WPARAM, LPARAM keys);
    void cmCtrlItmTab();
    void cmCtrlItmReturn();
    void wmKeysetNamCb(UINT code);
    // The name drop-down's entry of the key set the fields show, or -1.
    int shownNamEntry() const;
    void wmKeysetExe0Cb(UINT code);
    LRESULT wmCutExeNam(WPARAM, LPARAM);
    void setExeNamOfExeCb(const char* exe);
    std::string fieldText(const TComboBox* c, int size) const;

    // ---- Key set files ----
    int checkSave();
    void resetKeysetModifyFlg();
    void cmFileNew();
    void newKeyset();
    void cmFileOpen();
    void openKeyset(const char* path);
    void cmFileSave();
    void cmFileSaveAs();
    bool saveKeyset(const char* path, int deleteOnly);
    bool saveRefused = false;   // the last save failed or was declined
    // The file the key settings view saves into: filNamSt's whole text.
    std::string keysetPath() const;
    keysetBlock editedKeyset() const;
    bool fileDialog(bool save);

    // ---- Deleting, the monitor ----
    void cmDelOfItm();
    void wmDelLdFilLb(UINT code);
    LRESULT wmDpMoniter(WPARAM crlf, LPARAM text);
    void dpMoniter(const char* text, bool crlf);
    void dpMoni(const char* text);
    void dpMoniNocr(const char* text);

    FW_RESPONSE_TABLE(CclientWindow);

private:
    int textWidth(const char* text, int count) const;
};

// The entry " name (PROGRAM.EXE)" of the name drop-down cut to its name part
// or to its program file name, in place.
void getKeysetNamOfNamCbFmt(char* s);
void getExeNamOfNamCbFmt(char* s);
