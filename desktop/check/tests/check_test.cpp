// swivel-check on small definition files: each finding with its line and
// severity, the exit status, the JSON document read back, and --explain
// against what the simulator shows the engine doing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <sstream>

#include "check.h"
#include "testsupport/deffile.h"

namespace {

namespace fs = std::filesystem;

// What one run left behind: its exit status and both streams, kept apart so a test can tell the
// report from a complaint about the command line.
struct Outcome {
    int status = 0;
    std::string out;
    std::string err;
};

// Gives a test its own folder, so file names such as A.DEF can be used again from test to test
// without meeting.
class CheckTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the real name over the six X's, so it needs a buffer it may change. If it
        // fails, the assertion returns before dir_ is set.
        std::string tmpl = "/tmp/swivel-check-test-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
    }
    void TearDown() override
    {
        // The overload with an error code does not throw, so a folder that cannot be removed does
        // not fail the test.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    // A file of the test's folder with these bytes; its path.
    std::string file(const std::string& name, const std::string& bytes)
    {
        const std::string path = dir_ + "/" + name;
        // EXPECT and not ASSERT, because a fatal assertion can be used just in functions that
        // return void.
        EXPECT_TRUE(testsupport::writeHostFile(path, bytes));
        return path;
    }
    // Calls runCheck in this process with string streams in place of the console, so no program
    // has to be started or its output redirected.
    Outcome run(std::vector<std::string> args)
    {
        std::ostringstream out, err;
        Outcome r;
        r.status = check::runCheck(args, out, err);
        r.out = out.str();
        r.err = err.str();
        return r;
    }
    std::string dir_;
};

// The text the editor writes for a key set of MEMO.EXE: its rules from line 5.
std::string keyset(const std::string& rules, const std::string& name = "T")
{
    return "[start]\nname: " + name + "\nprogram: MEMO.EXE    Memo\nlist:\n" + rules;
}

// UTF-8 as a definition file; "{XX}" stands for the byte XX, which UTF-8
// cannot carry as it is.
std::string defBytes(const std::string& utf8)
{
    // Converted before the braces are replaced, so the raw bytes are not themselves converted.
    std::string b = testsupport::defFileBytes(utf8);
    std::string out;
    for (size_t i = 0; i < b.size(); ++i) {
        // Braces count just with exactly two characters between them: "{82}" becomes the byte
        // 0x82. The two have to be hexadecimal digits, as std::stoi throws when it finds no
        // number.
        if (b[i] == '{' && i + 3 < b.size() && b[i + 3] == '}') {
            out += static_cast<char>(std::stoi(b.substr(i + 1, 2), nullptr, 16));
            // Three here and one from the loop step over the four characters of the mark.
            i += 3;
        } else {
            out += b[i];
        }
    }
    return out;
}

// "line severity code" for each finding of a text report.
std::vector<std::string> findings(const std::string& report)
{
    // The file part stops at the first colon, so paths in these tests must hold none. The line
    // number is optional, as findings on a whole file have none, and the code is taken from the
    // last brackets, so brackets in a message do no harm.
    static const std::regex line(R"(^[^:]*(?::(\d+))?: (error|warning): .* \[([a-z0-9-]+)\]$)");
    std::vector<std::string> out;
    std::istringstream in(report);
    for (std::string l; std::getline(in, l);) {
        std::smatch m;
        if (std::regex_match(l, m, line))
            out.push_back((m[1].matched ? m[1].str() : "0") + " " + m[2].str() + " " + m[3].str());
        else
            out.push_back("unreadable: " + l);
    }
    return out;
}

// A count of zero or less gives an empty string.
std::string repeat(const std::string& s, int n)
{
    std::string out;
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}

// One definition file and what must be reported for it. The layout comes last with a default, so a
// case names it just where it matters.
struct Case {
    const char* name;
    std::string text;                 // UTF-8, as defBytes reads it
    std::vector<std::string> expect;  // "line severity code", in order
    int status;
    const char* layout = "jp106";
};

