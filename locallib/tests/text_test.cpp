// Tokenizer, trimming, file-name parts and the Shift-JIS lead-byte test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "alloc_probe.h"
#include "locallib/etc.h"
#include "locallib/kanji.h"
#include "locallib/lfile.h"
#include "locallib/strtoken.h"

namespace {

// ---------------------------------------------------------------- strToken

struct TokCase {
    const char* name;
    std::string text;
    const char* delim;
    std::vector<std::string> tokens;
};

void PrintTo(const TokCase& c, std::ostream* os) { *os << c.name; }

std::vector<std::string> tokenize(std::string& buf, const char* delim)
{
    std::vector<std::string> out;
    for (char* t = strToken(buf.data(), delim); t != nullptr; t = strToken(nullptr, delim)) {
        out.emplace_back(t);
        if (out.size() > 20)
            break;   // a runaway tokenizer fails the comparison instead of hanging
    }
    return out;
}

class Tokens : public ::testing::TestWithParam<TokCase> {};

TEST_P(Tokens, CutsTheExpectedTokens)
{
    const TokCase& c = GetParam();
    std::string buf = c.text;
    EXPECT_EQ(tokenize(buf, c.delim), c.tokens);
    EXPECT_EQ(strToken(nullptr, c.delim), nullptr);   // stays used up
}

INSTANTIATE_TEST_SUITE_P(Cases, Tokens, ::testing::Values(
    TokCase{"BlankRuns", "  abc  def\n", nullptr, {"abc", "def"}},
    TokCase{"Tabs", "\tabc\t\tdef", nullptr, {"abc", "def"}},
    TokCase{"Delimiter", "Ctrl+Shift+A", "+", {"Ctrl", "Shift", "A"}},
    TokCase{"DelimiterAfterTokenEnd", "ab cd+ef", "+", {"ab", "cd", "ef"}},
    TokCase{"LongDelimiterConsumedWhole", "a::b::c", "::", {"a", "b", "c"}},
    TokCase{"EmptyDelimiterIsNone", "a+b c", "", {"a+b", "c"}},
    TokCase{"PlusWithoutDelimiter", "Ctrl+A B", nullptr, {"Ctrl+A", "B"}},
    TokCase{"BlanksOnly", " \t  ", nullptr, {}},
    TokCase{"Empty", "", nullptr, {}},
    TokCase{"LineFeedStartsToken", "abc \ndef ghi", nullptr, {"abc", "\ndef", "ghi"}},
    TokCase{"LineFeedEndsToken", "abc\ndef", nullptr, {"abc", "def"}},
    TokCase{"LeadingDelimiterIsEmptyToken", "+A", "+", {}},
    TokCase{"DoubleByteText", "\x83\x4c+\x82\xa0 \x81\x5b", "+", {"\x83\x4c", "\x82\xa0", "\x81\x5b"}}),
    [](const ::testing::TestParamInfo<TokCase>& i) { return std::string(i.param.name); });

TEST(StrToken, TerminatesTokensInPlace)
{
    char buf[] = "Ctrl+Shift A";
    EXPECT_EQ(strToken(buf, "+"), buf);
    EXPECT_EQ(std::string(buf, sizeof buf - 1), std::string("Ctrl\0Shift A", 12));
    EXPECT_EQ(strToken(nullptr, "+"), buf + 5);
    EXPECT_EQ(buf[10], '\0');
}

TEST(StrToken, NewStringRestartsTheState)
{
    char first[] = "a b c";
    char second[] = "x y";
    EXPECT_STREQ(strToken(first, nullptr), "a");
    EXPECT_STREQ(strToken(second, nullptr), "x");
    EXPECT_STREQ(strToken(nullptr, nullptr), "y");
    EXPECT_EQ(strToken(nullptr, nullptr), nullptr);
}

TEST(StrToken, LineFeedOnlyRemainder)
{
    char buf[] = "key \n";
    EXPECT_STREQ(strToken(buf, nullptr), "key");
    EXPECT_STREQ(strToken(nullptr, nullptr), "\n");
    EXPECT_EQ(strToken(nullptr, nullptr), nullptr);
}

// ---------------------------------------------------------------- cutSpace

struct CutCase {
    const char* name;
    std::string text;
    int16_t mode;
    size_t keptFrom;   // offset of the result from s
    std::string kept;
};

void PrintTo(const CutCase& c, std::ostream* os) { *os << c.name; }

class Cut : public ::testing::TestWithParam<CutCase> {};

TEST_P(Cut, KeepsTheExpectedBytes)
{
    const CutCase& c = GetParam();
    std::string buf = c.text;
    const std::string before = buf;
    uint16_t len = static_cast<uint16_t>(buf.size());
    char* r = cutSpace(buf.data(), &len, c.mode);
    EXPECT_EQ(r, buf.data() + c.keptFrom);
    EXPECT_EQ(std::string(r, len), c.kept);
    EXPECT_EQ(buf, before);   // no terminator is written
}

// " " IDSP "\t" "word" IDSP " "
const std::string kMixed = std::string(" \x81\x40\tword\x81\x40 ");

INSTANTIATE_TEST_SUITE_P(Cases, Cut, ::testing::Values(
    CutCase{"BothModes", kMixed, 2, 4, "word"},
    CutCase{"Trailing", kMixed, 1, 0, " \x81\x40\tword"},
    CutCase{"Leading", kMixed, 0, 4, "word\x81\x40 "},
    // 88 81 is one character: the 40 after it is an at sign, not half a space
    CutCase{"TrailByte81ThenAt", "\x88\x81\x40", 1, 0, "\x88\x81\x40"},
    CutCase{"TrailByte81ThenIdeographicSpace", "\x88\x81\x81\x40", 1, 0, "\x88\x81"},
    CutCase{"SeveralTrailingIdeographicSpaces", "a\x81\x40\x81\x40 \x81\x40", 1, 0, "a"},
    CutCase{"SeveralLeadingIdeographicSpaces", "\x81\x40\x81\x40 a", 0, 5, "a"},
    CutCase{"LoneLeadByteStaysLeading", " \x81", 0, 1, "\x81"},
    CutCase{"OtherDoubleByteStops", "\x82\x40 ", 0, 0, "\x82\x40 "},
    CutCase{"AllBlank", " \x81\x40\t", 2, 4, ""},
    CutCase{"UnknownModeChangesNothing", "  a  ", 3, 0, "  a  "}),
    [](const ::testing::TestParamInfo<CutCase>& i) { return std::string(i.param.name); });

TEST(CutSpace, ZeroLengthAndLengthLimit)
{
    char buf[] = "  ab  cd";
    uint16_t len = 0;
    EXPECT_EQ(cutSpace(buf, &len, 2), buf);
    EXPECT_EQ(len, 0);

    len = 6;   // only "  ab  " counts
    char* r = cutSpace(buf, &len, 2);
    EXPECT_EQ(r, buf + 2);
    EXPECT_EQ(len, 2);

    // A lead byte 81 as the last counted byte: the 40 behind it is not looked at.
    char pair[] = "a\x81\x40";
    len = 2;
    EXPECT_EQ(cutSpace(pair, &len, 1), pair);
    EXPECT_EQ(len, 2);
}

// ------------------------------------------------- cutBtmLf and isEmptyStr

TEST(CutBtmLf, CutsAtTheLastLineFeed)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"line\n", "line"}, {"ab\ncd", "ab"}, {"a\nb\n", "a\nb"},
        {"crlf\r\n", "crlf\r"}, {"none", "none"}, {"", ""}, {"\n", ""}};
    for (const auto& [in, out] : cases) {
        std::string buf = in;
        cutBtmLf(buf.data());
        EXPECT_EQ(std::string(buf.c_str()), out) << '"' << in << '"';
    }
}

