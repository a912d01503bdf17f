// An edited copy put in a script's place, and two runs told apart: the
// unified diff and the comparison a person reads.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "replay.h"

namespace sim {
namespace {

namespace fs = std::filesystem;

// Puts a newline after every line, the last one too, so a whole diff compares as one string ending
// in "\n" and no lines give "".
std::string joined(const std::vector<std::string>& ls) {
    std::string s;
    for (const std::string& l : ls) s += l + "\n";
    return s;
}

// Equal inputs must give no lines at all, not even the "--- x" and "+++ y" heads, so that an empty
// result means nothing changed.
TEST(UnifiedDiff, SameLinesGiveNone) {
    EXPECT_TRUE(unifiedDiff({"a", "b"}, {"a", "b"}, "x", "y").empty());
    EXPECT_TRUE(unifiedDiff({}, {}, "x", "y").empty());
}

// Each case as diff -u writes it.
TEST(UnifiedDiff, HunksAsDiffWritesThem) {
    struct Case {
        std::vector<std::string> a, b;
        const char* want;
    } cases[] = {
        {{"a", "b", "c"}, {"a", "B", "c"}, "--- x\n+++ y\n@@ -1,3 +1,3 @@\n a\n-b\n+B\n c\n"},
        {{}, {"new"}, "--- x\n+++ y\n@@ -0,0 +1 @@\n+new\n"},
        {{"gone"}, {}, "--- x\n+++ y\n@@ -1 +0,0 @@\n-gone\n"},
        {{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"},
         {"1", "two", "3", "4", "5", "6", "7", "8", "9", "10", "eleven", "12"},
         "--- x\n+++ y\n@@ -1,5 +1,5 @@\n 1\n-2\n+two\n 3\n 4\n 5\n"
         "@@ -8,5 +8,5 @@\n 8\n 9\n 10\n-11\n+eleven\n 12\n"},
        {{"a", "b", "c", "d"}, {"a", "x", "b", "d"},
         "--- x\n+++ y\n@@ -1,4 +1,4 @@\n a\n+x\n b\n-c\n d\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(joined(unifiedDiff(c.a, c.b, "x", "y")), c.want);
}

// The folder's name carries the process id, so test processes running at once don't share it;
// within one process each test empties it by removing it in TearDown.
class Copy : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("swivel-replay-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    // Binary mode keeps CR LF and Shift-JIS bytes as given. The stream is a temporary, closed at
    // the end of its statement, so the bytes are in the file before the path is handed to a
    // reader.
    std::string write(const char* name, const std::string& bytes) {
        std::string p = (dir_ / name).string();
        std::ofstream(p, std::ios::binary) << bytes;
        return p;
    }
    fs::path dir_;
};

TEST_F(Copy, ReadAsShiftJisOrUtf8WithItsLineEnds) {
    Replacement r;
    std::string why;
    // The bytes 82 A0 are Shift-JIS for the kana that UTF-8 writes E3 81 82, so lines come out as
    // UTF-8 whatever the file held. CR LF is stripped, and the final line end adds no empty line.
    ASSERT_TRUE(readReplacement("C:\\SWIVEL\\SWIVEL.DEF=" + write("sjis.def", "[start]\r\n\x82\xa0\t-->\tA\r\n"),
                                &r, &why))
        << why;
    EXPECT_EQ(r.dosPath, "C:\\SWIVEL\\SWIVEL.DEF");
    EXPECT_EQ(r.lines, (std::vector<std::string>{"[start]", "\xE3\x81\x82\t-->\tA"}));
    // Reads into the same Replacement, so the earlier lines must be replaced, not added to. The
    // last line counts without a line end.
    ASSERT_TRUE(readReplacement("c:\\x.def=" + write("utf8.def", "\xE3\x81\x82\nb"), &r, &why)) << why;
    EXPECT_EQ(r.lines, (std::vector<std::string>{"\xE3\x81\x82", "b"}));
}

TEST_F(Copy, WrongArgumentsAreToldWhy) {
    const std::string good = write("good.def", "x\n");
    // Wrong DOS paths are paired with a readable file, so only the path can be the cause. The
    // explicit length 5 keeps the NUL inside the string. In bad.def, 82 cannot begin a UTF-8
    // character and 20 cannot follow it in Shift-JIS, so neither reading works.
    struct Case {
        std::string arg;
        const char* reason;
    } cases[] = {
        {"C:\\SWIVEL\\SWIVEL.DEF", "DOSPATH=HOSTFILE"},
        {"=" + good, "DOSPATH=HOSTFILE"},
        {"C:\\A.DEF=", "DOSPATH=HOSTFILE"},
        {"D:\\A.DEF=" + good, "not a file on the desktop's drive"},
        {"SWIVEL.DEF=" + good, "not a file on the desktop's drive"},
        {"C:\\SWIVEL\\=" + good, "not a file on the desktop's drive"},
        {"C:\\A B.DEF=" + good, "not a file on the desktop's drive"},
        {"C:\\A.DEF=" + (dir_ / "missing.def").string(), "cannot read"},
        {"C:\\A.DEF=" + write("bin.def", std::string("PNG\0\x01", 5)), "not a text file"},
        {"C:\\A.DEF=" + write("bad.def", "\x82\x20\xff"), "not a text file"},
    };
    for (const Case& c : cases) {
        Replacement r;
        std::string why;
        EXPECT_FALSE(readReplacement(c.arg, &r, &why)) << c.arg;
        EXPECT_NE(why.find(c.reason), std::string::npos) << c.arg << " -> " << why;
    }
}

// The script's own file command gets the copy; a script that writes no such
// file gets it before anything starts.
TEST(Replacement, TakesThePlaceOfTheFileOrComesFirst) {
    std::vector<Command> cmds;
    ScriptError err;
    // The commands land at 0 layout, 1 keytime, 2 file, 3 start. The path is in lower case here
    // and in capitals in the replacement, and the two must still meet.
    ASSERT_TRUE(parseScript("layout jp106\nkeytime 0\nfile c:\\swivel\\swivel.def <<E\nold\nE\n"
                            "start C:\\APPS\\MEMO.EXE\n",
                            &cmds, &err));
    Replacement r{"C:\\SWIVEL\\SWIVEL.DEF", "copy.def", {"new", "lines"}};
    std::vector<Command> a = cmds;
    applyReplacement(&a, r);
    ASSERT_EQ(a.size(), cmds.size());
    EXPECT_EQ(a[2].lines, r.lines);

    // No command writes MORE.DEF, so one is inserted at 2: behind layout and keytime, ahead of the
    // script's own file command, which moves to 3.
    Replacement other{"C:\\SWIVEL\\MORE.DEF", "more.def", {"more"}};
    applyReplacement(&a, other);
    ASSERT_EQ(a.size(), cmds.size() + 1);
    EXPECT_EQ(a[2].op, Op::File);
    EXPECT_EQ(a[2].path, "C:\\SWIVEL\\MORE.DEF");
    EXPECT_EQ(a[2].lines, other.lines);
    EXPECT_EQ(a[3].lines, r.lines);
}

// Collects what printComparison writes to a FILE. The rewind is required between writing and
// reading the same stream, and ch is an int so that EOF stays distinct from a byte FF.
std::string compared(const std::vector<ProgramResult>& a, const std::vector<ProgramResult>& b, bool* differs) {
    std::FILE* f = std::tmpfile();
    *differs = printComparison(f, a, b, "C:\\SWIVEL\\SWIVEL.DEF=e.def");
    std::rewind(f);
    std::string out;
    for (int ch; (ch = std::fgetc(f)) != EOF;) out += static_cast<char>(ch);
    std::fclose(f);
    return out;
}

TEST(Comparison, TellsTheFirstDifferingMessageTheTextsAndTheDiffs) {
    ProgramResult memo{"MEMO.EXE", "ab\nc", {"WM_CHAR 0061", "WM_CHAR 0062", "WM_CHAR 0063"}, {"'a'", "'b'", "'c'"}};
    ProgramResult note{"NOTE.EXE", "x", {"WM_CHAR 0078"}, {"'x'"}};
    // Text, messages and keys all change, so each part of the report has something to show. Index
    // 1 is reported as message 2, since the report counts from 1.
    ProgramResult memo2 = memo;
    memo2.text = "aB\nc";
    memo2.messages[1] = "WM_CHAR 0042";
    memo2.keys[1] = "'B'";
    bool differs = false;
    const std::string out = compared({memo, note}, {memo2, note}, &differs);
    EXPECT_TRUE(differs);
    EXPECT_NE(out.find("MEMO.EXE: differs from message 2 on\n"
                       "  as recorded:  WM_CHAR 0062\n"
                       "  with the copy: WM_CHAR 0042\n"
                       "  text before: \"ab\\nc\"\n"
                       "  text after:  \"aB\\nc\"\n"
                       "--- MEMO.EXE text as recorded\n"
                       "+++ MEMO.EXE text with C:\\SWIVEL\\SWIVEL.DEF=e.def\n"
                       "@@ -1,2 +1,2 @@\n-ab\n+aB\n c\n"
                       "--- MEMO.EXE received keys as recorded\n"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("-'b'\n+'B'\n"), std::string::npos) << out;
    EXPECT_NE(out.find("NOTE.EXE: the same (1 messages)"), std::string::npos) << out;

    // differs is still true from the call before, so the false below shows that it is set anew.
    EXPECT_EQ(compared({memo, note}, {memo, note}, &differs),
              "MEMO.EXE: the same (3 messages)\nNOTE.EXE: the same (1 messages)\n");
    EXPECT_FALSE(differs);
    // A program absent from the second run counts as a difference, though the one present in both
    // is unchanged.
    compared({memo, note}, {memo}, &differs);
    EXPECT_TRUE(differs);
}

}  // namespace
}  // namespace sim
