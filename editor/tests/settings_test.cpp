// The "status%d" lines as text, and the settings file through the profile
// calls on a desktop of its own.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "settings.h"
#include "testsupport/cp932.h"
#include "testsupport/tempdesk.h"

namespace {

struct LineCase {
    const char* line;
    bool read;
    int16_t runFlg;
    const char* exe;
    const char* keyset;
};

TEST(StatusLine, ParsesFlagProgramAndTheRestAsName) {
    const LineCase cases[] = {
        {"1 MEMO.EXE Emacs", true, 1, "MEMO.EXE", "Emacs"},
        {"0 MEMO.EXE  two  words  ", true, 0, "MEMO.EXE", "two  words"},
        {"1\tMEMO.EXE\tEmacs\n", true, 1, "MEMO.EXE", "Emacs"},
        {"1 MEMO.EXE", true, 1, "MEMO.EXE", ""},
        {"x MEMO.EXE Emacs", true, 0, "MEMO.EXE", "Emacs"},
        {"1", false, 0, nullptr, nullptr},
        {"1    ", false, 0, nullptr, nullptr},
        {"", false, 0, nullptr, nullptr},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.line);
        char buf[300];
        std::strcpy(buf, c.line);
        settings::StatusLine st;
        ASSERT_EQ(settings::parseStatusLine(buf, &st), c.read);
        if (!c.read) continue;
        EXPECT_EQ(st.runFlg, c.runFlg);
        EXPECT_STREQ(st.exe, c.exe);
        EXPECT_STREQ(st.keyset, c.keyset);
    }
}

TEST(StatusLine, KeysetNameKeepsDoubleByteBlanksInsideAndTrimsThemOutside) {
    // 81 40 is the full-width blank.
    std::string line = "1 MEMO.EXE " + testsupport::cp932("\u3000日本　語\u3000");
    char buf[300];
    std::strcpy(buf, line.c_str());
    settings::StatusLine st;
    ASSERT_TRUE(settings::parseStatusLine(buf, &st));
    EXPECT_EQ(std::string(st.keyset), testsupport::cp932("日本　語"));
}

TEST(StatusLine, FormatsAndRefusesWhatDoesNotFit) {
    char buf[32];
    ASSERT_TRUE(settings::formatStatusLine(1, "MEMO.EXE", "Emacs", buf, sizeof buf));
    EXPECT_STREQ(buf, "1 MEMO.EXE Emacs");
    EXPECT_FALSE(settings::formatStatusLine(0, "MEMO.EXE", std::string(40, 'k').c_str(), buf, sizeof buf));
}

class SettingsFile : public ::testing::Test {
protected:
    void SetUp() override { root_ = testsupport::bootTempDesktop("editor-settings"); ASSERT_FALSE(root_.empty()); }
    void TearDown() override { testsupport::shutdownTempDesktop(root_); }
    static std::string status(int n) {
        char buf[300];
        settings::readNumbered("status%d", n, buf, sizeof buf);
        return buf;
    }
    std::string root_;
};

TEST_F(SettingsFile, PlacementDefaultsWithoutAFileAndComesBackAsWritten) {
    settings::Placement p = settings::readPlacement();
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(p.y, 0);
    EXPECT_EQ(p.w, 400);
    EXPECT_EQ(p.h, 400);
    EXPECT_EQ(p.reopen, 1);
    settings::writePlacement({-20, 30, 500, 420, 0});
    p = settings::readPlacement();
    EXPECT_EQ(p.x, -20);
    EXPECT_EQ(p.y, 30);
    EXPECT_EQ(p.w, 500);
    EXPECT_EQ(p.h, 420);
    EXPECT_EQ(p.reopen, 0);
}

TEST_F(SettingsFile, StatusWriteNumbersFromZeroAndSkipsUnchosen) {
    const char* values[] = {"1 A.EXE One", nullptr, "0 C.EXE Three"};
    settings::writeStatusLines(3, [&](int i) { return values[i]; });
    EXPECT_EQ(status(0), "1 A.EXE One");
    EXPECT_EQ(status(1), "0 C.EXE Three");
    EXPECT_EQ(status(2), "");
}

