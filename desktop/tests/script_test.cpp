/*
 * Feeds text to the script reader and checks what comes out, from the smallest piece up: a line
 * split into tokens, a key name, a chord, then whole scripts. parseScript turns a text into a list
 * of Commands, or fails with a ScriptError holding a line number and a reason; parseOk and
 * parseBad wrap these two outcomes. Failures are checked by a fragment of the reason, so a message
 * may be reworded around that fragment but not within it. The tests share no state and can run in
 * any order.
 */
#include <gtest/gtest.h>

#include "keys.h"
#include "script.h"

namespace sim {
namespace {

// Uses EXPECT because gtest's ASSERT macros return nothing and so cannot stand in a function with
// a result. A failed parse therefore still returns to the test, which must check the size of the
// list before indexing it.
std::vector<Command> parseOk(const std::string& text) {
    std::vector<Command> cmds;
    ScriptError err;
    EXPECT_TRUE(parseScript(text, &cmds, &err)) << "line " << err.line << ": " << err.why;
    return cmds;
}

// Like parseOk, it goes on after a failed expectation: if the script is wrongly accepted, the test
// is marked failed and the caller still gets err as parseScript left it.
ScriptError parseBad(const std::string& text) {
    std::vector<Command> cmds;
    ScriptError err;
    EXPECT_FALSE(parseScript(text, &cmds, &err)) << text;
    return err;
}

TEST(Tokenize, WordsAndStringsWithEscapes) {
    std::vector<Token> t;
    std::string why;
    ASSERT_TRUE(tokenize("  ime\tcommit \"a \\\"b\\\" \\\\ c\\nd\" x", &t, &why)) << why;
    ASSERT_EQ(t.size(), 4u);
    EXPECT_EQ(t[0].text, "ime");
    EXPECT_FALSE(t[0].quoted);
    EXPECT_EQ(t[2].text, "a \"b\" \\ c\nd");
    EXPECT_TRUE(t[2].quoted);
    EXPECT_EQ(t[3].text, "x");
}

// An empty string has no text to show for itself, so the quoted flag is what tells it was written.
TEST(Tokenize, EmptyStringIsAToken) {
    std::vector<Token> t;
    std::string why;
    ASSERT_TRUE(tokenize("type \"\"", &t, &why));
    ASSERT_EQ(t.size(), 2u);
    EXPECT_TRUE(t[1].quoted);
    EXPECT_EQ(t[1].text, "");
}

TEST(Tokenize, BadStrings) {
    // In the second case the last quote is escaped, so the string is still open at the end of the
    // line. The third shows that a DOS path in quotes needs its backslashes doubled, as \A is
    // refused rather than passed through. The last two keep a string and a bare word from running
    // together.
    struct Case {
        const char* line;
        const char* reason;
    } cases[] = {
        {"type \"abc", "no closing quote"},
        {"type \"abc\\\"", "no closing quote"},
        {"type \"C:\\APPS\"", "not an escape"},
        {"type \"a\"b", "blank must follow"},
        {"type a\"b\"", "quote inside"},
    };
    for (const Case& c : cases) {
        std::vector<Token> t;
        std::string why;
        EXPECT_FALSE(tokenize(c.line, &t, &why)) << c.line;
        EXPECT_NE(why.find(c.reason), std::string::npos) << c.line << " -> " << why;
    }
}

TEST(Keys, Names) {
    struct Case {
        const char* name;
        uint16_t vk;
        char ch;
    } cases[] = {
        {"a", 0x41, 0},         {"Z", 0x5A, 0},       {"0", 0x30, 0},        {"9", 0x39, 0},
        {"F1", 0x70, 0},        {"f16", 0x7F, 0},     {"F10", 0x79, 0},      {"Enter", 0x0D, 0},
        {"enter", 0x0D, 0},     {"Tab", 0x09, 0},     {"Esc", 0x1B, 0},      {"Space", 0x20, 0},
        {"BackSpace", 0x08, 0}, {"Left", 0x25, 0},    {"Up", 0x26, 0},       {"Right", 0x27, 0},
        {"Down", 0x28, 0},      {"Home", 0x24, 0},    {"End", 0x23, 0},      {"PageUp", 0x21, 0},
        {"PageDown", 0x22, 0},  {"Insert", 0x2D, 0},  {"Delete", 0x2E, 0},   {"Copy", 0x2C, 0},
        {"Help", 0x2F, 0},      {"Pause", 0x13, 0},   {"Cancel", 0x03, 0},   {"Ctrl", 0x11, 0},
        {"Control", 0x11, 0},   {"Shift", 0x10, 0},   {"Alt", 0x12, 0},      {"Kanji", 0x19, 0},
        {"Num0", 0x60, 0},      {"Num9", 0x69, 0},    {"NumMul", 0x6A, 0},   {"NumAdd", 0x6B, 0},
        {"NumSub", 0x6D, 0},    {"NumDot", 0x6E, 0},  {"NumDiv", 0x6F, 0},   {";", 0, ';'},
        {":", 0, ':'},          {"@", 0, '@'},        {"[", 0, '['},         {"]", 0, ']'},
        {",", 0, ','},          {".", 0, '.'},        {"/", 0, '/'},         {"-", 0, '-'},
        {"^", 0, '^'},          {"\\", 0, '\\'},     {"#1D", 0x1D, 0},      {"#e5", 0xE5, 0},
        {"#01", 0x01, 0},       {"#FE", 0xFE, 0},
    };
    for (const Case& c : cases) {
        Key k;
        std::string why;
        ASSERT_TRUE(parseKey(c.name, &k, &why)) << c.name << ": " << why;
        EXPECT_EQ(k.vk, c.vk) << c.name;
        EXPECT_EQ(k.ch, c.ch) << c.name;
    }
}

TEST(Keys, NotNames) {
    // The edges of each form: F runs from 1 to 16 without leading zeros, Num takes one digit, and
    // # takes exactly two hex digits from 01 to FE. A name must match whole, so Ctrlx and Enterr
    // fail, and + is no key because it joins chords.
    for (const char* name : {"", "F0", "F17", "F01", "Num10", "Num", "Numpad1", "+", "!", "*",
                             "Ctrlx", "Enterr", "ab", "\xE3\x81\x82", "#00", "#FF", "#1", "#1G", "#123"}) {
        Key k;
        std::string why;
        EXPECT_FALSE(parseKey(name, &k, &why)) << name;
        EXPECT_FALSE(why.empty()) << name;
    }
}

// Every virtual key's name reads back as that key, so that a recorded key is
// replayed as the key pressed.
TEST(Keys, EveryNameReadsBackAsItsKey) {
    // Runs over 01 to FE, the same range the # form takes. A mark would not do as a name here: it
    // reads back with vk 0 and its character in ch, so the comparison would fail.
    for (unsigned vk = 1; vk < 0xFF; ++vk) {
        const std::string name = keyName(static_cast<uint16_t>(vk), 0);
        Key k;
        std::string why;
        ASSERT_TRUE(parseKey(name, &k, &why)) << name << ": " << why;
        EXPECT_EQ(k.vk, vk) << name;
    }
}

TEST(Keys, Chords) {
    // One Chord serves all four parses, so each must clear what the last one left. After "Shift+;"
    // a plain "Ctrl" has to end with no modifiers, not with the Shift of before.
    Chord ch;
    std::string why;
    ASSERT_TRUE(parseChord("Ctrl+Shift+J", &ch, &why)) << why;
    // Modifiers stay in the order written, Ctrl (0x11) before Shift (0x10), and the last part is
    // the key.
    ASSERT_EQ(ch.mods.size(), 2u);
    EXPECT_EQ(ch.mods[0].vk, 0x11);
    EXPECT_EQ(ch.mods[1].vk, 0x10);
    EXPECT_EQ(ch.key.vk, 0x4A);

    ASSERT_TRUE(parseChord("alt+F4", &ch, &why)) << why;
    ASSERT_EQ(ch.mods.size(), 1u);
    EXPECT_EQ(ch.mods[0].vk, 0x12);
    EXPECT_EQ(ch.key.vk, 0x73);

    ASSERT_TRUE(parseChord("Shift+;", &ch, &why)) << why;
    EXPECT_EQ(ch.key.ch, ';');

    ASSERT_TRUE(parseChord("Ctrl", &ch, &why)) << why;   // a modifier alone is a key
    EXPECT_TRUE(ch.mods.empty());
    EXPECT_EQ(ch.key.vk, 0x11);
}

TEST(Keys, BadChords) {
    // A + always separates, so "Ctrl++" lacks a key rather than naming one. Repeats are found by
    // key, not by spelling: Ctrl and Control are both 0x11, so together they count as twice. All
    // but the last part must be a modifier, which rules out both J+Ctrl and Enter+J.
    struct Case {
        const char* chord;
        const char* reason;
    } cases[] = {
        {"Ctrl+", "missing"},         {"+J", "missing"},
        {"Ctrl++", "missing"},        {"J+Ctrl", "only Ctrl, Shift and Alt"},
        {"Ctrl+Ctrl+J", "twice"},     {"Ctrl+Control+J", "twice"},
        {"Ctrl+Foo", "not a key name"}, {"Enter+J", "only Ctrl, Shift and Alt"},
    };
    for (const Case& c : cases) {
        Chord ch;
        std::string why;
        EXPECT_FALSE(parseChord(c.chord, &ch, &why)) << c.chord;
        EXPECT_NE(why.find(c.reason), std::string::npos) << c.chord << " -> " << why;
    }
}

TEST(Script, CommandsAndTheirArguments) {
    auto cmds = parseOk(
        "layout us101\n"
        "# a comment\n"
        "\n"
        "keytime 0\n"
        "start C:\\APPS\\WINWORD.EXE class \"OpusApp Word 5\" child \"A\" child \"B c\" peek 3\n"
        "press Ctrl+J a Shift+F1\n"
        "repeat x 4\n"
        "wait 1.25\n"
        "engine activate 2 0\n"
        "engine monitor on\n"
        "focus winword.exe:2\n"
        "expect text MEMO.EXE \"a\\nb\"\n"
        "answer idyes\n"
        "profile SWIVEL.INI SWIVEL VkToOem65 \"30\"\n");
    ASSERT_EQ(cmds.size(), 12u);
    EXPECT_EQ(cmds[0].op, Op::Layout);
    EXPECT_EQ(cmds[0].word, "us101");
    EXPECT_EQ(cmds[1].op, Op::KeyTime);
    EXPECT_EQ(cmds[1].line, 4);
    const Command& s = cmds[2];
    EXPECT_EQ(s.op, Op::Start);
    EXPECT_EQ(s.path, "C:\\APPS\\WINWORD.EXE");
    EXPECT_TRUE(s.hasClass);
    EXPECT_EQ(s.className, "OpusApp Word 5");
    // child may be given several times and is collected in order, while a second class is refused.
    EXPECT_EQ(s.children, (std::vector<std::string>{"A", "B c"}));
    EXPECT_EQ(s.peek, 3);
    EXPECT_EQ(cmds[3].chords.size(), 3u);
    EXPECT_EQ(cmds[4].op, Op::Repeat);
    EXPECT_EQ(cmds[4].number, 4);
    // Seconds in the script are kept as whole milliseconds: 1.25 becomes 1250.
    EXPECT_EQ(cmds[5].number, 1250);
    EXPECT_EQ(cmds[6].word, "activate");
    // number and flag are shared by several commands. For activate they are the record and the
    // value after it; for monitor, number alone holds on as 1.
    EXPECT_EQ(cmds[6].number, 2);
    EXPECT_EQ(cmds[6].flag, 0);
    EXPECT_EQ(cmds[7].number, 1);
    // Program names are put in capitals, so winword.exe:2 gives WINWORD.EXE and child 2.
    EXPECT_EQ(cmds[8].target.program, "WINWORD.EXE");
    EXPECT_EQ(cmds[8].target.child, 2);
    EXPECT_EQ(cmds[9].text, "a\nb");
    // The answer is stored as the Windows button id, and IDYES is 6.
    EXPECT_EQ(cmds[10].number, 6);
    EXPECT_EQ(cmds[11].key, "VkToOem65");
    EXPECT_EQ(cmds[11].text, "30");
}

TEST(Script, ShowReceivedFormsAndTimelines) {
    // The words keys and times are read in either case, and times is taken only after keys. A path
    // with a blank needs quotes, while the program names behind it are bare words.
    auto cmds = parseOk(
        "show received MEMO.EXE\n"
        "show received memo.exe KEYS\n"
        "show received MEMO.EXE keys times\n"
        "timeline out/road.png\n"
        "timeline \"a b.png\" memo.exe NOTE.EXE\n");
    ASSERT_EQ(cmds.size(), 5u);
    EXPECT_FALSE(cmds[0].keys);
    EXPECT_TRUE(cmds[1].keys);
    EXPECT_FALSE(cmds[1].times);
    EXPECT_EQ(cmds[1].target.program, "MEMO.EXE");
    EXPECT_TRUE(cmds[2].keys);
    EXPECT_TRUE(cmds[2].times);
    EXPECT_EQ(cmds[3].op, Op::Timeline);
    EXPECT_EQ(cmds[3].path, "out/road.png");
    // With no program named the list stays empty; the reader fills in none of its own.
    EXPECT_TRUE(cmds[3].programs.empty());
    EXPECT_EQ(cmds[4].path, "a b.png");
    EXPECT_EQ(cmds[4].programs, (std::vector<std::string>{"MEMO.EXE", "NOTE.EXE"}));
}

TEST(Script, ScreenSizeAndSnapshot) {
    std::vector<Command> cmds = parseOk("layout us101\nscreen 640 480\nsnapshot out/a.png\n");
    ASSERT_EQ(cmds.size(), 3u);
    EXPECT_EQ(cmds[1].op, Op::Screen);
    // Width goes into number, the field other commands use for their one value, and height has a
    // field to itself.
    EXPECT_EQ(cmds[1].number, 640);
    EXPECT_EQ(cmds[1].height, 480);
    EXPECT_EQ(cmds[2].op, Op::Snapshot);
    EXPECT_EQ(cmds[2].path, "out/a.png");
}

TEST(Script, MenuChoicesAndShowMenu) {
    auto cmds = parseOk(
        "start MEMO.EXE menu \"MEMO\"\nmenu memo.exe \"File\" \"Open\"\n"
        "menu MEMO.EXE \"keys\" keys\nshow menu MEMO.EXE\n");
    ASSERT_EQ(cmds.size(), 4u);
    EXPECT_EQ(cmds[0].menu, "MEMO");
    EXPECT_EQ(cmds[1].op, Op::Menu);
    EXPECT_EQ(cmds[1].target.program, "MEMO.EXE");
    // The item texts, outermost menu first, go into lines, the same field that holds a file's text
    // for the file command.
    EXPECT_EQ(cmds[1].lines, (std::vector<std::string>{"File", "Open"}));
    EXPECT_FALSE(cmds[1].keys);
    // A quoted "keys" is an item's text; the word keys at the end asks for keys.
    EXPECT_EQ(cmds[2].lines, std::vector<std::string>{"keys"});
    EXPECT_TRUE(cmds[2].keys);
    EXPECT_EQ(cmds[3].op, Op::Show);
    EXPECT_EQ(cmds[3].word, "menu");
}

// The test above gives the flag as 0 and gets 0, so the 1 here comes from leaving it out.
TEST(Script, ActivateDefaultsToFlagOne) {
    auto cmds = parseOk("engine activate 1\n");
    ASSERT_EQ(cmds.size(), 1u);
    EXPECT_EQ(cmds[0].flag, 1);
}

TEST(Script, FileTextRunsToItsTagAndLinesCountOn) {
    auto ok = parseOk(
        "file X.DEF <<EOT\n"
        "line one\n"
        "  EOT is not alone here\n"
        "\n"
        "# not a comment in a file\n"
        "  EOT  \n"
        "settle\n");
    ASSERT_EQ(ok.size(), 2u);
    EXPECT_EQ(ok[0].op, Op::File);
    EXPECT_EQ(ok[0].path, "X.DEF");
    EXPECT_EQ(ok[0].lines, (std::vector<std::string>{"line one", "  EOT is not alone here", "",
                                                     "# not a comment in a file"}));
    EXPECT_EQ(ok[1].line, 7);

    ScriptError err = parseBad(
        "file C:\\APPS\\A.DEF <<END\n"
        "[start]\n"
        "END\n"
        "settle\n"
        "bogus\n");
    EXPECT_EQ(err.line, 5);
    EXPECT_NE(err.why.find("not a command"), std::string::npos);
}

TEST(Script, HeadingsAreKept) {
    // A line with ## becomes a command of its own and keeps its marks in the text; a single #
    // gives nothing.
    auto cmds = parseOk("## The road of a key\n# silent\nsettle\n");
    ASSERT_EQ(cmds.size(), 2u);
    EXPECT_EQ(cmds[0].op, Op::Heading);
    EXPECT_EQ(cmds[0].text, "## The road of a key");
}

TEST(Script, WindowsLineEndsAndAMarkAreRead) {
    // The three leading bytes are the UTF-8 byte order mark. Left in place they would become part
    // of the first word, and settle would not be known. The CR must go too, or it would end up in
    // source.
    auto cmds = parseOk("\xEF\xBB\xBFsettle\r\nwait 2\r\n");
    ASSERT_EQ(cmds.size(), 2u);
    EXPECT_EQ(cmds[1].number, 2000);
    EXPECT_EQ(cmds[1].source, "wait 2");
}

// Every wrong line is named with its number and a reason that says what is wrong.
TEST(Script, WrongLinesNameTheLineAndWhy) {
    struct Case {
        const char* script;
        int line;
        const char* reason;
    } cases[] = {
        {"settle\nfrobnicate\n", 2, "not a command"},
        {"settle\nlayout jp106\n", 2, "before anything starts"},
        {"layout azerty\n", 1, "not a layout"},
        {"keytime -1\n", 1, "milliseconds"},
        {"screen 800\n", 1, "usage: screen W H"},
        {"screen 800 20\n", 1, "from 64 to 4096"},
        {"screen 5000 600\n", 1, "from 64 to 4096"},
        {"settle\nscreen 640 480\n", 2, "before anything starts"},
        {"snapshot\n", 1, "usage: snapshot"},
        {"snapshot a.png MEMO.EXE b\n", 1, "usage: snapshot"},
        {"start\n", 1, "usage: start"},
        {"start C:\\APPS\\\n", 1, "no file name"},
        {"start MEMO.EXE class NAME\n", 1, "double quotes"},
        {"start MEMO.EXE class \"A\" class \"B\"\n", 1, "twice"},
        {"start MEMO.EXE peek\n", 1, "usage: start"},
        {"start MEMO.EXE peek x\n", 1, "peek takes"},
        {"start MEMO.EXE colour \"red\"\n", 1, "not an option"},
        {"start MEMO.EXE menu MEMO\n", 1, "double quotes"},
        {"start MEMO.EXE menu \"\"\n", 1, "empty"},
        {"menu MEMO.EXE\n", 1, "usage: menu"},
        {"menu MEMO.EXE keys\n", 1, "usage: menu"},
        {"menu MEMO.EXE File\n", 1, "in quotes"},
        {"menu MEMO.EXE \"File\" \"\"\n", 1, "empty"},
        {"menu MEMO.EXE:1 \"File\"\n", 1, "not one of its child"},
        {"show menu\n", 1, "usage"},
        {"close MEMO.EXE:1\n", 1, "not one of its child"},
        {"destroy MEMO.EXE\n", 1, "PROGRAM:N"},
        {"focus MEMO.EXE:0\n", 1, "from 1"},
        {"focus C:\\APPS\\MEMO.EXE\n", 1, "file name of its module"},
        {"engine\n", 1, "usage: engine"},
        {"engine go\n", 1, "not an engine command"},
        {"engine start now\n", 1, "takes nothing more"},
        {"engine add\n", 1, "engine add PATH"},
        {"engine activate x\n", 1, "record number"},
        {"engine activate 1 99999\n", 1, "16-bit"},
        {"engine monitor maybe\n", 1, "on|off"},
        {"press\n", 1, "press KEY"},
        {"press Ctrl+\n", 1, "missing"},
        {"press \"a\"\n", 1, "without quotes"},
        {"down Ctrl+J\n", 1, "not a chord"},
        {"up\n", 1, "up KEY"},
        {"repeat a 0\n", 1, "from 1"},
        {"type hello\n", 1, "double quotes"},
        {"type \"\xE3\x81\x82\"\n", 1, "ASCII"},
        {"ime commit text\n", 1, "double quotes"},
        {"ime toggle\n", 1, "usage: ime"},
        {"wait soon\n", 1, "seconds"},
        {"wait 1.2345\n", 1, "seconds"},
        {"wait 3601\n", 1, "seconds"},
        {"settle 5\n", 1, "usage: settle"},
        {"answer YES\n", 1, "not an answer"},
        {"fail memory 3\n", 1, "usage: fail"},
        {"fail globalalloc many\n", 1, "count"},
        {"show everything\n", 1, "cannot be shown"},
        {"show text\n", 1, "usage: show"},
        {"show caret\n", 1, "usage: show"},
        {"show received MEMO.EXE times\n", 1, "usage: show"},
        {"show received MEMO.EXE keys seconds\n", 1, "usage: show"},
        {"show received MEMO.EXE keys times x\n", 1, "usage: show"},
        {"show received MEMO.EXE:1 keys\n", 1, "not one of its child"},
        {"timeline\n", 1, "usage: timeline"},
        {"timeline \"\"\n", 1, "empty"},
        {"timeline a.png \"MEMO.EXE\"\n", 1, "without quotes"},
        {"timeline a.png C:\\APPS\\MEMO.EXE\n", 1, "file name of its module"},
        {"expect text MEMO.EXE abc\n", 1, "double quotes"},
        {"expect monitor\n", 1, "usage: expect"},
        {"profile SWIVEL.INI SWIVEL\n", 1, "usage: profile"},
        {"file X.DEF\n", 1, "usage: file"},
        {"file X.DEF <<\n", 1, "usage: file"},
        {"settle\nfile X.DEF <<END\nabc\n", 2, "no line \"END\""},
        {"settle\n\n  type \"open\n", 3, "no closing quote"},
    };
    for (const Case& c : cases) {
        ScriptError err = parseBad(c.script);
        EXPECT_EQ(err.line, c.line) << c.script;
        EXPECT_NE(err.why.find(c.reason), std::string::npos) << c.script << " -> " << err.why;
    }
}

TEST(Script, ProgramNames) {
    // The name is what follows the last backslash or, without one, the drive's colon, put in
    // capitals. A path ending in a backslash gives an empty name, the case that start refuses with
    // "no file name".
    EXPECT_EQ(programName("C:\\APPS\\memo.exe"), "MEMO.EXE");
    EXPECT_EQ(programName("C:WINWORD.EXE"), "WINWORD.EXE");
    EXPECT_EQ(programName("NOTE.EXE"), "NOTE.EXE");
    EXPECT_EQ(programName("C:\\APPS\\"), "");
}

TEST(Script, QuoteWritesWhatTheTokenizerReads) {
    // The texts cover what quote must escape: quotes, backslashes and a line break, which could
    // not stand raw in a one-line command. The leading "x " makes the quoted text the second
    // token, and even the empty text must come back as one.
    for (const std::string text : {"", "plain", "a \"q\" b", "C:\\APPS\\X.DEF", "two\nlines"}) {
        std::vector<Token> t;
        std::string why;
        ASSERT_TRUE(tokenize("x " + quote(text), &t, &why)) << why;
        ASSERT_EQ(t.size(), 2u);
        EXPECT_EQ(t[1].text, text);
    }
}

}  // namespace
}  // namespace sim
