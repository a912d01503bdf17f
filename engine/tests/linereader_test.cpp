// The loader's line reader: tokens cut at blanks as the foundation library's
// tokenizer cuts them.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "linereader.h"

namespace {

struct lineCase {
    std::string line;   // as stored, the terminator added
    std::vector<std::string> tokens;
};

// Behind the terminator, bytes of a longer line read before: never tokens.
std::vector<std::string> tokensOf(const std::string& line, bool giveBack)
{
    static char buf[kLineSiz];
    std::memset(buf, 'q', sizeof buf);
    std::memcpy(buf, line.data(), line.size());
    buf[line.size()] = '\0';
    lineReader rd(buf);
    std::vector<std::string> out;
    while (char* t = rd.next()) {
        if (giveBack) {
            rd.unread(t);
            EXPECT_EQ(rd.next(), t);
        }
        out.emplace_back(t, rd.len);
        EXPECT_EQ(std::strlen(t), rd.len);
    }
    EXPECT_TRUE(rd.atEnd());
    return out;
}

const std::string kLong(70, 'x');

const lineCase kCases[] = {
    {"Ctrl+J\t-->\tCtrl+A\t// line start\n", {"Ctrl+J", "-->", "Ctrl+A", "//", "line", "start"}},
    {"a  \t b\n", {"a", "b"}},
    {"a \n", {"a", "\n"}},   // a line feed after a blank is a token
    {"a\n", {"a"}},          // one that ends a token is taken with it
    {"\n", {"\n"}},
    {" \t\n", {"\n"}},
    {"", {}},
    {"   ", {}},
    {std::string("ab\0cd\n", 6), {"ab"}},   // the string ends at a zero byte
    {std::string("\0ab", 3), {}},
    {"a \nb", {"a", "\nb"}},   // a line feed inside
    {std::string("a b\nc\0d\n", 9), {"a", "b", "c"}},   // the string ends at the first zero byte
    {"x \n" + kLong, {"x", "\n" + kLong}},
    {kLong + " y \n", {kLong, "y", "\n"}},
    {std::string(62, 'z') + " \n", {std::string(62, 'z'), "\n"}},
    {std::string(63, 'z') + " \n", {std::string(63, 'z'), "\n"}},
    {std::string(60, ' ') + "ab cd", {"ab", "cd"}},
};

TEST(lineReader, tokensAsTheTokenizerCutsThem)
{
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(tokensOf(c.line, false), c.tokens);
        EXPECT_EQ(tokensOf(c.line, true), c.tokens);   // a token given back is read again as it was
    }
}

TEST(lineReader, restAfterTheLastTokenIsWhereTheTokenizerLeftIt)
{
    char buf[kLineSiz] = {};
    const char text[] = "program: APP.EXE  my app\n";
    std::memcpy(buf, text, sizeof text);
    lineReader rd(buf);
    EXPECT_STREQ(rd.next(), "program:");
    EXPECT_STREQ(rd.next(), "APP.EXE");
    EXPECT_STREQ(rd.afterLast(), " my app\n");
    EXPECT_FALSE(rd.atEnd());
}

}  // namespace