TEST_F(CheckTest, EachFindingWithItsLineAndSeverity)
{
    // 600 times two bytes is 1200, well over the 999 a line may have.
    const std::string longLine = "a --> " + repeat("b ", 600) + "\n";
    // Cases near a limit come in pairs, one on each side: 101 keys are too many and 100 fire; 39
    // two-byte characters and an "x" make 79 bytes and fit one string, while 50 make 100 and
    // split. The flood case repeats one string 17 times, as the guard takes 15. An empty list
    // means no finding may appear.
    const std::vector<Case> cases = {
        {"bad token", keyset("a --> b\nCtrl+Q+X --> c\n"), {"6 error bad-token"}, 2},
        {"bad token in the destination", keyset("a --> Alt+\n"), {"5 error bad-token"}, 2},
        {"no program", "[start]\nname: N\nlist:\na --> b\n", {"1 error no-program"}, 2},
        {"no arrow", keyset("a b\n"), {"5 warning no-arrow"}, 1},
        {"a rule on the list line", "[start]\nname: N\nprogram: MEMO.EXE\nlist: a b\n",
         {"4 warning no-arrow"}, 1},
        {"empty source", keyset("--> b\n"), {"5 warning empty-source"}, 1},
        {"empty destination", keyset("a -->\t// nothing\n"), {"5 warning empty-destination"}, 1},
        {"over-long rule line", keyset("a --> b\n" + longLine + "c --> d\n"),
         {"6 warning long-line"}, 1},
        {"over-long comment is no rule", keyset("// " + repeat("x", 1500) + "\na --> b\n"), {}, 0},
        {"same source twice", keyset("a --> b\nc --> d\na --> e\n"),
         {"7 warning duplicate-source"}, 1},
        {"a shorter source earlier", keyset("Ctrl+X --> a\nCtrl+X h --> b\n"),
         {"6 warning shadowed"}, 1},
        {"a shorter source later", keyset("Ctrl+X h --> b\nCtrl+X --> a\n"),
         {"5 warning shadowed"}, 1},
        {"sequences that only share a start", keyset("Ctrl+X h --> b\nCtrl+X u --> a\n"), {}, 0},
        {"source longer than the key buffer", keyset(repeat("a ", 101) + "--> b\n"),
         {"5 warning source-too-long"}, 1},
        {"a source of 100 keys fires", keyset(repeat("a ", 100) + "--> b\n"), {}, 0},
        {"source never typed", keyset("Control --> a\nb <sleep1> --> c\nEsc --> d\n"),
         {"5 warning never-typed", "6 warning never-typed", "7 warning never-typed"}, 1},
        {"literal beyond one string", keyset("a --> " + repeat("あ", 50) + "\n"),
         {"5 warning literal-split"}, 1},
        {"literal of 79 bytes and a half", keyset("a --> " + repeat("あ", 39) + "x\n"), {}, 0},
        {"literal ending in a lead byte", keyset("a --> あ{82}\n"),
         {"5 warning not-cp932", "5 error literal-cut"}, 2},
        {"pause capped", keyset("a --> b <sleep40> c <sleep25.5>\n"), {"5 warning pause-capped"}, 1},
        {"automatic pauses", keyset("a --> " + repeat("b ", 40) + "\n"), {"5 warning auto-pause"}, 1},
        {"one automatic pause passes", keyset("a --> b c d e f\n"), {}, 0},
        {"flood guard", keyset("a --> " + repeat("あ <sleep0> ", 17) + "\n"),
         {"5 warning flood-guard"}, 1},
        {"two key sets for one program", keyset("a --> b\n") + keyset("c --> d\n", "S"),
         {"6 warning same-program"}, 1},
        {"not code page 932", keyset("// note {FF}\na --> b\n"), {"5 warning not-cp932"}, 1},
        {"not text", keyset("a --> b\n// {00}\n"), {"6 error not-text"}, 2},
        {"after the end-of-file mark", keyset("a --> b\n{1A}\nc --> d\n"),
         {"6 warning after-eof"}, 1},
        {"no list", "[start]\nname: N\nprogram: MEMO.EXE\na --> b\n", {"1 warning no-list"}, 1},
        {"a character no key types", keyset("a --> ｱ\n"), {"5 warning no-key"}, 1, "us101"},
        {"before the first block", "notes: a b\nCtrl+Q+ -->\n" + keyset("a --> b\n"), {}, 0},
        {"carriage returns alone", "[start]{0D}name: N{0D}program: MEMO.EXE{0D}list:{0D}a --> b{0D}",
         {"1 error cr-only"}, 2},
    };
    for (const Case& c : cases) {
        // Names the case in a failure, since the loop's expectations share the same source lines.
        SCOPED_TRACE(c.name);
        const std::string path = file("T.DEF", defBytes(c.text));
        const Outcome r = run({"--layout", c.layout, path});
        // The whole list is compared, so a finding too many fails a case as a missing one does.
        EXPECT_EQ(findings(r.out), c.expect) << r.out;
        EXPECT_EQ(r.status, c.status) << r.out;
        EXPECT_EQ(r.err, "");
    }
}

