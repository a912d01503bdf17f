#include <gtest/gtest.h>

#include "cp932.h"
#include "output.h"

namespace sim {
namespace {

TEST(Output, ReceivedLines) {
    EXPECT_EQ(receivedLine(0x0101, 0x4A, 0x80240001u, ""), "WM_KEYUP 004A 80240001");
    EXPECT_EQ(receivedLine(0x0100, 0x11, 0x001D0001u, ""), "WM_KEYDOWN 0011 001D0001");
    EXPECT_EQ(receivedLine(0x0104, 0x46, 0x20210001u, ""), "WM_SYSKEYDOWN 0046 20210001");
    EXPECT_EQ(receivedLine(0x0105, 0x12, 0xC0380001u, ""), "WM_SYSKEYUP 0012 C0380001");
    EXPECT_EQ(receivedLine(0x0102, 0x61, 0x001E0001u, ""), "WM_CHAR 0061 001E0001");
    EXPECT_EQ(receivedLine(0x0106, 0x66, 0x20210001u, ""), "WM_SYSCHAR 0066 20210001");
    EXPECT_EQ(receivedLine(0x0280, 0x140, 0x1234u, "\xE3\x81\x82\"x\""),
              "WM_IME_REPORT 0140 \"\xE3\x81\x82\\\"x\\\"\"");
}

TEST(Output, MessageBoxLines) {
    EXPECT_EQ(msgboxLine("Cap", "C:\\A.DEF is \"bad\"", 1),
              "msgbox \"Cap\" \"C:\\\\A.DEF is \\\"bad\\\"\" -> IDOK");
    EXPECT_EQ(answerName(2), "IDCANCEL");
    EXPECT_EQ(answerName(6), "IDYES");
    EXPECT_EQ(answerName(7), "IDNO");
    EXPECT_EQ(answerName(42), "42");
}

TEST(Output, DirectoryLines) {
    EXPECT_EQ(dirLine(1, "C:\\S.DEF", "MEMO.EXE", "Memo", "Emacs", 12, 1),
              "1 \"C:\\\\S.DEF\" \"MEMO.EXE\" \"Memo\" \"Emacs\" 12 1");
}

// The Japanese texts the engine speaks in, both ways across the boundary.
TEST(Cp932, BothWays) {
    const std::string utf8 = "\xEF\xBD\xB7\xEF\xBD\xB0\xE5\xAE\x9A\xE7\xBE\xA9 C:\\X";   // ｷｰ定義 C:\X
    std::string sjis;
    ASSERT_TRUE(utf8ToCp932(utf8, &sjis));
    EXPECT_EQ(sjis, "\xB7\xB0\x92\xE8\x8B\x60 C:\\X");
    EXPECT_EQ(cp932ToUtf8(sjis), utf8);
    // A trail byte with the value of the backslash stays part of its character.
    ASSERT_TRUE(utf8ToCp932("\xE8\xA1\xA8", &sjis));   // 表
    EXPECT_EQ(sjis, "\x95\x5C");
    EXPECT_EQ(cp932ToUtf8(sjis), "\xE8\xA1\xA8");
}

TEST(Cp932, WhatCannotBeConverted) {
    std::string sjis;
    EXPECT_FALSE(utf8ToCp932("\xF0\x9F\x98\x80", &sjis));   // an emoji
    // A lead byte cut off at the end, and a byte that is no character.
    EXPECT_EQ(cp932ToUtf8("ab\x82"), "ab\\x82");
    EXPECT_EQ(cp932ToUtf8("a\xFF" "b"), "a\\xFFb");
}

}  // namespace
}  // namespace sim
