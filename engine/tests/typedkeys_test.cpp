// Keys typed while the output waits on a pause: every press and release the
// person makes arrives, in order, after the output; only the auto-repeats of
// a held key are bounded.
#include <string>
#include <vector>

#include "engine_fixture.h"

namespace engfix {
namespace {

using typedKeysTest = engineDesk;

constexpr uint32_t PREVIOUS_DOWN = 0x40000000u;

struct heldCase {
    int repeats;
    int presses;   // presses of the held key that arrive
};

class heldThroughPause : public engineDesk, public ::testing::WithParamInterface<heldCase> {};

TEST_P(heldThroughPause, firstPressArrivesAndRepeatsAreBounded)
{
    const heldCase c = GetParam();
    target& t = startWithRules({"F2\t-->\ta <sleep3> b"});
    tap(static_cast<WORD>(0x71));
    ASSERT_NE(globalTimerId, 0);
    down('Q');
    for (int i = 0; i < c.repeats; ++i) {
        emu::keyRepeat('Q');
        emu::runUntilIdle();
    }
    up('Q');
    emu::advanceClock(5000);

    int presses = 0;
    int firstPresses = 0;
    bool afterB = false;
    bool sawB = false;
    for (const gotMsg& g : t.taken()) {
        if (g.message == WM_KEYDOWN && g.wParam == 'B')
            sawB = true;
        if (g.message == WM_KEYDOWN && g.wParam == 'Q') {
            ++presses;
            if ((g.lParam & PREVIOUS_DOWN) == 0)
                ++firstPresses;
            afterB = sawB;
        }
    }
    EXPECT_EQ(firstPresses, 1) << t.keys();
    EXPECT_EQ(presses, c.presses) << t.keys();
    EXPECT_TRUE(afterB) << "the held key comes after the output: " << t.keys();
    EXPECT_EQ(countOf(t.keys(), "-Q"), 1) << t.keys();
    EXPECT_EQ(GetKeyState('Q') & 0x80, 0) << t.keys();
    EXPECT_EQ(typedKeysWaitingCnt(), 0u);
}

INSTANTIATE_TEST_SUITE_P(repeats, heldThroughPause,
                         ::testing::Values(heldCase{0, 1}, heldCase{1, 2}, heldCase{14, 15},
                                           heldCase{15, 15}, heldCase{16, 15}, heldCase{40, 15}),
                         [](const auto& info) {
                             return "r" + std::to_string(info.param.repeats);
                         });

// Far more keys than the list's first block holds: all of them, in order.
TEST_F(typedKeysTest, floodDuringAPauseArrivesWholeAndInOrder)
{
    target& t = startWithRules({"F2\t-->\tx <sleep10> y"});
    tap(static_cast<WORD>(0x71));
    ASSERT_NE(globalTimerId, 0);
    emu::setKeyStep(1);
    const std::string letters = "KLMNOP";
    std::string expected;
    for (int i = 0; i < 3000; ++i) {
        const char k = letters[i % letters.size()];
        tap(static_cast<WORD>(k));
        expected += std::string(" +") + k + " -" + k;
    }
    emu::setKeyStep(10);
    ASSERT_NE(globalTimerId, 0) << "the flood outlasted the pause";
    EXPECT_GT(typedKeysWaitingCnt(), 1024u);
    emu::advanceClock(15000);
    const std::string keys = t.keys();
    const size_t y = keys.find("+Y -Y");
    ASSERT_NE(y, std::string::npos) << keys;
    // The typed keys follow the output's last key and F2's release (as Y's).
    std::string tail = keys.substr(y + 5);
    const std::string f2Release = " -Y";
    ASSERT_EQ(tail.compare(0, f2Release.size(), f2Release), 0) << tail.substr(0, 40);
    EXPECT_EQ(tail.substr(f2Release.size()), expected);
    EXPECT_EQ(typedKeysWaitingCnt(), 0u);
}

// With no memory left to grow the list, a key goes on as typed: out of its
// turn, but never lost.
TEST_F(typedKeysTest, keyThatCannotWaitStillArrives)
{
    target& t = startWithRules({"F2\t-->\tx <sleep10> y"});
    tap(static_cast<WORD>(0x71));
    ASSERT_NE(globalTimerId, 0);
    emu::setKeyStep(1);
    constexpr int TAPS = 400;   // 800 messages: past the first block
    emu::failGlobalAlloc(1000000);
    for (int i = 0; i < TAPS; ++i)
        tap(i % 2 ? 'K' : 'L');
    emu::failGlobalAlloc(0);
    emu::setKeyStep(10);
    emu::advanceClock(15000);
    const std::string keys = t.keys();
    EXPECT_EQ(countOf(keys, "+K") + countOf(keys, "+L"), TAPS) << keys;
    EXPECT_EQ(countOf(keys, "-K") + countOf(keys, "-L"), TAPS) << keys;
    EXPECT_EQ(GetKeyState('K') & 0x80, 0) << keys.substr(keys.size() > 300 ? keys.size() - 300 : 0);
    EXPECT_EQ(GetKeyState('L') & 0x80, 0);
    EXPECT_EQ(typedKeysWaitingCnt(), 0u);
}

// A key typed while the output holds Alt down (the pause after Alt+F) is
// the key the person typed, without Alt: it converts by its own rule, and
// nothing presses Alt again after its output.
struct heldByOutputCase {
    const char* name;
    std::vector<std::string> rules;
    const char* arrives;   // the key the typed B becomes
};

class typedWhileOutputHoldsAlt : public engineDesk,
                                 public ::testing::WithParamInterface<heldByOutputCase> {};

TEST_P(typedWhileOutputHoldsAlt, keepsThePersonsModifiers)
{
    target& t = startWithRules(GetParam().rules);
    tap('A');
    ASSERT_NE(globalTimerId, 0) << t.keys();
    tap('B');
    emu::advanceClock(2000);
    const std::string keys = t.keys();
    EXPECT_EQ(countOf(keys, GetParam().arrives), 1) << keys;
    EXPECT_EQ(GetKeyState(VK_MENU) & 0x80, 0) << keys;
}

INSTANTIATE_TEST_SUITE_P(
    rules, typedWhileOutputHoldsAlt,
    ::testing::Values(heldByOutputCase{"converts", {"a\t-->\tAlt+f", "b\t-->\tz"}, "+Z"},
                      heldByOutputCase{"noAltRule", {"a\t-->\tAlt+f", "Alt+b\t-->\tz"}, "+B"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engfix