TEST_F(CheckTest, MessagesSayWhatTheEngineDoes)
{
    const std::string path = file("M.DEF", defBytes(keyset(
        "Ctrl+Q+X --> c\nCtrl+X --> a\nCtrl+X h --> b\n<sleep99> --> d\na --> " + repeat("あ", 50) + "\n")));
    const Outcome r = run({path});
    // The engine's own message, in UTF-8, with the token as written.
    EXPECT_NE(r.out.find(path + ":5: error: ｷｰ定義 Ctrl+Q+X はおかしいです: the engine drops the line"),
              std::string::npos) << r.out;
    EXPECT_NE(r.out.find(path + ":7: warning: the rule never fires: typing \"Ctrl+X\" already "
                                "completes the rule at line 6"),
              std::string::npos) << r.out;
    // The 40th character would need bytes 79 and 80, so the first string stops after 39 of them,
    // at byte 78. The four shown are its last.
    EXPECT_NE(r.out.find("breaks after byte 78, the first string ending \"…ああああ\""),
              std::string::npos) << r.out;
}

// n rules of three keys each, all different: four codes a rule.
std::string threeKeyRules(int n)
{
    // A rule takes three codes for its source and one for Enter. The counter is written in base 26
    // with the lowest letter first: 0 gives "a a a", 1 "b a a", 26 "a b a". Sources repeat after
    // 26 * 26 * 26 = 17576 rules, so n must stay at or below that, or duplicates would be
    // reported.
    std::string s;
    for (int i = 0; i < n; ++i) {
        // The closing zero is needed, as the array is turned into a string by its terminator.
        const char k[] = {static_cast<char>('a' + i % 26), ' ', static_cast<char>('a' + i / 26 % 26), ' ',
                          static_cast<char>('a' + i / 676 % 26), '\0'};
        s += std::string(k) + " --> Enter\n";
    }
    return s;
}

// The code pool's count is 16 bits: it grows to 64000 codes and no further,
// and the engine then drops the key set whose rule filled it.
TEST_F(CheckTest, AKeySetThatOverflowsTheCodePoolIsAnErrorWhereItFills)
{
    // 15999 rules of four codes make 63996, one rule short of the 64000 at which the pool is full.
    const std::string fits = file("FITS.DEF", defBytes(keyset(threeKeyRules(15999))));
    const Outcome ok = run({fits});
    EXPECT_EQ(ok.out, "");
    EXPECT_EQ(ok.status, 0);

    // The 16000th rule, at line 16004, brings the pool to 64000 codes.
    const std::string over = file("OVER.DEF", defBytes(keyset(threeKeyRules(16500)) + keyset("a --> b\n", "After")));
    const Outcome r = run({over});
    EXPECT_EQ(findings(r.out), (std::vector<std::string>{"16004 error pool-full"})) << r.out;
    EXPECT_NE(r.out.find("holding 64000 codes"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\"メモリー不足 (cnvKeyElArea)\", drops key set \"T\" whole"), std::string::npos) << r.out;
    EXPECT_EQ(r.status, 2);
}