TEST(IsEmptyStr, BlanksControlsAndIdeographicSpaces)
{
    const std::vector<std::pair<const char*, int16_t>> cases = {
        {nullptr, 1}, {"", 1}, {"\t\x81\x40 ", 1}, {"\r\n\x01\x1f", 1},
        {"\x82\xa0", 0}, {"\x81\x41", 0}, {"  a", 0}, {"\x81\x40\x81", 0}, {"!", 0}};
    for (const auto& [in, want] : cases)
        EXPECT_EQ(isEmptyStr(in), want) << (in ? in : "(null)");
}

// ----------------------------------------------------------- file names

struct PathCase {
    std::string path, btm, cut;
};

void PrintTo(const PathCase& c, std::ostream* os) { *os << ::testing::PrintToString(c.path); }

class Paths : public ProbeTest, public ::testing::WithParamInterface<PathCase> {};

TEST_P(Paths, FileNameAndItsDirectory)
{
    const PathCase& c = GetParam();
    CsmallMemory256 out;
    getBtmOfFil(out, c.path.c_str());
    EXPECT_EQ(std::string(out.strPtr), c.btm);
    EXPECT_EQ(out.strSiz, static_cast<int32_t>(c.btm.size()));
    cutBtmOfFil(out, c.path.c_str());
    EXPECT_EQ(std::string(out.strPtr), c.cut);
    EXPECT_EQ(out.strSiz, static_cast<int32_t>(c.cut.size()));
    EXPECT_TRUE(AllocProbe::sizes.empty());   // paths fit the built-in area
}

