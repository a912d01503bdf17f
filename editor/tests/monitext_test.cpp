#include "monitext.h"

#include <gtest/gtest.h>

namespace {

TEST(MoniterText, CutsReportsIntoPieces) {
    EXPECT_EQ(moniterChunks("a\nb", false), (std::vector<std::string>{"a\r\nb"}));
    EXPECT_EQ(moniterChunks("a", true), (std::vector<std::string>{"a\r\n"}));
    EXPECT_EQ(moniterChunks("", true), (std::vector<std::string>{"\r\n"}));
    EXPECT_TRUE(moniterChunks("", false).empty());
    // A long report: pieces of 1014 bytes, a line feed counting two.
    std::string longText(2000, 'x');
    longText[1012] = '\n';
    auto c = moniterChunks(longText.c_str(), true);
    ASSERT_EQ(c.size(), 2u);
    EXPECT_EQ(c[0].size(), 1014u);
    EXPECT_EQ(c[0].substr(1012), "\r\n");
    EXPECT_EQ(c[1], std::string(2000 - 1013, 'x') + "\r\n");
}

TEST(MoniterText, DropsTheOlderHalfPastItsLimit) {
    EXPECT_EQ(moniterDropCount(1700, 50), 0);
    EXPECT_EQ(moniterDropCount(1700, 51), 850);
    EXPECT_EQ(moniterDropCount(0, 1016), 0);
}

}  // namespace
