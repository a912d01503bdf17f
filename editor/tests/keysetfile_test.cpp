// Writing key sets into definition files: the block replaced in place, added
// or removed, every other byte kept, and a failure at any step leaving the
// old file whole.
#include "keysetfile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "keysetread.h"
#include "platform/driver.h"
#include "platform/win.h"
#include "testsupport/cp932.h"
#include "testsupport/deffile.h"
#include "testsupport/tempdesk.h"

namespace {

using testsupport::cp932;

class KeysetFile : public ::testing::Test {
protected:
    void SetUp() override {
        root = testsupport::bootTempDesktop("swivel-keysetfile");
        ASSERT_FALSE(root.empty());
    }
    void TearDown() override { testsupport::shutdownTempDesktop(root); }
    static void put(const char* dos, const std::string& bytes) {
        ASSERT_TRUE(testsupport::writeHostFile(emu::hostPath(dos), bytes));
    }
    static std::string get(const char* dos) {
        std::ifstream in(emu::hostPath(dos), std::ios::binary);
        if (!in) return "<no file>";
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::string root;
};

keysetBlock mail() {
    keysetBlock k;
    k.nam = "MAIL";
    k.exe = "mailer.exe";
    k.proNam = cp932("メーラー");
    k.cmt = "mine";
    k.src = {"Ctrl+J ", "A B ", " ", "Ctrl+K ", " "};
    k.dst = {"Home ", "Enter ", "X ", " ", " "};
    k.keyCmt = {cp932("行頭"), "", "", "lost", " "};
    return k;
}

const std::string mailBlock = "[start]\r\nname: MAIL\r\nprogram: MAILER.EXE    " + cp932("メーラー") +
                              "\r\ncomment: mine\r\nlist: \r\nCtrl+J\t-->\tHome\t// " + cp932("行頭") +
                              "\r\nA B\t-->\tEnter\t// \r\n\r\n\r\n";

// Around the block, bytes the editor must not touch: a comment before the
// first block, Shift-JIS, a bare line feed, blank lines, another program.
const std::string before = "; my keys\r\n\r\n[start]\r\nname: EDIT\r\nprogram: EDITOR.EXE  " +
                           cp932("エディタ") + "\r\nlist:\r\nCtrl+A\t-->\tHome\t// " + cp932("先頭") +
                           "\n\r\n; between\r\n";
const std::string oldMail = "[Start]\r\nname:  MAIL \r\nprogram: Mailer.Exe mail\r\ncomment: old\r\n"
                            "List:\r\nF1 --> F2\r\n\r\n\r\n\r\n";
const std::string after = "[start]\r\nname: MAIL\r\nprogram: OTHER.EXE x\r\nlist:\r\nF3 --> F4 // t\r\n";

TEST_F(KeysetFile, ReplacesTheBlockInPlaceKeepingEveryOtherByte) {
    put("C:\\SWIVEL\\A.DEF", before + oldMail + after);
    auto r = saveKeysetFile("C:\\SWIVEL\\A.DEF", mail(), false);
    EXPECT_EQ(r.result, keysetSaveResult::saved);
    EXPECT_TRUE(r.blockFound);
    EXPECT_EQ(get("C:\\SWIVEL\\A.DEF"), before + mailBlock + after);
    EXPECT_FALSE(dexists("C:\\SWIVEL\\swivel.~wk"));
}

// Notes among the rules are the person's text: read into the grid's rows
// and saved back, a block in the editor's own form comes back byte for byte.
TEST_F(KeysetFile, NotesAmongTheRulesComeBackAsTheyWereWritten) {
    const std::string block = "[start]\r\nname: MAIL\r\nprogram: MAILER.EXE    " + cp932("メーラー") +
                              "\r\ncomment: mine\r\nlist: \r\n// " + cp932("移動のキー") +
                              "\r\nCtrl+J\t-->\tHome\t// " + cp932("行頭") +
                              "\r\n// two lines\r\n// of notes: Ctrl+X --> x\r\nA B\t-->\tEnter\t// \r\n"
                              "// the last\r\n\r\n\r\n";
    put("C:\\SWIVEL\\N.DEF", before + block + after);
    keysetFound found;
    ASSERT_TRUE(readKeyset("C:\\SWIVEL\\N.DEF", "MAIL", "MAILER.EXE", found));
    ASSERT_TRUE(found.matched);
    keysetBlock k;
    k.nam = found.nam;
    k.exe = found.exe;
    k.proNam = cp932("メーラー");
    k.cmt = found.cmt;
    for (const keysetRow& r : found.rows) {
        k.src.push_back(r.src);
        k.dst.push_back(r.dst);
        k.keyCmt.push_back(r.cmt);
    }
    ASSERT_EQ(k.src.size(), 6u);
    EXPECT_EQ(k.src[0] + k.dst[0] + "|" + k.keyCmt[0], "|" + cp932("移動のキー"));
    EXPECT_EQ(k.keyCmt[3], "of notes: Ctrl+X --> x");
    // The grid's blank bottom row is no line of the file.
    k.src.push_back(" ");
    k.dst.push_back(" ");
    k.keyCmt.push_back(" ");
    ASSERT_EQ(saveKeysetFile("C:\\SWIVEL\\N.DEF", k, false).result, keysetSaveResult::saved);
    EXPECT_EQ(get("C:\\SWIVEL\\N.DEF"), before + block + after);
    // A comment alone in a row is a note wherever it was typed; a row with
    // one side only stays unwritten, as before.
    k.src = {"", " ", "F1 "};
    k.dst = {" ", "", ""};
    k.keyCmt = {" typed here ", "", "one side"};
    EXPECT_EQ(keysetBlockText(k).substr(keysetBlockText(k).find("list: \r\n")), "list: \r\n// typed here\r\n\r\n\r\n");
}

TEST_F(KeysetFile, FindsBlocksAsTheNameAndProgramCompare) {
    struct Case {
        const char* what;
        std::string nam, exe;
        bool found;
    } cases[] = {
        {"trailing blank in the field", "MAIL ", "MAILER.EXE", true},
        {"program in other case", "MAIL", "mAiLeR.eXe", true},
        {"name in other case", "mail", "MAILER.EXE", false},
        {"other program", "MAIL", "MAIL.EXE", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        put("C:\\SWIVEL\\A.DEF", before + oldMail + after);
        keysetBlock k = mail();
        k.nam = c.nam;
        k.exe = c.exe;
        auto r = saveKeysetFile("C:\\SWIVEL\\A.DEF", k, false);
        ASSERT_EQ(r.result, keysetSaveResult::saved);
        EXPECT_EQ(r.blockFound, c.found);
        const std::string text = get("C:\\SWIVEL\\A.DEF");
        const std::string written = keysetBlockText(k);
        EXPECT_EQ(text, c.found ? before + written + after : before + oldMail + after + written);
    }
}

TEST_F(KeysetFile, AppendsAfterWhateverTheFileEndsWith) {
    struct Case {
        const char* what;
        std::string file, expected;
    } cases[] = {
        {"a file ending in the writer's blank lines", before + oldMail, before + oldMail},
        {"a last line without its line end", "; x\r\nF1 --> F2", "; x\r\nF1 --> F2\r\n"},
        {"an empty file", "", ""},
    };
    keysetBlock k = mail();
    k.exe = "NEW.EXE";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        put("C:\\SWIVEL\\A.DEF", c.file);
        ASSERT_EQ(saveKeysetFile("C:\\SWIVEL\\A.DEF", k, false).result, keysetSaveResult::saved);
        EXPECT_EQ(get("C:\\SWIVEL\\A.DEF"), c.expected + keysetBlockText(k));
    }
    // A closing Ctrl-Z stays last, behind the new block the loader must see.
    put("C:\\SWIVEL\\Z.DEF", "; x\r\n\x1a");
    ASSERT_EQ(saveKeysetFile("C:\\SWIVEL\\Z.DEF", k, false).result, keysetSaveResult::saved);
    EXPECT_EQ(get("C:\\SWIVEL\\Z.DEF"), "; x\r\n" + keysetBlockText(k) + "\x1a");
}

TEST_F(KeysetFile, CreatesAMissingFileWithOnlyTheBlock) {
    ASSERT_EQ(saveKeysetFile("C:\\SWIVEL\\NEW.DEF", mail(), false).result, keysetSaveResult::saved);
    EXPECT_EQ(get("C:\\SWIVEL\\NEW.DEF"), mailBlock);
}

TEST_F(KeysetFile, DeletingRemovesOnlyTheBlock) {
    put("C:\\SWIVEL\\A.DEF", before + oldMail + after);
    auto r = saveKeysetFile("C:\\SWIVEL\\A.DEF", mail(), true);
    EXPECT_TRUE(r.blockFound);
    EXPECT_EQ(get("C:\\SWIVEL\\A.DEF"), before + after);
    keysetBlock none = mail();
    none.nam = "NONE";
    r = saveKeysetFile("C:\\SWIVEL\\A.DEF", none, true);
    EXPECT_EQ(r.result, keysetSaveResult::saved);
    EXPECT_FALSE(r.blockFound);
    EXPECT_EQ(get("C:\\SWIVEL\\A.DEF"), before + after);
    // The last block of a file, too.
    r = saveKeysetFile("C:\\SWIVEL\\A.DEF", [] {
        keysetBlock k;
        k.nam = "MAIL";
        k.exe = "other.exe";
        return k;
    }(), true);
    EXPECT_TRUE(r.blockFound);
    EXPECT_EQ(get("C:\\SWIVEL\\A.DEF"), before);
}

TEST_F(KeysetFile, AWriteFailingAtAnyStepLeavesTheOldFileWhole) {
    const std::string old = before + oldMail + after;
    put("C:\\SWIVEL\\A.DEF", old);
    // Count the writes of one save, then fail each of them in turn.
    int writes = 0;
    for (int skip = 0;; ++skip) {
        put("C:\\SWIVEL\\A.DEF", old);
        emu::kernel::failFileWrite(1, skip);
        auto r = saveKeysetFile("C:\\SWIVEL\\A.DEF", mail(), false);
        emu::kernel::failFileWrite(0);
        if (r.result == keysetSaveResult::saved) {
            writes = skip;
            break;
        }
        SCOPED_TRACE(skip);
        EXPECT_EQ(r.result, keysetSaveResult::cannotWrite);
        EXPECT_EQ(get("C:\\SWIVEL\\A.DEF"), old);
        EXPECT_FALSE(dexists("C:\\SWIVEL\\swivel.~wk")) << "no work file left behind";
        ASSERT_LT(skip, 100);
    }
    EXPECT_GT(writes, 5) << "every line and the block are written";
    EXPECT_EQ(get("C:\\SWIVEL\\A.DEF"), before + mailBlock + after);

    // A failed write into a file that did not exist leaves no file.
    emu::kernel::failFileWrite(1);
    EXPECT_EQ(saveKeysetFile("C:\\SWIVEL\\NEW.DEF", mail(), false).result, keysetSaveResult::cannotWrite);
    emu::kernel::failFileWrite(0);
    EXPECT_FALSE(dexists("C:\\SWIVEL\\NEW.DEF"));
}

TEST_F(KeysetFile, TheOtherStepsFailingLeaveTheOldFileAsTheySay) {
    const std::string old = before + oldMail + after;
    put("C:\\SWIVEL\\A.DEF", old);
    // The replacement refused: the work file holds the new content.
    emu::kernel::failFileReplace(1);
    auto r = saveKeysetFile("C:\\SWIVEL\\A.DEF", mail(), false);
    EXPECT_EQ(r.result, keysetSaveResult::cannotReplace);
    EXPECT_EQ(get("C:\\SWIVEL\\A.DEF"), old);
    EXPECT_EQ(get("C:\\SWIVEL\\swivel.~wk"), before + mailBlock + after);
    EXPECT_EQ(r.workPath, "C:\\SWIVEL\\swivel.~wk");
    EXPECT_EQ(r.dir, "C:\\SWIVEL");
    // The next save keeps that work file and writes through another.
    keysetBlock other = mail();
    other.cmt = "next";
    r = saveKeysetFile("C:\\SWIVEL\\A.DEF", other, false);
    EXPECT_EQ(r.result, keysetSaveResult::saved);
    EXPECT_EQ(r.workPath, "C:\\SWIVEL\\swivel.~w1");
    EXPECT_EQ(get("C:\\SWIVEL\\swivel.~wk"), before + mailBlock + after);
    EXPECT_FALSE(dexists("C:\\SWIVEL\\swivel.~w1"));
    EXPECT_EQ(get("C:\\SWIVEL\\A.DEF"), before + keysetBlockText(other) + after);
    put("C:\\SWIVEL\\A.DEF", old);
    // A read-only definition file: said so, and no work file made.
    ASSERT_EQ(dremove("C:\\SWIVEL\\swivel.~wk"), 0);
    ASSERT_EQ(dsetreadonly("C:\\SWIVEL\\A.DEF", TRUE), 0);
    EXPECT_EQ(saveKeysetFile("C:\\SWIVEL\\A.DEF", mail(), false).result, keysetSaveResult::readOnly);
    EXPECT_EQ(get("C:\\SWIVEL\\A.DEF"), old);
    EXPECT_FALSE(dexists("C:\\SWIVEL\\swivel.~wk"));
    ASSERT_EQ(dsetreadonly("C:\\SWIVEL\\A.DEF", FALSE), 0);
    // The new contents not reaching the disk: a failed write, the old file
    // kept, no work file left.
    emu::kernel::failFileSync(1);
    EXPECT_EQ(saveKeysetFile("C:\\SWIVEL\\A.DEF", mail(), false).result, keysetSaveResult::cannotWrite);
    EXPECT_EQ(get("C:\\SWIVEL\\A.DEF"), old);
    EXPECT_FALSE(dexists("C:\\SWIVEL\\swivel.~wk"));
    // The work file cannot be made: every work file name is taken, by
    // read-only files.
    for (const char* n : {"k", "1", "2", "3", "4", "5", "6", "7", "8", "9"}) {
        const std::string w = std::string("C:\\SWIVEL\\swivel.~w") + n;
        put(w.c_str(), "kept");
        ASSERT_EQ(dsetreadonly(w.c_str(), TRUE), 0);
    }
    EXPECT_EQ(saveKeysetFile("C:\\SWIVEL\\A.DEF", mail(), false).result, keysetSaveResult::cannotMakeWork);
    EXPECT_EQ(get("C:\\SWIVEL\\A.DEF"), old);
    // A folder that does not exist.
    EXPECT_EQ(saveKeysetFile("C:\\NODIR\\A.DEF", mail(), false).result, keysetSaveResult::cannotOpen);
    EXPECT_FALSE(dexists("C:\\NODIR\\A.DEF"));
}

// Every byte outside the saved block reaches the new file as it was: zero
// bytes, lines longer than the engine reads, half a double-byte character at
// a long line's cut, text in UTF-16, a binary tail behind a Ctrl-Z.
TEST_F(KeysetFile, CopiesEveryByteOutsideTheBlockWhateverItIs) {
    const std::string longComment = "// " + std::string(600, 'x') + cp932("漢字") + std::string(600, 'y') + "\r\n";
    const std::string longRuleLike = "; " + std::string(997, ' ') + "F5 --> F6\r\n";
    std::string utf16 = std::string("\xff\xfe", 2);
    for (char c : std::string("[start]\r\n")) utf16 += std::string(1, c) + std::string(1, '\0');
    struct Case {
        const char* what;
        std::string head, tail;
    } cases[] = {
        {"a zero byte in a comment line", std::string("; a\0b\r\n", 7), std::string("; c\0\r\nF1 --> F2\r\n", 17)},
        {"a zero byte as a line's last byte", std::string("x\0", 2) + "\r\n", std::string("\0\0\0", 3) + "\n"},
        {"1,200-byte comment lines", longComment, longComment},
        {"a line whose tail would be a rule", longRuleLike, longRuleLike},
        {"UTF-16 text", utf16 + "\r\n", utf16},
        {"a binary tail", "", std::string("\x1a\0\x01\xff\n\0", 6)},
    };
    keysetBlock k = mail();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        put("C:\\SWIVEL\\A.DEF", c.head + before + oldMail + after + c.tail);
        ASSERT_EQ(saveKeysetFile("C:\\SWIVEL\\A.DEF", k, false).result, keysetSaveResult::saved);
        EXPECT_EQ(get("C:\\SWIVEL\\A.DEF"), c.head + before + mailBlock + after + c.tail);
    }
    // Saved again, another key set: the new block added, the rest as it was.
    put("C:\\SWIVEL\\A.DEF", cases[0].head + before + cases[0].tail);
    ASSERT_EQ(saveKeysetFile("C:\\SWIVEL\\A.DEF", k, false).result, keysetSaveResult::saved);
    EXPECT_EQ(get("C:\\SWIVEL\\A.DEF"), cases[0].head + before + cases[0].tail + mailBlock);
}

// A "[start]" behind the bytes the engine reads of a long line starts no
// block, and a header line is read as the engine reads it.
TEST_F(KeysetFile, FindsBlocksByTheEnginesLineRule) {
    const std::string hidden = std::string(999, ' ') + "[start]\r\nname: MAIL\r\nprogram: MAILER.EXE m\r\nlist:\r\n";
    put("C:\\SWIVEL\\A.DEF", hidden);
    auto r = saveKeysetFile("C:\\SWIVEL\\A.DEF", mail(), false);
    ASSERT_EQ(r.result, keysetSaveResult::saved);
    EXPECT_FALSE(r.blockFound);
    EXPECT_EQ(get("C:\\SWIVEL\\A.DEF"), hidden + mailBlock);
}

// Of two blocks with the same name and program, the one the view shows (the
// last, unless it asks for another) is replaced; the other keeps its rules.
TEST_F(KeysetFile, ReplacesTheDuplicateBlockAskedFor) {
    const std::string first = "[start]\r\nname: MAIL\r\nprogram: MAILER.EXE m\r\nlist:\r\nF1 --> F2\r\n";
    const std::string second = "[start]\r\nname: MAIL\r\nprogram: mailer.exe m\r\nlist:\r\nF7 --> F8\r\n";
    struct Case {
        int which;
        std::string expected;
    } cases[] = {
        {-1, first + after + mailBlock},
        {1, first + after + mailBlock},
        {0, mailBlock + after + second},
        {2, first + after + second + mailBlock},   // no third one: added
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.which);
        put("C:\\SWIVEL\\A.DEF", first + after + second);
        keysetBlock k = mail();
        k.which = c.which;
        auto r = saveKeysetFile("C:\\SWIVEL\\A.DEF", k, false);
        ASSERT_EQ(r.result, keysetSaveResult::saved);
        EXPECT_EQ(get("C:\\SWIVEL\\A.DEF"), c.expected);
    }
    // Deleting takes the one asked for too.
    put("C:\\SWIVEL\\A.DEF", first + after + second);
    ASSERT_EQ(saveKeysetFile("C:\\SWIVEL\\A.DEF", mail(), true).result, keysetSaveResult::saved);
    EXPECT_EQ(get("C:\\SWIVEL\\A.DEF"), first + after);
}

}  // namespace