// Holds what must pass in silence: text before the first block, a comment, a blank line, tabs
// around the arrow and a rule on the "list:" line. The two files name different programs, so they
// do not clash either.
TEST_F(CheckTest, CleanFilesGiveNoOutput)
{
    const std::string a = file("A.DEF", defBytes("notes\n" + keyset("a --> b\n// note\n\nCtrl+J\t-->\tEnter\t// x\n")));
    const std::string b = file("B.DEF", defBytes("[start]\nname: Other\nprogram: NOTE.EXE\nlist: a --> b\n"));
    const Outcome r = run({a, b});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "");
}

TEST_F(CheckTest, TheSampleKeySetsAreClean)
{
    // SAMPLE_DEF is a path supplied when the test is built. The file is UTF-8 and is turned into
    // definition file bytes before it is checked.
    std::ifstream in(SAMPLE_DEF, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    // A sample that cannot be opened leaves the string empty; without this stop the test would go
    // on with an empty file.
    ASSERT_FALSE(s.str().empty());
    const std::string path = file("SWIVEL.DEF", testsupport::defFileBytes(s.str()));
    // Run for both layouts, because whether a key types a character depends on the layout.
    for (const char* layout : {"jp106", "us101"}) {
        const Outcome r = run({"--layout", layout, path});
        EXPECT_EQ(r.status, 0) << layout;
        EXPECT_EQ(r.out, "") << layout;
    }
}

TEST_F(CheckTest, FilesThatCannotBeReadAreErrors)
{
    const std::string good = file("G.DEF", defBytes(keyset("a --> b\n")));
    // The folder itself stands in as a path that exists but is no readable file. The good file
    // comes last to show that the failures before it neither stop the run nor add findings to it.
    const Outcome r = run({dir_ + "/MISSING.DEF", dir_, good});
    EXPECT_EQ(findings(r.out),
              (std::vector<std::string>{"0 error cannot-open", "0 error cannot-open"}));
    // Finding the text at 0 with rfind means the report begins with it, path first and no line
    // number.
    EXPECT_EQ(r.out.rfind(dir_ + "/MISSING.DEF: error: cannot open the file: ", 0), 0u) << r.out;
    EXPECT_EQ(r.status, 2);
}

TEST_F(CheckTest, TheSameProgramInTwoFilesNamesBoth)
{
    const std::string a = file("A.DEF", defBytes(keyset("a --> b\n", "Zeta")));
    const std::string b = file("B.DEF", defBytes("\n\n" + keyset("c --> d\n", "Alpha")));
    const Outcome r = run({a, b});
    EXPECT_EQ(findings(r.out), (std::vector<std::string>{"3 warning same-program"})) << r.out;
    EXPECT_EQ(r.out.rfind(b + ":3: warning: key set \"Alpha\" is for MEMO.EXE, as is \"Zeta\" (" + a +
                              ":1): the editor switches on one key set per program, at first "
                              "\"Alpha\" (the first by name); were both on, the engine would use "
                              "\"Zeta\", loaded first",
                          0),
              0u) << r.out;
}

// In turn: no file at all, a value the option does not take, an option with its value missing, and
// an unknown option. The report stream must stay empty, so a redirected report does not fill with
// usage text.
TEST_F(CheckTest, CommandLineErrors)
{
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{}, {"--layout", "dvorak", "A.DEF"}, {"--format"}, {"--what", "A.DEF"}}) {
        const Outcome r = run(args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find("usage: swivel-check"), std::string::npos);
    }
    // Help that was asked for is a success and goes to the output, not to the error stream.
    const Outcome help = run({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("Examples:"), std::string::npos);
}

// ---- JSON, read back ----------------------------------------------------------