TEST_F(SettingsFile, StatusWriteClearsEveryOlderKeyThatWouldBeReadBack) {
    // An earlier, longer list of 150; the new one has 2. Keys past 99 would
    // otherwise follow the new ones once 100 or more had been written.
    for (int n = 0; n < 150; ++n) settings::writeNumbered("status%d", n, ("1 OLD.EXE K" + std::to_string(n)).c_str());
    const char* values[] = {"1 A.EXE One", "1 B.EXE Two"};
    settings::writeStatusLines(2, [&](int i) { return values[i]; });
    EXPECT_EQ(status(1), "1 B.EXE Two");
    for (int n : {2, 99, 100, 149}) EXPECT_EQ(status(n), "") << n;

    // 120 new after 150 old: nothing of the old ones after number 119.
    for (int n = 0; n < 150; ++n) settings::writeNumbered("status%d", n, "1 OLD.EXE K");
    settings::writeStatusLines(120, [](int) { return "0 NEW.EXE K"; });
    EXPECT_EQ(status(119), "0 NEW.EXE K");
    for (int n : {120, 149}) EXPECT_EQ(status(n), "") << n;
}

// A write that fails midway never takes a choice out of the file: keys are
// written only where they change, and older ones cleared only after.
TEST_F(SettingsFile, StatusWriteFailingMidwayLosesNoChoice) {
    for (int n = 0; n < 3; ++n) settings::writeNumbered("status%d", n, ("1 P" + std::to_string(n) + ".EXE K").c_str());
    const char* values[] = {"1 P0.EXE K", "0 P1.EXE K"};
    // Every write fails: the run flag's change is not made, the third line
    // not cleared, and the write says it failed.
    emu::kernel::failFileWrite(1000);
    EXPECT_FALSE(settings::writeStatusLines(2, [&](int i) { return values[i]; }));
    EXPECT_EQ(status(0), "1 P0.EXE K");
    EXPECT_EQ(status(1), "1 P1.EXE K");
    EXPECT_EQ(status(2), "1 P2.EXE K");
    // The changed line written, the clearing failing: nothing lost either.
    emu::kernel::failFileWrite(1000, 1);
    EXPECT_FALSE(settings::writeStatusLines(2, [&](int i) { return values[i]; }));
    EXPECT_EQ(status(0), "1 P0.EXE K");
    EXPECT_EQ(status(1), "0 P1.EXE K");
    EXPECT_EQ(status(2), "1 P2.EXE K");
    emu::kernel::failFileWrite(0);
    EXPECT_TRUE(settings::writeStatusLines(2, [&](int i) { return values[i]; }));
    EXPECT_EQ(status(2), "");
}

TEST(Placement, FitsTheScreenWhateverTheSettingsSay) {
    struct Case {
        const char* what;
        settings::Placement in, out;
    } cases[] = {
        {"on the screen: kept", {10, 20, 400, 300, 1}, {10, 20, 400, 300, 1}},
        {"far right and far up", {32767, -32768, 400, 400, 1}, {528, 0, 400, 400, 1}},
        {"far left and far down", {-32768, 32767, 400, 400, 2}, {-288, 453, 400, 400, 2}},
        {"partly off the right and bottom edges: kept", {500, 300, 400, 400, 1}, {500, 300, 400, 400, 1}},
        {"partly off the left edge: kept", {-100, 0, 400, 400, 1}, {-100, 0, 400, 400, 1}},
        {"no size: the default", {0, 0, 0, 0, 1}, {0, 0, 400, 400, 1}},
        {"negative size", {5, 5, -400, -1, 1}, {5, 5, 400, 400, 1}},
        {"below the smallest", {5, 5, 111, 26, 1}, {5, 5, 400, 400, 1}},
        {"the smallest", {5, 5, 112, 27, 1}, {5, 5, 112, 27, 1}},
        {"larger than the screen", {-5, -5, 32767, 32767, 1}, {-5, 0, 640, 480, 1}},
        {"only its smallest part on the screen", {600, 470, 200, 100, 0}, {528, 453, 200, 100, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const settings::Placement p = settings::fitPlacement(c.in, 640, 480, 112, 27);
        EXPECT_EQ(p.x, c.out.x);
        EXPECT_EQ(p.y, c.out.y);
        EXPECT_EQ(p.w, c.out.w);
        EXPECT_EQ(p.h, c.out.h);
        EXPECT_EQ(p.reopen, c.out.reopen);
    }
}

}  // namespace
