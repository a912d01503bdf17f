// The help viewer: its file's reading and layout, and the program WinHelp
// starts, shows a file in, moves and closes; a missing file reported by the
// viewer while the calling program goes on.
#include "cdlgfixture.h"
#include "help/helpfile.h"

namespace cdlgtest {
namespace {

using namespace emu::help;

TEST(HelpFile, HeadingsAreLinesOfOneToThreeHashesAndABlank) {
    HelpDoc d = parseHelp("# Start\r\ntext one\r\n## Keys  \n\tindented\r#nohead\n#### four\n##\n");
    ASSERT_EQ(d.headings.size(), 2u);
    EXPECT_EQ(d.headings[0].level, 1);
    EXPECT_EQ(d.headings[0].title, "Start");
    EXPECT_EQ(d.headings[0].line, 0u);
    EXPECT_EQ(d.headings[1].level, 2);
    EXPECT_EQ(d.headings[1].title, "Keys");
    EXPECT_EQ(d.headings[1].line, 2u);
    ASSERT_EQ(d.lines.size(), 7u);
    EXPECT_EQ(d.lines[3], "        indented");
    EXPECT_EQ(d.lines[4], "#nohead");
    EXPECT_EQ(d.lines[5], "#### four");
    EXPECT_EQ(d.lines[6], "##");
    EXPECT_EQ(d.heading, (std::vector<bool>{true, false, true, false, false, false, false}));
}

TEST(HelpFile, DoubleByteTextIsKeptWholeAndLaidOutInRows) {
    // "表示" (0x95 0x5C, 0x8E 0xA6): a trail byte 0x5C, and a tab after two columns.
    HelpDoc d = parseHelp("\x95\x5C\t\x8E\xA6\nab cd ef\n\nlonglongword\nx\x95");
    EXPECT_EQ(d.lines[0], "\x95\x5C      \x8E\xA6");
    EXPECT_EQ(d.lines[4], "x") << "a lead byte without its trail is dropped";
    // A lead byte before a blank is no character: the title's trimming keeps no half of one.
    HelpDoc bad = parseHelp("# A\x95 \n");
    ASSERT_EQ(bad.headings.size(), 1u);
    EXPECT_EQ(bad.headings[0].title, "A");
    std::vector<HelpRow> rows = layoutHelp(d, 5);
    struct Want {
        size_t line, start, end;
    };
    const Want want[] = {{0, 0, 5}, {0, 5, 10}, {1, 0, 3},  {1, 3, 8},   {2, 0, 0},
                         {3, 0, 5}, {3, 5, 10}, {3, 10, 12}, {4, 0, 1}};
    ASSERT_EQ(rows.size(), std::size(want));
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i].line, want[i].line);
        EXPECT_EQ(rows[i].start, want[i].start);
        EXPECT_EQ(rows[i].end, want[i].end);
    }
    EXPECT_EQ(rowOfLine(rows, 3), 5u);
    EXPECT_EQ(rowOfLine(rows, 9), rows.size());
    // No row begins with a closing mark nor ends with an opening one:
    // あいう。えお in six columns is あい / う。え / お; あ「いう in four is
    // あ / 「い / う; a row that cannot keep the rule is cut where it was.
    struct Kinsoku {
        const char* text;
        int columns;
        std::vector<size_t> ends;
    } kinsoku[] = {
        {"\x82\xA0\x82\xA2\x82\xA4\x81\x42\x82\xA6\x82\xA8", 6, {4, 10, 12}},
        {"\x82\xA0\x81\x75\x82\xA2\x82\xA4", 4, {2, 6, 8}},
        {"\x81\x42\x81\x42\x81\x42", 2, {2, 4, 6}},
    };
    for (const Kinsoku& k : kinsoku) {
        SCOPED_TRACE(k.text);
        std::vector<size_t> ends;
        for (const HelpRow& r : layoutHelp(parseHelp(k.text), k.columns)) ends.push_back(r.end);
        EXPECT_EQ(ends, k.ends);
    }
    // A double-byte character never splits, even in a row of one column.
    rows = layoutHelp(parseHelp("\x8E\xA6\x8E\xA6"), 1);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].start, 2u);
}

class Help : public CdlgDesk {
protected:
    void SetUp() override {
        CdlgDesk::SetUp();
        std::string text;
        for (int s = 1; s <= 3; ++s) {
            text += "# " + sjis("章") + std::to_string(s) + "\r\n";
            for (int l = 0; l < 40; ++l) text += "line " + std::to_string(s) + "." + std::to_string(l) + "\r\n";
            text += "## sub " + std::to_string(s) + "\r\n";
        }
        makeFile("SWIVEL/SWIVEL.HLP", text);
    }
    HWND ask(const std::string& file, UINT command) {
        state().helpFile = file;
        state().helpCommand = command;
        PostMessage(state().main, kHelp, 0, 0);
        emu::runUntilIdle();
        return FindWindow("WinHelpViewer", nullptr);
    }
    static std::string caption(HWND h) {
        char t[128];
        GetWindowText(h, t, sizeof t);
        return t;
    }
    static HWND contents(HWND viewer) { return GetDlgItem(viewer, 1); }
    static HWND textView(HWND viewer) { return GetDlgItem(viewer, 2); }
    static HINSTANCE viewerTask(HWND viewer) { return static_cast<HINSTANCE>(GetWindowTask(viewer)); }
};