INSTANTIATE_TEST_SUITE_P(Cases, Paths, ::testing::Values(
    PathCase{"C:\\DIR\\FILE.DEF", "FILE.DEF", "C:\\DIR"},
    PathCase{"C:\\FILE.DEF", "FILE.DEF", "C:"},
    PathCase{"FILE.DEF", "FILE.DEF", ""},
    PathCase{"C:FILE", "FILE", "C"},
    PathCase{"\\FILE", "FILE", ""},
    PathCase{"C:\\DIR\\", "", "C:\\DIR"},
    PathCase{"", "", ""},
    // bytewise: the trail byte 5C of a double-byte character counts as '\'
    PathCase{"C:\\DIR\\\x95\x5c.DEF", ".DEF", "C:\\DIR\\\x95"}));

TEST_F(ProbeTest, PathPartsOfOwnTextAndOfLongPaths)
{
    CsmallMemory256 out;
    out.strCp("C:\\SWIVEL\\SWIVEL.DEF");
    getBtmOfFil(out, out.strPtr);
    EXPECT_STREQ(out.strPtr, "SWIVEL.DEF");
    out.strCp("C:\\SWIVEL\\SWIVEL.DEF");
    cutBtmOfFil(out, out.strPtr);
    EXPECT_STREQ(out.strPtr, "C:\\SWIVEL");

    const std::string dir = "C:\\" + std::string(300, 'D');
    cutBtmOfFil(out, (dir + "\\X.DEF").c_str());
    EXPECT_EQ(std::string(out.strPtr), dir);
    getBtmOfFil(out, (dir + "\\X.DEF").c_str());
    EXPECT_STREQ(out.strPtr, "X.DEF");
}

// ---------------------------------------------------------------- Shift-JIS

TEST(IsKanjiSJis, LeadByteRangeEnds)
{
    const std::vector<std::pair<uint16_t, int16_t>> cases = {
        {0x81, 1}, {0x9F, 1}, {0xE0, 1}, {0xFC, 1}, {0x80, 0}, {0xA0, 0}, {0xDF, 0}, {0xFD, 0},
        {0x40, 0}, {0x00, 0},
        {0xFF81, 1}, {0x1280, 0},   // only the low byte counts: sign-extended chars work
    };
    for (const auto& [c, want] : cases)
        EXPECT_EQ(isKanjiSJis(c), want) << std::hex << c;
    EXPECT_EQ(isKanjiSJis(static_cast<uint16_t>(static_cast<char>('\x88'))), 1);
}

TEST(KanjiSpace, IsTheIdeographicSpace)
{
    EXPECT_EQ(static_cast<unsigned char>(kanjiSpace[0]), 0x81);
    EXPECT_EQ(static_cast<unsigned char>(kanjiSpace[1]), 0x40);
    EXPECT_EQ(kanjiSpace[2], '\0');
}

// ---------------------------------------------------------------- allocator

TEST(LlAlloc, HalfAPairMeansTheCHeap)
{
    AllocProbe::reset();
    llSetAllocator(AllocProbe::alloc, AllocProbe::release);
    void* a = llAlloc(16);
    llFree(a);
    EXPECT_EQ(AllocProbe::sizes.size(), 1u);
    EXPECT_EQ(AllocProbe::frees, 1);

    llSetAllocator(AllocProbe::alloc, nullptr);
    void* b = llAlloc(16);
    ASSERT_NE(b, nullptr);
    llFree(b);
    llFree(nullptr);
    EXPECT_EQ(AllocProbe::sizes.size(), 1u);
    EXPECT_EQ(AllocProbe::frees, 1);
    llSetAllocator(nullptr, nullptr);
}

}  // namespace