// A JSON value: just what the report holds.
struct Json {
    // null is the default, so a value starts as null until the reader finds something else.
    enum Kind { null, number, string, array, object } kind = null;
    double num = 0;
    std::string str;
    std::vector<Json> items;
    std::map<std::string, Json> fields;
    // at() throws for a missing field. A check for null below therefore passes just when the
    // report wrote the field, not when it left it out.
    const Json& operator[](const std::string& k) const { return fields.at(k); }
};

// A recursive reader with one position, i_, that its methods move past what they accept. After a
// false the position means nothing and the whole reading is given up. It keeps a reference to the
// text, which must outlive it.
class JsonReader {
public:
    explicit JsonReader(const std::string& s) : s_(s) {}
    bool read(Json* v)
    {
        if (!value(v))
            return false;
        // Blanks may follow the value, such as the report's last newline, but other text left over
        // makes the document wrong.
        blanks();
        return i_ == s_.size();
    }

private:
    void blanks()
    {
        while (i_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[i_])))
            ++i_;
    }
    // Skips blanks first and moves on just when the character matches, so it can also be used to
    // look for an optional one.
    bool take(char c)
    {
        blanks();
        if (i_ < s_.size() && s_[i_] == c) {
            ++i_;
            return true;
        }
        return false;
    }
    // Stricter than it is complete: it refuses what the report must not write, and decodes the
    // escapes the report uses.
    bool text(std::string* out)
    {
        if (!take('"'))
            return false;
        while (i_ < s_.size() && s_[i_] != '"') {
            char c = s_[i_++];
            if (c == '\\') {
                if (i_ >= s_.size())
                    return false;
                const char e = s_[i_++];
                if (e == 'u') {
                    if (i_ + 4 > s_.size())
                        return false;
                    // Keeps one byte, enough for the control characters the report writes this
                    // way; a code from 0x100 up would lose its upper part.
                    c = static_cast<char>(std::stoi(s_.substr(i_, 4), nullptr, 16));
                    i_ += 4;
                } else {
                    // An escaped quote or backslash stands for itself.
                    c = e == 'n' ? '\n' : e == 't' ? '\t' : e == 'r' ? '\r' : e;
                }
            } else if (static_cast<unsigned char>(c) < 0x20) {
                // A raw control character is not allowed in a JSON string, so a newline or tab the
                // report failed to escape fails the test here.
                return false;
            }
            *out += c;
        }
        // The loop ends at a quote or at the end of the text; the second makes this false.
        return take('"');
    }
    bool value(Json* v)
    {
        blanks();
        if (i_ >= s_.size())
            return false;
        const char c = s_[i_];
        if (c == '"') {
            v->kind = Json::string;
            return text(&v->str);
        }
        if (c == '[') {
            v->kind = Json::array;
            ++i_;
            // An empty list is settled here, as the loop below expects a value first and would
            // refuse "]".
            if (take(']'))
                return true;
            do {
                // Read in place. Nested values grow their own lists and not this one, so the
                // pointer stays good during the call.
                v->items.emplace_back();
                if (!value(&v->items.back()))
                    return false;
            } while (take(','));
            return take(']');
        }
        if (c == '{') {
            v->kind = Json::object;
            ++i_;
            if (take('}'))
                return true;
            do {
                // The order of the conditions matters: text() must have filled k before fields[k]
                // is evaluated.
                std::string k;
                if (!text(&k) || !take(':') || !value(&v->fields[k]))
                    return false;
            } while (take(','));
            return take('}');
        }
        // Leaves the kind as it is, which is null for a fresh value.
        if (s_.compare(i_, 4, "null") == 0) {
            i_ += 4;
            return true;
        }
        size_t n = 0;
        v->kind = Json::number;
        // std::stod throws when no number starts here, so an unknown word ends the test with an
        // exception. true and false are not read, as the report holds neither.
        v->num = std::stod(s_.substr(i_), &n);
        i_ += n;
        return n > 0;
    }
    const std::string& s_;
    size_t i_ = 0;
};

