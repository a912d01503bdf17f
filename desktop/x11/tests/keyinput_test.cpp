// The real keyboard's state as the desktop sees it: repeats without releases,
// and the modifiers brought in step when the window gains the focus.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend.h"
#include "keyinput.h"

namespace {

constexpr unsigned kA = 38, kCtrl = 37, kAlt = 64, kShiftR = 62, kWin = 133;

struct Sent {
    WORD vk;
    bool down, repeat;
    bool operator==(const Sent&) const = default;
};

class KeyInputTest : public ::testing::Test {
protected:
    std::vector<Sent> sent;
    x11::KeyInput keys{emu::Layout::jp106, [this](const emu::LayoutKey& k, bool down, bool repeat) {
                           sent.push_back({k.vk, down, repeat});
                       }};
    static void hold(char map[32], unsigned kc) { map[kc / 8] |= char(1 << (kc % 8)); }
};

TEST_F(KeyInputTest, HeldKeysRepeatAsPressesWithoutReleases) {
    keys.press(kA);
    keys.repeat(kA);   // X's release-and-press pair
    keys.press(kA);    // a server that reports repeats as presses only
    keys.release(kA);
    keys.release(kA);   // a release of a key not down is dropped
    std::vector<Sent> want{{'A', true, false}, {'A', true, true}, {'A', true, true}, {'A', false, false}};
    EXPECT_EQ(sent, want);
    EXPECT_FALSE(keys.isDown(kA));
}

TEST_F(KeyInputTest, KeysTheLayoutLacksAreNotSent) {
    keys.press(kWin);
    keys.release(kWin);
    EXPECT_TRUE(sent.empty());
    EXPECT_FALSE(keys.isDown(kWin));
}

TEST_F(KeyInputTest, GainingTheFocusReleasesKeysLetGoAndPressesModifiersHeld) {
    keys.press(kAlt);   // Alt+Tab away: the release goes to another window
    keys.press(kA);
    sent.clear();
    char map[32] = {};
    hold(map, kCtrl);
    hold(map, kShiftR);
    hold(map, 39);   // S held: not a modifier, so not typed on coming back
    keys.focusIn(map);
    std::vector<Sent> want{{0x11, true, false}, {'A', false, false}, {0x10, true, false},
                           {0x12, false, false}};
    EXPECT_EQ(sent, want);
    EXPECT_TRUE(keys.isDown(kCtrl));
    EXPECT_FALSE(keys.isDown(kAlt));
    EXPECT_FALSE(keys.isDown(39));
    sent.clear();
    keys.focusIn(map);   // in step already: nothing more
    EXPECT_TRUE(sent.empty());
}

TEST(RepeatPair, OnlyAReleaseAndAPressOfTheSameKeyAtTheSameTime) {
    XEvent release{}, next{};
    release.xkey.type = KeyRelease;
    release.xkey.keycode = kA;
    release.xkey.time = 1000;
    release.xkey.window = 7;
    next.xkey = release.xkey;
    next.xkey.type = KeyPress;
    EXPECT_TRUE(x11::isRepeatPair(release.xkey, next));
    XEvent later = next;
    later.xkey.time = 1001;
    EXPECT_FALSE(x11::isRepeatPair(release.xkey, later));
    XEvent other = next;
    other.xkey.keycode = kCtrl;
    EXPECT_FALSE(x11::isRepeatPair(release.xkey, other));
    XEvent again = release;
    EXPECT_FALSE(x11::isRepeatPair(release.xkey, again));
}

}  // namespace
