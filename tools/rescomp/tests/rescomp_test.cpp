// The resource script format, case by case, on the tool itself: each script
// is written to a file, compiled, and either its generated source checked or
// its error message (file and line) compared.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// What one run of the tool gave, in a form a test can compare directly.
struct Result {
    // The raw value from pclose, a wait status and not an exit code, so compare it with zero and
    // nothing else.
    int status;
    // After a failure the script's path and the trailing newlines are cut off, which leaves "LINE:
    // what is wrong".
    std::string output;  // the generated source, or the messages
};

std::string picture(int rows, const std::string& row) {
    std::string s;
    for (int i = 0; i < rows; ++i) s += "  " + row + "\n";
    return s;
}
// One full row of 32 pixels; the scripts using it map '.' to none, so it is transparent
// throughout.
const std::string kRow(32, '.');

class Rescomp : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep tests running at the same time in separate folders.
        // Cases within one test share the folder, so compile has to clear what the previous case
        // left.
        dir_ = std::filesystem::temp_directory_path() /
               ("rescomp_test_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // Writes the script, runs the tool on it and waits for its end. Success returns the generated
    // source; failure also checks that no output file exists and that the message starts with the
    // script's path.
    Result compile(const std::string& script) {
        std::string in = (dir_ / "t.res.txt").string();
        std::string out = (dir_ / "t.cpp").string();
        // The temporary stream closes at the end of this statement, so the script is fully on disk
        // before the tool starts. Binary mode keeps its bytes and "\n" line ends unchanged.
        std::ofstream(in, std::ios::binary) << script;
        // Without this, the source from an earlier good case would still be there and a failed
        // compile would seem to have left output.
        std::filesystem::remove(out);
        // popen reads standard output alone, so standard error is merged in to catch the messages
        // too.
        std::string cmd = std::string(RESCOMP_PATH) + " " + in + " test " + out + " 2>&1";
        FILE* p = popen(cmd.c_str(), "r");
        std::string msg;
        char buf[512];
        while (size_t n = fread(buf, 1, sizeof buf, p)) msg.append(buf, n);
        // Waits for the tool to exit, so its output file can be looked at afterwards. The pipe was
        // read to its end first, so the tool cannot block on a full one.
        int status = pclose(p);
        Result r{status, msg};
        if (status == 0) {
            std::ifstream g(out, std::ios::binary);
            std::stringstream ss;
            ss << g.rdbuf();
            r.output = ss.str();
        } else {
            EXPECT_FALSE(std::filesystem::exists(out)) << "a failed compile left its output";
            // The path before the first colon is the script's own.
            EXPECT_EQ(msg.rfind(in + ":", 0), 0u) << msg;
            // "/tmp/x/t.res.txt:3: text" becomes "3: text", provided the path itself has no colon.
            // With no colon at all, npos + 1 wraps to 0 and the whole message is kept.
            r.output = msg.substr(msg.find(':') + 1);
            while (!r.output.empty() && r.output.back() == '\n') r.output.pop_back();
        }
        return r;
    }

    std::filesystem::path dir_;
};

// Texts are expected as octal escapes of their code page 932 bytes. 表 is 95 5C, so its second byte
// equals a backslash: it must pass as half of a character, and the escape after it adds one more
// 5C, giving \225\134\134. Read byte by byte, the closing quote would look escaped.
TEST_F(Rescomp, GoodScriptsCompileToTheirRecords) {
    struct Case {
        const char* what;
        std::string script;
        // Each piece may stand anywhere in the source; order is not checked. Flags and styles
        // appear combined: disabled (2) and checked (8) give 10, and WS_CHILD, WS_VISIBLE,
        // WS_GROUP and 0x2 give 0x50020002, whether parted by spaces or by "|".
        std::vector<std::string> expected;  // pieces the generated source holds
    } cases[] = {
        {"menu with popup, separator, options and escapes",
         "# comment\nmenu 300\n  popup \"&File\"\n    item \"&New\\tCtrl+N\" 301 grayed\n"
         "    separator\n    item \"E&xit\" 305 disabled checked\n  end\n  item \"&Help\" "
         "312\nend\n",
         {"{0, 16, 0, \"\\046\\106\\151\\154\\145\"}",  // popup "&File" at level 0
          "{1, 1, 301, \"\\046\\116\\145\\167\\011",    // "&New<TAB>..." greyed
          "{1, 2048, 0, \"\"}", "{1, 10, 305,", "{0, 0, 312,",
          "{kTypeMenu, nullptr, 300, &kData0}"}},
        {"names are upper case, numbers in hex",
         "menu main\n  item \"a\" 0x10\nend\n",
         {"{kTypeMenu, \"\\115\\101\\111\\116\", 0,", "{0, 0, 16,"}},
        {"dialog with font, styles by name and number, control id -1",
         "dialog 500\n  caption \"\"\n  style WS_POPUP | WS_CAPTION\n  font 8 \"System\"\n  rect 4 "
         "12 63 51\n"
         "  control BUTTON 501 \"Sp\" 10 4 43 10 WS_CHILD|WS_VISIBLE|WS_TABSTOP\n"
         "  control STATIC -1 \"Sleep\" 5 23 20 8 WS_CHILD WS_VISIBLE WS_GROUP 0x2\n"
         "end\n",
         {"0x50010000, 10, 4, 43, 10}", ", -1, 0x50020002, 5, 23, 20, 8}",
          "8, 0x80C00000, 4, 12, 63, 51, kControls0, 2}"}},
        {"strings with a double-byte character and a backslash escape",
         "strings\n  1 \"ｷｰ\"\n  7 \"表\\\\\"\nend\n",
         {"{1, \"\\267\\260\"}", "{7, \"\\225\\134\\134\"}"}},  // 表 ends in byte 5C
        {"cursor with hot spot and every colour kind",
         "cursor Move\n  hotspot 16 3\n  palette . none # black o white x invert r FF0000\n  "
         "#ox.r" +
             std::string(27, '.') + "\n" + picture(31, kRow) + "end\n",
         {"0xFF000000, 0xFFFFFFFF, 0x01000000, 0x00000000, 0xFFFF0000,",
          "{32, 32, 16, 3, kPixels0}", "{kTypeCursor, \"\\115\\117\\126\\105\", 0,"}},
        {"icon and cursor of the same name are distinct",
         "icon A\n  palette . none\n" + picture(32, kRow) +
             "end\ncursor A\n  hotspot 0 0\n  palette . none\n" + picture(32, kRow) + "end\n",
         {"{kTypeIcon, \"\\101\", 0, &kData0}", "{kTypeCursor, \"\\101\", 0, &kData1}"}},
    };
    for (const Case& c : cases) {
        // Names the case in failures below, including those raised inside compile.
        SCOPED_TRACE(c.what);
        Result r = compile(c.script);
        // Stops the whole test, later cases included, as the pieces cannot be looked for in an
        // error message.
        ASSERT_EQ(r.status, 0) << r.output;
        for (const std::string& piece : c.expected)
            EXPECT_NE(r.output.find(piece), std::string::npos) << piece << "\n" << r.output;
    }
}