TEST_F(CheckTest, JsonHoldsTheSameFindings)
{
    const std::string path = file("J.DEF", defBytes(keyset("Ctrl+Q+X --> c\na --> \" \\\na\t-->\td\n", "Keys \"1\"")));
    // The text report of the same file is the measure: status, order and messages must agree with
    // it.
    const Outcome text = run({path});
    const Outcome r = run({"--format", "json", path});
    EXPECT_EQ(r.status, text.status);
    Json doc;
    ASSERT_TRUE(JsonReader(r.out).read(&doc)) << r.out;
    const Json& list = doc["findings"];
    ASSERT_EQ(list.kind, Json::array);
    std::vector<std::string> fromJson;
    for (const Json& f : list.items) {
        EXPECT_EQ(f["file"].str, path);
        EXPECT_EQ(f["keyset"].str, "Keys \"1\"");
        fromJson.push_back(std::to_string(static_cast<int>(f["line"].num)) + " " + f["severity"].str +
                           " " + f["code"].str);
        // The message is the text report's, character for character.
        EXPECT_NE(text.out.find(": " + f["message"].str + " [" + f["code"].str + "]"), std::string::npos)
            << f["message"].str;
    }
    EXPECT_EQ(fromJson, findings(text.out));
    EXPECT_EQ(fromJson, (std::vector<std::string>{"5 error bad-token", "7 warning duplicate-source"}));
    EXPECT_EQ(doc["errors"].num, 1);
    EXPECT_EQ(doc["warnings"].num, 1);
    EXPECT_EQ(doc["layout"].str, "jp106");

    // Findings outside any key set have no key set's name.
    const std::string bad = file("N.DEF", std::string("[start]\nprogram: A.EXE\nlist:\n\0\n", 32));
    // The file above is made with an explicit length, as a plain C string would end at the zero
    // byte that makes it no text.
    Json doc2;
    // Uses the "--format=json" form, so that way of giving a value is tried as well.
    const Outcome r2 = run({"--format=json", "--explain", bad});
    ASSERT_TRUE(JsonReader(r2.out).read(&doc2)) << r2.out;
    ASSERT_EQ(doc2["findings"].items.size(), 1u);
    EXPECT_EQ(doc2["findings"].items[0]["code"].str, "not-text");
    EXPECT_EQ(doc2["findings"].items[0]["keyset"].kind, Json::null);
    // With --explain the member has to be there as a list, whether or not it holds rules.
    EXPECT_EQ(doc2["rules"].kind, Json::array);
}

// ---- --explain against the engine on a desktop -------------------------------

// The words after "posts:" for the rule whose source is src.
std::vector<std::string> postsOf(const std::string& explain, const std::string& src, std::string* dst)
{
    std::istringstream in(explain);
    bool found = false;
    for (std::string l; std::getline(in, l);) {
        // The arrow is part of what is searched for, so "Ctrl+J" does not match a rule whose
        // source goes on with another key.
        const size_t rule = l.find(": rule: " + src + " --> ");
        if (rule != std::string::npos) {
            *dst = l.substr(rule + 8 + src.size() + 5);
            // From here on the next line with posts belongs to this rule; those of earlier rules
            // are passed over.
            found = true;
            continue;
        }
        // The 9 below is the length of this mark, as 8 and 5 above are those of ": rule: " and "
        // --> ".
        const size_t posts = l.find(": posts: ");
        if (found && posts != std::string::npos) {
            std::vector<std::string> words;
            std::istringstream w(l.substr(posts + 9));
            for (std::string x; w >> x;)
                words.push_back(x);
            return words;
        }
    }
    // Empty when no such rule or posts were found; the caller asserts against it, so a missing
    // rule does not pass for one that sends nothing.
    return {};
}

