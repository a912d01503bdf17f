// The file dialogs as the user meets them: opened by a program, driven with
// keys and clicks, their questions asked in message boxes, their answers in
// the record; and the same through the driver's queued answers.
#include "cdlgfixture.h"

namespace cdlgtest {
namespace {

// Each test prepares the one record in state() and calls openDialog, which posts kOpen and runs
// the desktop until it is idle. A dialog that waits for the user is then still inside the
// program's call, so the test can send keys and clicks, and even change the record. When the
// dialog closes, mainProc appends the call's result and error code to state(), and the driver's
// own lists hold what was asked and chosen. Buffers, flags and answers carry over from one dialog
// to the next within a test, so tests that open several reset what must not carry over.
std::vector<std::string> rows(HWND list) {
    std::vector<std::string> out;
    LRESULT n = SendMessage(list, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < n; ++i) {
        char t[260] = "";
        SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(t));
        out.push_back(t);
    }
    return out;
}

using Rows = std::vector<std::string>;

class FileDlg : public CdlgDesk {
protected:
    // The base SetUp replaces state() with a fresh State and points the record at its buffers, so
    // the filter and the initial folder must be set after it or they would be lost.
    void SetUp() override {
        CdlgDesk::SetUp();
        makeFile("DATA/ALPHA.DEF");
        makeFile("DATA/BETA.DEF");
        makeFile("DATA/NOTES.TXT");
        makeFolder("DATA/OLD");
        makeFile("DATA/OLD/GAMMA.DEF");
        // Each '|' becomes a NUL and setFilter adds one more, so the last pair is followed by the
        // empty string that ends the list. This gives three types, with *.def first.
        setFilter("Key sets (*.def)|*.def|Texts (*.txt)|*.txt|All|*.*|");
        state().ofn.lpstrInitialDir = "C:\\DATA";
    }
    static std::string caption(HWND h) {
        char t[128];
        GetWindowText(h, t, sizeof t);
        return t;
    }
    // The last answer and the file buffer; the dialog must be gone.
    void expectChosen(const std::string& path) {
        // A failed ASSERT here leaves only this helper, and the calling test runs on.
        ASSERT_TRUE(emu::openDialogs().empty());
        // The whole vector is compared, so exactly one dialog may have answered. A test that opens
        // another must clear the answers first.
        ASSERT_EQ(state().answers, std::vector<int>{TRUE});
        EXPECT_EQ(std::string(state().file), path);
        ASSERT_FALSE(emu::fileDialogs().empty());
        // The driver's record of the dialog must agree with what the program finds in its own
        // buffer.
        EXPECT_EQ(emu::fileDialogs().back().path, path);
        EXPECT_EQ(emu::fileDialogs().back().answer, IDOK);
    }
    size_t boxes() const { return emu::messageBoxes().size(); }
};

TEST_F(FileDlg, OpensInTheInitialFolderWithTheFirstFilterAndItsJapaneseTitle) {
    HWND dlg = openDialog();
    ASSERT_TRUE(dlg);
    EXPECT_EQ(caption(dlg), sjis("ファイルを開く"));
    EXPECT_FALSE(IsWindowEnabled(state().main)) << "the owner waits";
    EXPECT_EQ(text(dlg, FD_DIRTEXT), "C:\\DATA");
    EXPECT_EQ(text(dlg, FD_NAME), "*.def");
    EXPECT_EQ(rows(item(dlg, FD_FILES)), (Rows{"ALPHA.DEF", "BETA.DEF"}));
    // The file pattern does not apply to folders: OLD is listed although it does not match *.def.
    EXPECT_EQ(rows(item(dlg, FD_DIRS)), (Rows{"[..]", "[OLD]"}));
    EXPECT_EQ(SendDlgItemMessage(dlg, FD_TYPES, CB_GETCOUNT, 0, 0), 3);
    EXPECT_EQ(SendDlgItemMessage(dlg, FD_TYPES, CB_GETCURSEL, 0, 0), 0);
    EXPECT_EQ(SendDlgItemMessage(dlg, FD_DRIVES, CB_GETCURSEL, 0, 0), 0);
    EXPECT_NE(words(dlg, FD_DRIVES).find("[-c-]"), std::string::npos);
    EXPECT_EQ(GetFocus(), item(dlg, FD_NAME));
    std::string labels;
    for (HWND c : emu::childWindows(dlg))
        if (static_cast<WORD>(GetDlgCtrlID(c)) == 0xFFFF) labels += caption(c) + "|";
    EXPECT_EQ(labels, sjis("ファイル名(&N):|ディレクトリ(&D):|ファイルの種類(&T):|ドライブ(&V):|"));
}

TEST_F(FileDlg, ANameTypedAndEnterChooseTheFileWithItsOffsetsAndTitle) {
    HWND dlg = openDialog();
    retype(dlg, "beta.def");
    key(VK_RETURN);
    expectChosen("C:\\DATA\\BETA.DEF");
    const OPENFILENAME& o = state().ofn;
    // Offsets count bytes from 0: in C:\DATA\BETA.DEF the name starts at 8 after the second
    // backslash, the dot is at 12 and the extension starts at 13.
    EXPECT_EQ(o.nFileOffset, 8u);
    EXPECT_EQ(o.nFileExtension, 13u);
    EXPECT_STREQ(state().title, "BETA.DEF");
    // nFilterIndex counts from 1, while the combo box numbers the same first type 0.
    EXPECT_EQ(o.nFilterIndex, 1u);
    EXPECT_EQ(state().errors.back(), 0u);
    EXPECT_TRUE(IsWindowEnabled(state().main));
    EXPECT_EQ(emu::fileDialogs().back().title, sjis("ファイルを開く"));
}

TEST_F(FileDlg, AFileClickedInTheListThenOkIsChosen) {
    HWND dlg = openDialog();
    clickAt(rowPoint(item(dlg, FD_FILES), 0));
    EXPECT_EQ(text(dlg, FD_NAME), "ALPHA.DEF");
    click(item(dlg, IDOK));
    expectChosen("C:\\DATA\\ALPHA.DEF");
}

TEST_F(FileDlg, TheTypeListAndATypedPatternFilterTheFiles) {
    HWND dlg = openDialog();
    chord(VK_MENU, 'T');   // the label's mnemonic: the focus to the type list
    ASSERT_EQ(GetFocus(), item(dlg, FD_TYPES));
    // Moving the selection is enough to refill the file list and put the pattern in the name
    // field; no Enter is needed.
    key(VK_DOWN);
    EXPECT_EQ(rows(item(dlg, FD_FILES)), Rows{"NOTES.TXT"});
    EXPECT_EQ(text(dlg, FD_NAME), "*.txt");
    retype(dlg, "*.*");
    key(VK_RETURN);
    ASSERT_EQ(emu::openDialogs(), std::vector<HWND>{dlg}) << "a pattern only filters";
    EXPECT_EQ(rows(item(dlg, FD_FILES)), (Rows{"ALPHA.DEF", "BETA.DEF", "NOTES.TXT"}));
    retype(dlg, "n*.*");
    key(VK_RETURN);
    EXPECT_EQ(rows(item(dlg, FD_FILES)), Rows{"NOTES.TXT"});
    retype(dlg, "notes.txt");
    key(VK_RETURN);
    expectChosen("C:\\DATA\\NOTES.TXT");
}

TEST_F(FileDlg, FoldersAreOpenedByADoubleClickOrByName) {
    HWND dlg = openDialog();
    doubleClickRow(item(dlg, FD_DIRS), 1);   // [OLD]
    EXPECT_EQ(text(dlg, FD_DIRTEXT), "C:\\DATA\\OLD");
    EXPECT_EQ(rows(item(dlg, FD_FILES)), Rows{"GAMMA.DEF"});
    // OLD has no folders of its own, so [..] is now row 0, the row the next double click uses.
    EXPECT_EQ(rows(item(dlg, FD_DIRS)), Rows{"[..]"});
    doubleClickRow(item(dlg, FD_DIRS), 0);   // [..]
    EXPECT_EQ(text(dlg, FD_DIRTEXT), "C:\\DATA");
    retype(dlg, "..");
    key(VK_RETURN);
    EXPECT_EQ(text(dlg, FD_DIRTEXT), "C:\\");
    // The root has no parent and so no [..] row.
    EXPECT_EQ(rows(item(dlg, FD_DIRS)), (Rows{"[APPS]", "[DATA]", "[SWIVEL]", "[WINDOWS]"}));
    // A relative path is resolved from the folder the dialog shows, here C:\, and comes back in
    // capitals.
    retype(dlg, "data\\old\\gamma.def");
    key(VK_RETURN);
    expectChosen("C:\\DATA\\OLD\\GAMMA.DEF");
}

TEST_F(FileDlg, AMissingFileUnderFileMustExistIsReportedAndTheDialogStays) {
    state().ofn.Flags = OFN_FILEMUSTEXIST;
    HWND dlg = openDialog();
    retype(dlg, "nothere.def");
    key(VK_RETURN);
    ASSERT_EQ(boxes(), 1u);
    const emu::MessageBoxRecord& b = emu::messageBoxes().back();
    EXPECT_EQ(b.caption, sjis("ファイルを開く"));
    // The message shows the full path in capitals, so the typed name is resolved against C:\DATA
    // before the file is looked for.
    EXPECT_EQ(b.text, sjis("C:\\DATA\\NOTHERE.DEF\nファイルが見つかりません。\nファイル名を確認してください。"));
    EXPECT_EQ(b.owner, dlg);
    EXPECT_EQ(emu::openDialogs(), std::vector<HWND>{dlg});
    retype(dlg, "nofolder\\x.def");
    key(VK_RETURN);
    ASSERT_EQ(boxes(), 2u);
    EXPECT_NE(emu::messageBoxes().back().text.find(sjis("パスが見つかりません")), std::string::npos);
    retype(dlg, "bad name");
    key(VK_RETURN);
    ASSERT_EQ(boxes(), 3u);
    EXPECT_NE(emu::messageBoxes().back().text.find(sjis("ファイル名が正しくありません")), std::string::npos);
    // Three refusals have not ended the call: mainProc appends an answer only once GetOpenFileName
    // returns.
    EXPECT_TRUE(state().answers.empty());
}

TEST_F(FileDlg, ACancelledDialogAnswersFalseWithTheBufferUnchanged) {
    std::strcpy(state().file, "C:\\DATA\\ALPHA.DEF");
    HWND dlg = openDialog();
    // The path in the buffer is split: its folder sets where the dialog starts and only the name
    // goes into the field.
    EXPECT_EQ(text(dlg, FD_NAME), "ALPHA.DEF") << "the name given starts in its folder";
    retype(dlg, "beta.def");
    click(item(dlg, IDCANCEL));
    ASSERT_EQ(state().answers, std::vector<int>{FALSE});
    EXPECT_EQ(state().errors.back(), 0u) << "a cancel is no failure";
    EXPECT_STREQ(state().file, "C:\\DATA\\ALPHA.DEF");
    EXPECT_STREQ(state().title, "");
    EXPECT_EQ(emu::fileDialogs().back().answer, IDCANCEL);
    dlg = openDialog();
    key(VK_ESCAPE);
    // The answers were not cleared after the first cancel, so both are here.
    EXPECT_EQ(state().answers, (std::vector<int>{FALSE, FALSE}));
    EXPECT_STREQ(state().file, "C:\\DATA\\ALPHA.DEF");
}

TEST_F(FileDlg, SavingOverAFileAsksFirstAndNoKeepsTheDialog) {
    state().ofn.Flags = OFN_OVERWRITEPROMPT;
    HWND dlg = openDialog(true);
    EXPECT_EQ(caption(dlg), sjis("名前を付けて保存"));
    // The answer is queued before the Enter that raises the question, ready for the box to take.
    emu::queueAnswer(IDNO);
    retype(dlg, "alpha.def");
    key(VK_RETURN);
    ASSERT_EQ(boxes(), 1u);
    const emu::MessageBoxRecord& b = emu::messageBoxes().back();
    EXPECT_EQ(b.text, sjis("C:\\DATA\\ALPHA.DEF は既に存在します。\n上書きしますか?"));
    // The low four bits of a message box style hold its set of buttons; the icon and default
    // button bits are masked off.
    EXPECT_EQ(b.style & 0x0F, MB_YESNO);
    EXPECT_EQ(b.answer, IDNO);
    EXPECT_EQ(emu::openDialogs(), std::vector<HWND>{dlg});
    emu::queueAnswer(IDYES);
    // After No the name field still holds alpha.def, so Enter alone asks the same question again.
    key(VK_RETURN);
    expectChosen("C:\\DATA\\ALPHA.DEF");
    EXPECT_EQ(boxes(), 2u);
    // A new name is not asked about.
    state().answers.clear();
    dlg = openDialog(true);
    retype(dlg, "fresh.def");
    key(VK_RETURN);
    expectChosen("C:\\DATA\\FRESH.DEF");
    EXPECT_EQ(boxes(), 2u);
}

TEST_F(FileDlg, TheDefaultExtensionAndTheFlagsComeBack) {
    state().ofn.lpstrDefExt = "def";
    HWND dlg = openDialog(true);
    ASSERT_TRUE(item(dlg, FD_READONLY));
    click(item(dlg, FD_READONLY));
    retype(dlg, "new");
    key(VK_RETURN);
    expectChosen("C:\\DATA\\NEW.DEF");
    EXPECT_TRUE(state().ofn.Flags & OFN_READONLY);
    EXPECT_FALSE(state().ofn.Flags & OFN_EXTENSIONDIFFERENT);
    state().answers.clear();
    // The assignment also drops the OFN_READONLY that the first dialog left in the flags.
    state().ofn.Flags = OFN_HIDEREADONLY;
    dlg = openDialog(true);
    EXPECT_FALSE(item(dlg, FD_READONLY));
    retype(dlg, "new.txt");
    key(VK_RETURN);
    expectChosen("C:\\DATA\\NEW.TXT");
    // The typed extension TXT is kept and differs from the default "def", which is what this flag
    // reports.
    EXPECT_TRUE(state().ofn.Flags & OFN_EXTENSIONDIFFERENT);
}

TEST_F(FileDlg, ABufferTooSmallAnswersFalseWithTheSizeItNeeds) {
    // C:\DATA\ALPHA.DEF is 17 bytes and its NUL makes 18, so 10 cannot hold it.
    state().ofn.nMaxFile = 10;
    HWND dlg = openDialog();
    retype(dlg, "alpha.def");
    key(VK_RETURN);
    EXPECT_TRUE(emu::openDialogs().empty());
    ASSERT_EQ(state().answers, std::vector<int>{FALSE});
    EXPECT_EQ(state().errors.back(), FNERR_BUFFERTOOSMALL);
    auto* f = reinterpret_cast<unsigned char*>(state().file);
    // The needed size replaces the path as a 16-bit number in the first two bytes, low byte first:
    // 18 and 0.
    EXPECT_EQ(f[0] | (f[1] << 8), 18) << "C:\\DATA\\ALPHA.DEF and its NUL";
}

TEST_F(FileDlg, ABadRecordFailsWithoutADialog) {
    // Each step mends the previous fault before making the next, so every error code has a single
    // cause.
    state().ofn.lStructSize = 40;
    EXPECT_FALSE(openDialog());
    EXPECT_EQ(state().errors.back(), CDERR_STRUCTSIZE);
    state().ofn.lStructSize = OPENFILENAME_SIZE;
    // The record's hook pointer is still null from the reset in SetUp, so the flag asks for a hook
    // that is not there.
    state().ofn.Flags = OFN_ENABLEHOOK;
    EXPECT_FALSE(openDialog());
    EXPECT_EQ(state().errors.back(), CDERR_NOHOOK);
    state().ofn.Flags = 0;
    state().ofn.lpstrFile = nullptr;
    EXPECT_FALSE(openDialog());
    EXPECT_EQ(state().errors.back(), CDERR_INITIALIZATION);
    EXPECT_EQ(state().answers, (std::vector<int>{FALSE, FALSE, FALSE}));
    EXPECT_TRUE(emu::fileDialogs().empty());
}

TEST_F(FileDlg, TheNextDialogOpensWhereTheLastChoseUnlessNoChangeDir) {
    state().ofn.lpstrInitialDir = nullptr;
    HWND dlg = openDialog();
    EXPECT_EQ(text(dlg, FD_DIRTEXT), "C:\\APPS") << "at first, the program's own folder";
    // The flag is set while the dialog is already open, so it counts only because the record's
    // flags are read when the file is chosen. The same holds where it is cleared below.
    state().ofn.Flags = OFN_NOCHANGEDIR;
    // The leading backslash starts at the root of the current drive, so the path does not depend
    // on C:\APPS.
    retype(dlg, "\\data\\alpha.def");
    key(VK_RETURN);
    state().file[0] = 0;   // a path given would start there
    dlg = openDialog();
    EXPECT_EQ(text(dlg, FD_DIRTEXT), "C:\\APPS");
    state().ofn.Flags = 0;
    retype(dlg, "\\data\\old\\gamma.def");
    key(VK_RETURN);
    state().file[0] = 0;
    dlg = openDialog();
    EXPECT_EQ(text(dlg, FD_DIRTEXT), "C:\\DATA\\OLD");
}

// ---- Queued answers -----------------------------------------------------------------

TEST_F(FileDlg, AQueuedFileIsTakenAsIfTypedAndConfirmed) {
    emu::queueFileAnswer("C:\\DATA\\BETA.DEF");
    // The queued file is taken while openDialog runs the desktop, so the dialog has already closed
    // and no window comes back.
    EXPECT_FALSE(openDialog());
    expectChosen("C:\\DATA\\BETA.DEF");
    EXPECT_EQ(state().ofn.nFileOffset, 8u);
    EXPECT_STREQ(state().title, "BETA.DEF");
    // A folder moves the dialog; the next file is taken from there.
    state().answers.clear();
    // OLD is relative to C:\DATA, and gamma.def is then looked for in C:\DATA\OLD. The folder uses
    // up one queued answer without closing the dialog.
    emu::queueFileAnswer("OLD");
    emu::queueFileAnswer("gamma.def");
    EXPECT_FALSE(openDialog());
    expectChosen("C:\\DATA\\OLD\\GAMMA.DEF");
}

TEST_F(FileDlg, AQueuedCancelAnswersFalseWithTheBufferUnchanged) {
    std::strcpy(state().file, "untouched");
    emu::queueAnswer(IDCANCEL);
    EXPECT_FALSE(openDialog());
    EXPECT_EQ(state().answers, std::vector<int>{FALSE});
    EXPECT_STREQ(state().file, "untouched");
    EXPECT_EQ(emu::fileDialogs().back().answer, IDCANCEL);
    EXPECT_EQ(emu::fileDialogs().back().path, "");
}

TEST_F(FileDlg, QueuedAnswersGoToTheDialogAndItsQuestionsInTurn) {
    state().ofn.Flags = OFN_OVERWRITEPROMPT;
    // The order of the queue is the order of events: ALPHA.DEF raises the question, No returns to
    // the dialog, which takes BETA.DEF, and Yes settles the second question.
    emu::queueFileAnswer("C:\\DATA\\ALPHA.DEF");
    emu::queueAnswer(IDNO);   // the overwrite question
    emu::queueFileAnswer("C:\\DATA\\BETA.DEF");
    emu::queueAnswer(IDYES);
    EXPECT_FALSE(openDialog(true));
    expectChosen("C:\\DATA\\BETA.DEF");
    ASSERT_EQ(boxes(), 2u);
    EXPECT_EQ(emu::messageBoxes()[0].answer, IDNO);
    EXPECT_EQ(emu::messageBoxes()[1].answer, IDYES);
    EXPECT_NE(emu::messageBoxes()[1].text.find("C:\\DATA\\BETA.DEF"), std::string::npos);
}

TEST_F(FileDlg, WithNothingQueuedForItTheDialogWaitsForTheUser) {
    emu::queueAnswer(IDYES);   // a box's answer, not the dialog's
    HWND dlg = openDialog();
    ASSERT_TRUE(dlg);
    emu::runUntilIdle();
    EXPECT_EQ(emu::openDialogs(), std::vector<HWND>{dlg});
    EXPECT_TRUE(state().answers.empty());
    // A file queued later is taken at the next idle desktop.
    emu::queueFileAnswer("alpha.def");
    emu::runUntilIdle();
    EXPECT_TRUE(emu::openDialogs().empty());
    EXPECT_STREQ(state().file, "C:\\DATA\\ALPHA.DEF");
    // The box's answer is still queued for the next box.
    emu::queueFileAnswer("alpha.def");
    state().ofn.Flags = OFN_OVERWRITEPROMPT;
    // IDYES was queued before the file, yet the dialog passes over it and takes alpha.def. That
    // file exists, so the overwrite box opens and takes IDYES.
    openDialog(true);
    ASSERT_EQ(emu::messageBoxes().size(), 1u);
    EXPECT_EQ(emu::messageBoxes().back().answer, IDYES);
}

}  // namespace
}  // namespace cdlgtest
