// Reading key sets for the key settings view: the header lines for the
// drop-downs, one key set's fields and its rule rows.
#include "keysetread.h"

#include <gtest/gtest.h>

#include "platform/driver.h"
#include "testsupport/cp932.h"
#include "testsupport/deffile.h"
#include "testsupport/tempdesk.h"

namespace {

using testsupport::cp932;

TEST(KeysetRead, SplitsRuleLinesIntoTheirColumns) {
    struct Case {
        std::string line;
        bool rule;
        std::string src, dst, cmt;
    } cases[] = {
        {"Ctrl+J K\t-->\tHome\t// " + cp932("行頭") + " \n", true, "Ctrl+J K ", "Home ", cp932("行頭")},
        {"A --> B C //x y\n", true, "A ", "B C ", "x y"},
        {"A --> B\n", true, "A ", "B ", ""},
        {"A B C\n", true, "A B C ", "", ""},
        {"A // --> B\n", true, "A ", "", ""},
        {"A --> B --> C\n", true, "A ", "B ", ""},
        {"   \n", false, "", "", ""},
        {"\n", false, "", "", ""},
        {"// only a comment\n", true, "", "", "only a comment"},
        {"  //note -->  B \n", true, "", "", "note -->  B"},
        {"//\n", false, "", "", ""},
        {"//   \n", false, "", "", ""},
        {"A --> B //\n", true, "A ", "B ", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        keysetRow row;
        ASSERT_EQ(splitRuleLine(c.line.c_str(), row), c.rule);
        if (!c.rule) continue;
        EXPECT_EQ(row.src, c.src);
        EXPECT_EQ(row.dst, c.dst);
        EXPECT_EQ(row.cmt, c.cmt);
    }
}

class KeysetReadFile : public ::testing::Test {
protected:
    void SetUp() override {
        root = testsupport::bootTempDesktop("swivel-keysetread");
        ASSERT_FALSE(root.empty());
        ASSERT_TRUE(testsupport::writeHostFile(
            emu::hostPath("C:\\A.DEF"),
            testsupport::defFileBytes("; head\n"
                                      "[start]\nname: EDIT\nprogram: EDITOR.EXE  エディタ \ncomment:   remark  \n"
                                      "list: F1 --> F2\nCtrl+J\t-->\tHome\t// 行頭\n\n"
                                      "[start]\nname:  MAIL \nprogram: MAILER.EXE メーラー\nlist:\nA --> B\n"
                                      "[start]\nprogram: MAILER.EXE other\nname: MAIL2\nlist:\n"
                                      "[start]\nname: NOPROG\nlist:\n"
                                      "[start]\nname: EDIT\nprogram: EDITOR.EXE\nlist:\nX --> Y // later\n")));
    }
    void TearDown() override { testsupport::shutdownTempDesktop(root); }
    std::string root;
};

TEST_F(KeysetReadFile, ListsTheHeaderLinesBlockByBlock) {
    std::vector<keysetHeaderLine> h;
    ASSERT_TRUE(readKeysetHeaders("C:\\A.DEF", h));
    std::string seen;
    for (const auto& l : h)
        seen += std::string(l.blockStart ? "|" : "") + (l.program ? "P:" + l.exe + "=" : "N:") + l.text + ";";
    EXPECT_EQ(seen, "|N:EDIT;P:EDITOR.EXE=" + cp932("エディタ") + ";|N:MAIL;P:MAILER.EXE=" + cp932("メーラー") +
                        ";|P:MAILER.EXE=other;N:MAIL2;|N:NOPROG;|N:EDIT;P:EDITOR.EXE=;");
    EXPECT_FALSE(readKeysetHeaders("C:\\NONE.DEF", h));
}

TEST_F(KeysetReadFile, ReadsTheLastMatchingBlock) {
    keysetFound k;
    ASSERT_TRUE(readKeyset("C:\\A.DEF", "EDIT", "editor.exe", k));
    ASSERT_TRUE(k.matched);
    EXPECT_EQ(k.exe, "EDITOR.EXE");
    EXPECT_EQ(k.cmt, "") << "the later block has no comment line";
    ASSERT_EQ(k.rows.size(), 1u);
    EXPECT_EQ(k.rows[0].src, "X ");

    ASSERT_TRUE(readKeyset("C:\\A.DEF", "MAIL", "", k));
    ASSERT_EQ(k.rows.size(), 1u);
    EXPECT_EQ(k.rows[0].dst, "B ");
    EXPECT_EQ(k.cmt, "") << "a block's missing comment is empty, not the block before's";

    // The first block: the rule on the "list:" line, comment trimmed at its end only.
    ASSERT_TRUE(testsupport::writeHostFile(
        emu::hostPath("C:\\B.DEF"),
        testsupport::defFileBytes("[start]\nname: EDIT\nprogram: EDITOR.EXE\ncomment:   remark  \n"
                                  "list: F1 --> F2\nCtrl+J\t-->\tHome\t// 行頭\n\n// c\n")));
    ASSERT_TRUE(readKeyset("C:\\B.DEF", "EDIT", nullptr, k));
    EXPECT_EQ(k.cmt, "  remark");
    // The note after the blank line is a row of its own: a comment alone.
    ASSERT_EQ(k.rows.size(), 3u);
    EXPECT_EQ(k.rows[0].src + k.rows[0].dst, "F1 F2 ");
    EXPECT_EQ(k.rows[1].cmt, cp932("行頭"));
    EXPECT_EQ(k.rows[2].src + k.rows[2].dst + "|" + k.rows[2].cmt, "|c");

    ASSERT_TRUE(readKeyset("C:\\A.DEF", "edit", "", k));
    EXPECT_FALSE(k.matched) << "names compare exactly";
    EXPECT_FALSE(readKeyset("C:\\NONE.DEF", "EDIT", "", k));
}

TEST_F(KeysetReadFile, ReadsTheBlockAskedForOfSeveral) {
    keysetFound k;
    ASSERT_TRUE(readKeyset("C:\\A.DEF", "EDIT", "editor.exe", k, 0));
    ASSERT_TRUE(k.matched);
    EXPECT_EQ(k.matches, 2);
    EXPECT_EQ(k.cmt, "  remark");
    ASSERT_EQ(k.rows.size(), 2u);
    EXPECT_EQ(k.rows[1].src, "Ctrl+J ");
    ASSERT_TRUE(readKeyset("C:\\A.DEF", "EDIT", "editor.exe", k, 2));
    EXPECT_FALSE(k.matched) << "there is no third";
    EXPECT_EQ(k.matches, 2);
}

// Lines are read as the engine reads them: a line's tail behind the bytes
// the engine reads is no line of its own, and a zero byte ends what is read
// of its line without taking the next line with it.
TEST_F(KeysetReadFile, ReadsLinesByTheEnginesLineRule) {
    const std::string longComment = "// " + std::string(996, 'x') + "F5 --> F6\r\n";
    const std::string zero = std::string("F7 --> F8 // a\0b\r\n", 18);
    ASSERT_TRUE(testsupport::writeHostFile(emu::hostPath("C:\\L.DEF"),
                                           "[start]\r\nname: L\r\nprogram: L.EXE\r\nlist:\r\n" + longComment +
                                               zero + "F9 --> F10\r\n"));
    keysetFound k;
    ASSERT_TRUE(readKeyset("C:\\L.DEF", "L", "", k));
    // Lines ended by a carriage return alone are one line, as the engine
    // reads them (and says): no key set.
    ASSERT_TRUE(testsupport::writeHostFile(emu::hostPath("C:\\CR.DEF"),
                                           "[start]\rname: L\rprogram: L.EXE\rlist:\rF1 --> F2\r"));
    std::vector<keysetHeaderLine> h;
    ASSERT_TRUE(readKeysetHeaders("C:\\CR.DEF", h));
    EXPECT_TRUE(h.empty());
    keysetFound cr;
    ASSERT_TRUE(readKeyset("C:\\CR.DEF", "L", "", cr));
    EXPECT_FALSE(cr.matched);
    // The long note is what the engine reads of its line; its tail, which
    // looks like a rule, is no rule.
    ASSERT_EQ(k.rows.size(), 3u);
    EXPECT_EQ(k.rows[0].src + k.rows[0].dst + k.rows[0].cmt, std::string(996, 'x'));
    EXPECT_EQ(k.rows[1].src + k.rows[1].dst + k.rows[1].cmt, "F7 F8 a");
    EXPECT_EQ(k.rows[2].src + k.rows[2].dst, "F9 F10 ");
}

}  // namespace