std::string shell(const std::string& cmd)
{
    std::string out;
    // The pointer closes the pipe on return. If popen fails it is null, the loop does not run and
    // the result is empty. The command's exit status is not looked at.
    std::unique_ptr<FILE, int (*)(FILE*)> p(popen(cmd.c_str(), "r"), pclose);
    char buf[4096];
    for (size_t n; p && (n = std::fread(buf, 1, sizeof buf, p.get())) > 0;)
        out.append(buf, n);
    return out;
}

TEST_F(CheckTest, ExplainShowsWhatTheEngineDoesWithTheSample)
{
    std::ifstream in(SAMPLE_DEF, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    const std::string def = file("SWIVEL.DEF", testsupport::defFileBytes(s.str()));
    // The same bytes are explained here and loaded by the simulator below, from the same folder,
    // so both speak of one set of rules.
    const Outcome r = run({"--explain", def});
    EXPECT_EQ(r.status, 0);

    // The simulator types the two rules' sources on its desktop, with the
    // same sample loaded by the engine.
    file("run.sws",
         "engine start\nengine activate 1\nstart C:\\APPS\\MEMO.EXE\nfocus MEMO.EXE\n"
         "engine monitor on\n"
         "press Ctrl+F\nsettle\nshow monitor\nshow received MEMO.EXE keys\n"
         "press Ctrl+J\nsettle\nshow monitor\nshow received MEMO.EXE keys\n");
    // Run from the test's folder, so the script is found by its bare name. Error output is joined
    // in, to be shown if an assertion fails.
    const std::string sim = shell("cd " + dir_ + " && " SWIVEL_SIM " run.sws 2>&1");
    // The simulator repeats a command after "> ", which marks where the second key's part begins.
    // The part before it belongs to Ctrl+F.
    const size_t second = sim.find("> press Ctrl+J");
    ASSERT_NE(second, std::string::npos) << sim;

    struct Typed {
        std::string src;
        std::string transcript;
    };
    for (const Typed& t : {Typed{"Ctrl+F", sim.substr(0, second)}, Typed{"Ctrl+J", sim.substr(second)}}) {
        SCOPED_TRACE(t.src);
        std::string dst;
        const std::vector<std::string> posts = postsOf(r.out, t.src, &dst);
        // Asserted first, as an empty list would compare against the person's own keys alone.
        ASSERT_FALSE(posts.empty()) << r.out;
        // The monitor writes source and destination in the same notation.
        EXPECT_NE(t.transcript.find("monitor: 元ｷｰ=" + t.src + "  --> " + dst + "  "), std::string::npos)
            << t.transcript;
        // The key messages the program received: the explained ones, in
        // order, between the person's own Ctrl and releases. Characters are
        // the program's translation; pauses take no message.
        std::vector<std::string> got;
        // Starts behind the echoed "show received MEMO.EXE keys", whose end "keys\n" is 5
        // characters long; what follows is that command's output.
        std::istringstream w(t.transcript.substr(t.transcript.find("keys\n") + 5));
        for (std::string x; w >> x;) {
            // The next echoed command begins with ">", so the list of keys ends there.
            if (x == ">")
                break;
            if (x[0] != '\'' && x != "(swallowed)")
                got.push_back(x);
        }
        // Ctrl goes down before the rule can match, so the program receives it ahead of the posts.
        std::vector<std::string> want = {"↓Ctrl"};
        for (const std::string& p : posts) {
            // Pauses delay the output but send the program nothing, so the transcript has no word
            // for them.
            if (p.rfind("<sleep", 0) != 0)
                want.push_back(p);
        }
        // The release is that of a destination key and not of the key typed: Ctrl+J ends in Space,
        // so ↑Space is expected and not ↑J.
        want.push_back(t.src == "Ctrl+F" ? "↑Right" : "↑Space");
        want.push_back("↑Ctrl");
        EXPECT_EQ(got, want) << t.transcript;
    }
    // The written pause has to come out in the notation it was given in, between the keys it
    // separates.
    EXPECT_NE(r.out.find("Ctrl+J --> Enter <sleep0.5> Space Space"), std::string::npos);
}

}  // namespace
