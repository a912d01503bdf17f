// Code page 932 text calls: lead bytes, walking characters, upper case and
// comparison, with trail bytes that look like ASCII ("\x5C", letters).
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/win.h"

namespace {

TEST(Dbcs, LeadByteRangeEnds) {
    for (int b = 0; b < 256; ++b) {
        bool lead = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
        EXPECT_EQ(IsDBCSLeadByte(static_cast<BYTE>(b)) != 0, lead) << b;
    }
}

// "a", then 表 (95 5C), then half-width katakana ｱ (B1), then ソ (83 5C).
const char kText[] = "a\x95\x5C\xB1\x83\x5C";

TEST(Dbcs, WalksCharactersNotBytes) {
    const char* s = kText;
    std::vector<long> starts;
    for (const char* p = s; *p; p = AnsiNext(p)) starts.push_back(p - s);
    EXPECT_EQ(starts, (std::vector<long>{0, 1, 3, 4}));
    EXPECT_EQ(AnsiNext(s + 6), s + 6) << "the end stays";
    EXPECT_EQ(AnsiPrev(s, s + 6), s + 4);
    EXPECT_EQ(AnsiPrev(s, s + 4), s + 3);
    EXPECT_EQ(AnsiPrev(s, s + 3), s + 1);
    EXPECT_EQ(AnsiPrev(s, s + 1), s);
    EXPECT_EQ(AnsiPrev(s, s), s);
    const char cut[] = "x\x95";   // a lead byte cut off by the end
    EXPECT_EQ(AnsiNext(cut + 1), cut + 2);
    EXPECT_EQ(AnsiPrev(cut, cut + 2), cut + 1);
}

TEST(Dbcs, UpperCasesAsciiLettersOnly) {
    // 82 61 is a double-byte character whose trail byte is "a".
    char s[] = "ab\x82\x61z\xB1q";
    EXPECT_EQ(AnsiUpper(s), s);
    EXPECT_STREQ(s, "AB\x82\x61Z\xB1Q");
}

TEST(Dbcs, ComparesWithoutCaseButDoubleByteCharactersAsTheyAre) {
    struct Case {
        const char* a;
        const char* b;
        int sign;
    };
    const Case cases[] = {
        {"Swivel.DEF", "SWIVEL.def", 0},
        {"abc", "abd", -1},
        {"abc", "ab", 1},
        {"", "", 0},
        {"\x82\x61", "\x82\x61", 0},
        {"\x82\x61", "\x82\x41", 1},   // trail bytes are not letters
        {"x\x95\x5C", "X\x95\x5C", 0},
    };
    for (const Case& c : cases) {
        int r = lstrcmpi(c.a, c.b);
        EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " / " << c.b;
    }
}

}  // namespace