// The line reported depends on the error: an unclosed block gives the line that opened it, the
// innermost one first, while a dialog without a rect gives its "end" and a cursor without a
// hotspot its opening line. Several scripts also lack "end", yet expect the earlier error, so the
// first one found must win.
TEST_F(Rescomp, BadScriptsStopWithTheirLine) {
    struct Case {
        std::string script;
        std::string message;  // after "FILE:"
    } cases[] = {
        {"menu 1\n  item \"a\" 1\n", "1: menu is not closed with end"},
        {"menu 1\n  popup \"a\"\n    item \"b\" 2\n", "2: popup is not closed with end"},
        {"\nmenu 1\n  item a 1\nend\n", "3: expected a text in double quotes"},
        {"menu 1\n  item \"a\"\nend\n", "2: expected a number for the item id"},
        {"menu 1\n  item \"a\" 70000\nend\n", "2: the item id 70000 is out of range 0 to 65535"},
        {"menu 1\n  item \"a\" 1 greyd\nend\n", "2: unknown menu item option 'greyd'"},
        {"menu 1\n  entry \"a\" 1\nend\n",
         "2: expected item, popup, separator or end in a menu, found 'entry'"},
        {"menu 1\n  item \"a 1\nend\n", "2: a text is not closed with \""},
        {"menu 1\n  item \"a\\q\" 1\nend\n", "2: unknown escape \\q in a text"},
        {"menu 1\nend\nmenu 1\nend\n", "3: menu 1 is already defined at line 1"},
        {"menu 0\nend\n", "1: the number 0 is out of range 1 to 65535"},
        {"menus 1\n", "1: unknown statement 'menus'"},
        {"dialog 5\n  caption \"x\"\nend\n", "3: dialog has no rect"},
        {"dialog 5\n  rect 1 2 3 4\n  style WS_CHLD\nend\n", "3: unknown style 'WS_CHLD'"},
        {"dialog 5\n  rect 1 2 3\nend\n", "2: expected a number for the height"},
        {"dialog 5\n  rect 1 2 3 4\n  control BUTTON 1 \"a\" 1 2 3\nend\n",
         "3: expected a number for the height"},
        {"strings\n  1 \"a\"\n  1 \"b\"\nend\n", "3: string 1 is already defined"},
        {"strings\n  x \"a\"\nend\n", "2: expected a number for the string id"},
        {"icon I\n  palette . none\n" + picture(31, kRow) + "end\n",
         "34: icon has 31 rows, not 32"},
        {"icon I\n  palette . none\n" + picture(33, kRow) + "end\n", "35: a icon has 32 rows"},
        {"icon I\n  palette . none\n" + picture(2, kRow) + "  ..\nend\n",
         "5: a row is 2 characters, not 32"},
        {"icon I\n  palette . none\n  ...#" + std::string(28, '.') + "\nend\n",
         "3: column 4: '#' is not in the palette"},
        {"icon I\n  palette . nada\n",
         "2: unknown colour 'nada' (RRGGBB, black, white, none or invert)"},
        {"icon I\n  palette . none .\n", "2: palette needs pairs of a character and a colour"},
        {"icon I\n  palette .. none\n", "2: a palette character is one character, not '..'"},
        {"icon I\n  hotspot 1 1\n",
         "2: expected palette before the rows of a icon, found 'hotspot'"},
        {"cursor C\n  palette . none\n" + picture(32, kRow) + "end\n", "1: cursor has no hotspot"},
        {"cursor C\n  hotspot 32 0\n", "2: the hot spot x 32 is out of range 0 to 31"},
        {"cursor C\n  hotspot 0 0\n  palette . none\n" + picture(3, kRow),
         "1: cursor is not closed with end"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        Result r = compile(c.script);
        // A non-fatal check, so the remaining cases still run.
        EXPECT_NE(r.status, 0);
        // Compares the whole text, so a second message after the first would fail the case as
        // well.
        EXPECT_EQ(r.output, c.message);
    }
}

TEST_F(Rescomp, ALineCodePage932CannotHoldIsAnError) {
    Result r = compile("strings\n  1 \"ok\"\n  2 \"\xF0\x9F\x98\x80\"\nend\n");  // an emoji
    EXPECT_NE(r.status, 0);
    EXPECT_EQ(r.output, "3: the line holds a character that code page 932 lacks (or is not UTF-8)");
}

}  // namespace
