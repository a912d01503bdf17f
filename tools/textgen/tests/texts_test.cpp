// The system's texts reach run time as code page 932 bytes, exactly.
#include <gtest/gtest.h>

#include <string>

#include "swivellb_txt/texts.h"
#include "textgen_fixture/texts.h"

namespace {

struct Case {
    const char* name;
    const char* text;
    std::string bytes;
};

class TextBytes : public ::testing::TestWithParam<Case> {};

TEST_P(TextBytes, AreCodePage932) {
    const Case& c = GetParam();
    EXPECT_EQ(std::string(c.text), c.bytes) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, TextBytes,
    ::testing::Values(
        // スウィヴェル: full-width katakana, two bytes each.
        Case{"caption", swivellb_txt::TXT_CAPTION, "\x83\x58\x83\x45\x83\x42\x83\x94\x83\x46\x83\x8b"},
        // Half-width katakana are single bytes.
        Case{"cannot open", swivellb_txt::TXT_CANNOT_OPEN,
             "%s \xcc\xa7\xb2\xd9\x82\xaa\x8a\x4a\x82\xaf\x82\xdc\x82\xb9\x82\xf1"},
        Case{"bad key", swivellb_txt::TXT_BAD_KEY,
             "\xb7\xb0\x92\xe8\x8b\x60 %s \x82\xcd\x82\xa8\x82\xa9\x82\xb5\x82\xa2\x82\xc5\x82\xb7"},
        Case{"no conversion", swivellb_txt::TXT_NO_CONVERSION, "\x96\xa2\x95\xcf\x8a\xb7"},
        Case{"arrow keeps its blanks", swivellb_txt::TXT_MON_ARROW, " --> "},
        Case{"backslash escape", swivellb_txt::TXT_DEFAULT_DEF, "\\SWIVEL.DEF"},
        Case{"deletion caption", textgen_fixture::FIX_DELETE_CAPTION, "\x92\xe8\x8b\x60\x82\xcc\x8d\xed\x8f\x9c"},
        Case{"ideographic space", textgen_fixture::FIX_IDEOGRAPHIC_SPACE,
             "\x83\x4c\x81\x5b\x81\x40\x90\xdd\x92\xe8"},
        // 表 is 95 5C: its trail byte must not start an escape.
        Case{"trail byte 5C", textgen_fixture::FIX_TRAIL_5C, "\x95\x5c\x8e\xa6"},
        Case{"escapes", textgen_fixture::FIX_ESCAPES, "a\tb\\c"},
        Case{"half-width", textgen_fixture::FIX_HALFWIDTH, "\xb7\xb0"}));

TEST(TextBytes, SizeIsTheByteCountPlusTerminator) {
    EXPECT_EQ(sizeof(swivellb_txt::TXT_CAPTION), 13u);
    EXPECT_EQ(sizeof(textgen_fixture::FIX_HALFWIDTH), 3u);
}

}  // namespace