TEST_F(Help, TheIndexOpensTheViewerWithTheFileAndItsContents) {
    HWND v = ask("C:\\SWIVEL\\SWIVEL.HLP", HELP_INDEX);
    ASSERT_TRUE(v);
    EXPECT_EQ(state().helpAnswers, std::vector<BOOL>{TRUE});
    EXPECT_TRUE(IsWindowVisible(v));
    EXPECT_EQ(caption(v), sjis("ヘルプ - SWIVEL.HLP"));
    HWND list = contents(v);
    ASSERT_EQ(SendMessage(list, LB_GETCOUNT, 0, 0), 6);
    char row[64];
    SendMessage(list, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(row));
    EXPECT_EQ(std::string(row), sjis("章") + "1");
    SendMessage(list, LB_GETTEXT, 1, reinterpret_cast<LPARAM>(row));
    EXPECT_EQ(std::string(row), "  sub 1") << "a second level is indented";
    EXPECT_EQ(GetScrollPos(textView(v), SB_VERT), 0);
    EXPECT_TRUE(emu::programRunning(app_)) << "the caller goes on";
}

TEST_F(Help, ChoosingAHeadingScrollsTheTextToIt) {
    HWND v = ask("C:\\SWIVEL\\SWIVEL.HLP", HELP_CONTENTS);
    ASSERT_TRUE(v);
    HWND list = contents(v);
    RECT r{};
    SendMessage(list, LB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&r));
    POINT p{static_cast<int16_t>(r.left + 8), static_cast<int16_t>((r.top + r.bottom) / 2)};
    ClientToScreen(list, &p);
    clickAt(p);   // the second chapter starts on line 42
    EXPECT_EQ(GetScrollPos(textView(v), SB_VERT), 42);
    key(VK_DOWN);   // the list's next heading: "sub 2", line 83
    EXPECT_EQ(GetScrollPos(textView(v), SB_VERT), 83);
    // The text scrolls by its own keys once it has the focus.
    click(textView(v));
    key(VK_NEXT);
    EXPECT_GT(GetScrollPos(textView(v), SB_VERT), 83);
    key(VK_HOME);
    EXPECT_EQ(GetScrollPos(textView(v), SB_VERT), 0);
}

TEST_F(Help, HelpQuitClosesTheViewer) {
    HWND v = ask("C:\\SWIVEL\\SWIVEL.HLP", HELP_INDEX);
    ASSERT_TRUE(v);
    HINSTANCE viewer = viewerTask(v);
    EXPECT_TRUE(emu::programRunning(viewer));
    // A second request goes to the same viewer.
    EXPECT_EQ(ask("C:\\SWIVEL\\SWIVEL.HLP", HELP_INDEX), v);
    EXPECT_FALSE(ask("", HELP_QUIT));
    EXPECT_FALSE(emu::programRunning(viewer));
    EXPECT_EQ(state().helpAnswers, (std::vector<BOOL>{TRUE, TRUE, TRUE}));
    // With no viewer there is nothing to close.
    ask("", HELP_QUIT);
    EXPECT_EQ(state().helpAnswers.back(), TRUE);
}

TEST_F(Help, ABareNameIsLookedForInTheCallersFolderToo) {
    makeFile("APPS/OPENER.HLP", "# Opener\r\n");
    HWND v = ask("OPENER.HLP", HELP_INDEX);
    ASSERT_TRUE(v);
    EXPECT_EQ(caption(v), sjis("ヘルプ - OPENER.HLP"));
}

TEST_F(Help, AMissingFileIsReportedByTheViewerAndTheCallerGoesOn) {
    size_t before = emu::messageBoxes().size();
    HWND v = ask("C:\\SWIVEL\\NOHELP.HLP", HELP_INDEX);
    EXPECT_FALSE(v) << "a viewer with nothing to show ends";
    ASSERT_EQ(emu::messageBoxes().size(), before + 1);
    const emu::MessageBoxRecord& b = emu::messageBoxes().back();
    EXPECT_EQ(b.caption, sjis("ヘルプ"));
    EXPECT_EQ(b.text, "C:\\SWIVEL\\NOHELP.HLP\n" + sjis("ヘルプ ファイルが見つかりません。"));
    EXPECT_EQ(state().helpAnswers, std::vector<BOOL>{TRUE});
    ASSERT_TRUE(emu::programRunning(app_));
    PostMessage(state().main, kHelp + 2, 0, 0);
    emu::runUntilIdle();
    EXPECT_EQ(state().posted, 1);
    EXPECT_TRUE(IsWindowEnabled(state().main));
    // A viewer showing a file keeps it when the next one is missing.
    v = ask("C:\\SWIVEL\\SWIVEL.HLP", HELP_INDEX);
    ASSERT_TRUE(v);
    EXPECT_EQ(ask("NOWHERE.HLP", HELP_INDEX), v);
    EXPECT_EQ(emu::messageBoxes().size(), before + 2);
    EXPECT_EQ(caption(v), sjis("ヘルプ - SWIVEL.HLP"));
}

}  // namespace
}  // namespace cdlgtest
