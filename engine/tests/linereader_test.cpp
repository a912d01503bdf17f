// The loader's line reader: tokens cut at blanks as the foundation library's
// tokenizer cuts them, whether a line is read as runs (one word of bits) or
// token by token (longer, or a line feed before its end), and the line's
// bits as found 16 bytes at a time against byte by byte.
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
    static char buf[kLineBuf];
    std::memset(buf, 'q', sizeof buf);
    std::memcpy(buf, line.data(), line.size());
    buf[line.size()] = '\0';
    lineBits bits;
    bits.scan(buf, line.size());
    lineReader rd(buf, bits);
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

const std::string kLong(70, 'x');   // beyond one word of bits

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
    {"a \nb", {"a", "\nb"}},   // a line feed inside: read token by token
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
    char buf[kLineBuf] = {};
    const char text[] = "program: APP.EXE  my app\n";
    std::memcpy(buf, text, sizeof text);
    lineBits bits;
    bits.scan(buf, sizeof text - 1);
    lineReader rd(buf, bits);
    EXPECT_STREQ(rd.next(), "program:");
    EXPECT_STREQ(rd.next(), "APP.EXE");
    EXPECT_STREQ(rd.afterLast(), " my app\n");
    EXPECT_FALSE(rd.atEnd());
}

TEST(lineBits, stringEndsAtTheFirstZeroByteEvenAfterALineFeed)
{
    char buf[kLineBuf];
    for (size_t i = 0; i < kLineBuf; ++i)
        buf[i] = (i % 2 == 0) ? '\n' : '\0';
    lineBits bits;
    bits.scan(buf, 576);
    EXPECT_EQ(bits.len, 1u);
    std::memcpy(buf, "a b\nc\0d", 8);
    bits.scan(buf, 7);
    EXPECT_EQ(bits.len, 5u);
}

TEST(lineBits, wideScanAgreesWithBytes)
{
    // Every byte value at every place of a long line, with stale bytes behind.
    char buf[kLineBuf];
    for (size_t stored : {0u, 1u, 15u, 16u, 17u, 63u, 64u, 65u, 500u, 999u}) {
        for (int shift = 0; shift < 256; shift += 37) {
            for (size_t i = 0; i < kLineBuf; ++i)
                buf[i] = static_cast<char>((i * 7 + static_cast<size_t>(shift)) & 0xFF);
            buf[stored] = '\0';
            lineBits a, b;
            a.scan(buf, stored);
            b.scanBytes(buf, stored);
            ASSERT_EQ(a.len, b.len) << stored;
            ASSERT_EQ(a.len, std::strlen(buf)) << stored;
            for (size_t i = 0; i <= stored; ++i) {
                const uint64_t m = 1ull << (i & 63);
                ASSERT_EQ(a.sep[i >> 6] & m, b.sep[i >> 6] & m) << stored << " at " << i;
                ASSERT_EQ(a.blank[i >> 6] & m, b.blank[i >> 6] & m) << stored << " at " << i;
            }
        }
    }
}

}  // namespace
