// The message hook end to end: keys typed on the desktop, the target
// program's message loop recording what it takes after the hooks.
#include <algorithm>

#include "engine_fixture.h"

namespace engfix {
namespace {

using hookTest = engineDesk;

constexpr uint32_t UP = 0x80000001u;

uint32_t withScan(uint32_t lParam, BYTE scan) { return (lParam & 0xFF00FFFFu) | (uint32_t{scan} << 16); }

// The road of one key event: a typed key converted to another.
TEST_F(hookTest, singleKeyIsConvertedAndItsReleaseRewritten)
{
    target& t = startWithRules({"a\t-->\tb\t// one key"});
    tap('Q');   // a key no rule starts with passes unchanged
    tap('B');   // and so does B, whose scan code the engine learns here
    t.got.clear();
    tap('A');
    // The typed key's release takes the place of its press; then B is
    // pressed and released; the physical release of A arrives as B's.
    EXPECT_EQ(t.keys(), "-A +B -B -B");
    const auto got = t.taken();
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[0].lParam, withScan(UP, scanOf('A')));
    EXPECT_EQ(got[1].lParam, withScan(1, scanOf('B')));
    EXPECT_EQ(got[2].lParam, withScan(UP, scanOf('B')));
    EXPECT_EQ(got[1].hwnd, t.main);
}

TEST_F(hookTest, keyStartingNoRulePassesUntouched)
{
    target& t = startWithRules({"a b\t-->\tx"});
    tap('Q');
    const auto got = t.taken();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(t.keys(), "+Q -Q");
    EXPECT_EQ(got[0].lParam, withScan(1, scanOf('Q')));
    EXPECT_EQ(VkToOem['Q'], scanOf('Q'));
}

TEST_F(hookTest, sequenceIsHeldThenConverted)
{
    target& t = startWithRules({"a b\t-->\tx"});
    tap('A');
    EXPECT_EQ(keyCnt, 1);
    tap('B');
    // A is neutralised (a release of key 0), its physical release passes.
    EXPECT_EQ(t.keys(), "-0 -A -B +X -X -X");
    EXPECT_EQ(keyCnt, 0);
}

TEST_F(hookTest, heldSequenceMatchingNothingIsReplayed)
{
    target& t = startWithRules({"a b\t-->\tx", "c\t-->\ty"});
    tap('A');
    tap('Z');
    // A pressed and released, Z pressed; Z's release is the physical one.
    EXPECT_EQ(t.keys(), "-0 -A +A -A +Z -Z");
}

struct firstRuleCase {
    std::vector<std::string> rules;
    std::string keys;
};
void PrintTo(const firstRuleCase& c, std::ostream* os) { *os << label(c.rules[0] + " then " + c.rules[1]); }

class firstRuleTest : public engineDesk, public ::testing::WithParamInterface<firstRuleCase> {};

// The first rule whose source equals the sequence wins, even over an earlier
// rule the sequence only begins.
TEST_P(firstRuleTest, typingAConvertsAtOnce)
{
    target& t = startWithRules(GetParam().rules);
    tap('A');
    EXPECT_EQ(t.keys(), GetParam().keys);
}

INSTANTIATE_TEST_SUITE_P(order, firstRuleTest,
                         ::testing::Values(firstRuleCase{{"a\t-->\tx", "a b\t-->\ty"}, "-A +X -X -X"},
                                           firstRuleCase{{"a b\t-->\ty", "a\t-->\tx"}, "-A +X -X -X"}));

TEST_F(hookTest, ctrlJToCtrlAMessageByMessage)
{
    target& t = startWithRules({"Ctrl+j\t-->\tCtrl+a"});
    inTask([] { setMoniterFlg(1); });
    down(VK_CONTROL);
    tap('J');
    up(VK_CONTROL);

    // The queue: release J; release Ctrl twice; press Ctrl twice; press A;
    // release A. Then the physical releases: J (as A) and Ctrl.
    EXPECT_EQ(t.keys(), "+Ct -J -Ct -Ct +Ct +Ct +A -A -A -Ct");
    const auto g = t.taken();
    ASSERT_EQ(g.size(), 10u);
    const BYTE ctrlScan = scanOf(VK_CONTROL);
    EXPECT_EQ(g[1].lParam, withScan(UP, scanOf('J')));
    EXPECT_EQ(g[2].lParam, withScan(UP, ctrlScan));
    EXPECT_EQ(g[4].lParam, withScan(1, ctrlScan));
    EXPECT_EQ(g[6].lParam, 1u);   // A was never typed: no scan code learned
    // The program's keyboard state follows the posted messages.
    EXPECT_TRUE(g[1].ctrl & 0x80);
    EXPECT_FALSE(g[3].ctrl & 0x80);
    EXPECT_TRUE(g[5].ctrl & 0x80);
    EXPECT_TRUE(g[6].ctrl & 0x80);
    for (size_t i = 1; i < 9; ++i)
        EXPECT_EQ(g[i].hwnd, t.main) << i;

    const auto lines = moniterLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "program name: MEMO.EXE (in C:\\APPS)");
    EXPECT_EQ(lines[1], std::string(swivellb_txt::TXT_MON_SOURCE) + "Ctrl+J  --> Ctrl+A  ");
}

TEST_F(hookTest, monitorShowsProgramsWithoutKeySetAndUnmatchedKeys)
{
    target& t = startWithRules({"a b\t-->\tx"});
    inTask([] { setMoniterFlg(1); });
    tap('Q');
    EXPECT_EQ(t.keys(), "+Q -Q");
    const auto lines = moniterLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "program name: MEMO.EXE (in C:\\APPS)");
    EXPECT_EQ(lines[1], std::string(swivellb_txt::TXT_MON_SOURCE) + "Q  ");

    inTask([] { setMoniterFlg(0); });
    tap('A');
    tap('B');
    EXPECT_EQ(moniterLines().size(), 2u);   // nothing while the monitor is off
}

struct modCase {
    const char* rule;
    std::vector<WORD> mods;
    bool converts;
};
void PrintTo(const modCase& c, std::ostream* os) { *os << label(std::string(c.rule) + " with " + std::to_string(c.mods.size()) + " modifiers"); }

class modifierTest : public engineDesk, public ::testing::WithParamInterface<modCase> {};

TEST_P(modifierTest, modifiersArePartOfTheCode)
{
    target& t = startWithRules({GetParam().rule});
    for (WORD m : GetParam().mods)
        down(m);
    tap('A');
    for (auto it = GetParam().mods.rbegin(); it != GetParam().mods.rend(); ++it)
        up(*it);
    EXPECT_EQ(countOf(t.keys(), "+X") == 1, GetParam().converts) << t.keys();
}

INSTANTIATE_TEST_SUITE_P(
    codes, modifierTest,
    ::testing::Values(modCase{"Shift+a\t-->\tx", {}, false},
                      modCase{"Shift+a\t-->\tx", {VK_SHIFT}, true},
                      modCase{"a\t-->\tx", {VK_SHIFT}, false},
                      modCase{"Ctrl+Shift+a\t-->\tx", {VK_SHIFT, VK_CONTROL}, true},
                      modCase{"Ctrl+Shift+a\t-->\tx", {VK_CONTROL}, false}));

TEST_F(hookTest, altKeyStartingASequenceAlsoReachesTheProgram)
{
    target& t = startWithRules({"Alt+a b\t-->\tx"});
    down(VK_MENU);
    down('A');
    const auto g = t.taken();
    ASSERT_FALSE(g.empty());
    EXPECT_EQ(g.back().message, WM_SYSKEYDOWN);
    EXPECT_EQ(g.back().wParam, 'A');
    EXPECT_EQ(keyCnt, 1);   // and it is held as well
    up('A');
    up(VK_MENU);
}

TEST_F(hookTest, keypadKeysMatchMainKeyboardRules)
{
    target& t = startWithRules({"5\t-->\tx", "*\t-->\ty"});
    tap(VK_NUMPAD0 + 5);
    tap(VK_MULTIPLY);
    EXPECT_EQ(countOf(t.keys(), "+X"), 1) << t.keys();
    EXPECT_EQ(countOf(t.keys(), "+Y"), 1) << t.keys();
}

TEST_F(hookTest, escIsNeverHeldNorEndsASequence)
{
    target& t = startWithRules({"a b\t-->\tx", "Esc\t-->\ty"});
    tap('A');
    tap(VK_ESCAPE);
    EXPECT_EQ(keyCnt, 1);
    tap('B');
    EXPECT_EQ(t.keys(), "-0 -A +1B -1B -B +X -X -X");
    const auto g = t.taken();
    EXPECT_EQ(g[2].lParam, withScan(1, 1));
    EXPECT_EQ(VkToOem[VK_ESCAPE], 0);   // never learned
}

TEST_F(hookTest, literalTextArrivesAsOneResultString)
{
    target& t = startWithRules({"a\t-->\t日本語"});
    tap('A');
    // The destination has no key: the physical release becomes key 0's.
    EXPECT_EQ(t.keys(), "-A ime(" + toSjis("日本語") + ") -0");
    const auto g = t.taken();
    EXPECT_EQ(g[1].message, WM_IME_REPORT);
    EXPECT_EQ(g[1].wParam, IR_STRING);
}

// The string block holds 79 bytes: a longer text comes as further strings,
// each cut between two characters, and arrives whole.
TEST_F(hookTest, longLiteralArrivesWholeInStringsOfWholeCharacters)
{
    std::string text;
    for (int i = 0; i < 50; ++i)
        text += "あ";   // 100 bytes
    target& t = startWithRules({"a\t-->\t" + text});
    tap('A');
    const auto g = t.taken();
    std::vector<std::string> strings;
    for (const gotMsg& m : g)
        if (m.message == WM_IME_REPORT)
            strings.push_back(m.ime);
    ASSERT_EQ(strings.size(), 2u) << t.keys();
    EXPECT_EQ(strings[0], toSjis(text).substr(0, 78));
    EXPECT_EQ(strings[0] + strings[1], toSjis(text));
}

// A program that looks at each message before it takes it shows the hook
// the same key-down again and again.
TEST_F(hookTest, resightedKeyDownSwallowedUpToTheTwelfth)
{
    targetSpec spec;
    spec.peeks = 13;
    target& t = startWithRules({"a b\t-->\tx"}, spec);
    down('A');
    // All sightings of the queued key-down share its time stamp.
    DWORD time = 0;
    for (const gotMsg& g : t.got)
        if (g.peek)
            time = g.time;
    std::vector<WPARAM> seen;
    for (const gotMsg& g : t.got)
        if (g.time == time)
            seen.push_back(g.wParam);
    ASSERT_EQ(seen.size(), 14u);   // 13 looks and the take
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(seen[i], 0) << "sighting " << i + 1;
    EXPECT_EQ(seen[12], 'A');
    EXPECT_EQ(seen[13], 'A');
    up('A');
}

TEST_F(hookTest, resightedUnmatchedKeyPassesAtOnce)
{
    targetSpec spec;
    spec.peeks = 3;
    target& t = startWithRules({"a b\t-->\tx"}, spec);
    down('Q');
    int passed = 0;
    for (const gotMsg& g : t.got)
        if (g.message == WM_KEYDOWN && g.wParam == 'Q')
            ++passed;
    EXPECT_EQ(passed, 4);
    up('Q');
}

TEST_F(hookTest, inputMethodClosedWhileHeldAndReopened)
{
    target& t = startWithRules({"a b\t-->\tx"});
    auto setOpen = [&](int open) {
        inTask([&] {
            HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, sizeof(IMESTRUCT));
            auto* p = static_cast<IMESTRUCT*>(GlobalLock(h));
            p->fnc = IME_SETOPEN;
            p->wParam = static_cast<WORD>(open);
            SendIMEMessageEx(t.main, static_cast<LPARAM>(h));
            GlobalUnlock(h);
            GlobalFree(h);
        });
    };
    setOpen(1);
    ASSERT_TRUE(emu::imeOpen());
    tap('A');
    EXPECT_FALSE(emu::imeOpen());
    tap('B');
    EXPECT_TRUE(emu::imeOpen());   // reopened after the output (its marker is key 0)
    EXPECT_EQ(t.keys(), "-0 -A -B +X -X -0 -X");

    tap('A');
    EXPECT_FALSE(emu::imeOpen());
    tap('Z');
    EXPECT_TRUE(emu::imeOpen());   // reopened at once for the replay

    setOpen(0);
    tap('A');
    tap('B');
    EXPECT_FALSE(emu::imeOpen());   // closed before: stays closed
}

struct bufCase {
    int srcLen;
    bool converts;
};
void PrintTo(const bufCase& c, std::ostream* os) { *os << "source_of_" << c.srcLen; }

class fullKeyBufTest : public engineDesk, public ::testing::WithParamInterface<bufCase> {};

// keyBuf holds 100 codes. A source of 100 can be typed to its end; with a
// longer one the 100th key replays the sequence instead of holding it past
// the buffer.
TEST_P(fullKeyBufTest, hundredthKey)
{
    std::string src;
    for (int i = 0; i < GetParam().srcLen; ++i)
        src += "a ";
    target& t = startWithRules({src + "\t-->\tx"});
    for (int i = 0; i < 99; ++i)
        tap('A');
    EXPECT_EQ(keyCnt, 99);
    t.got.clear();
    tap('A');
    EXPECT_EQ(keyCnt, 0);
    emu::advanceClock(5000);
    const std::string keys = t.keys();
    if (GetParam().converts) {
        EXPECT_EQ(keys, "-A +X -X -X");
    } else {
        EXPECT_EQ(keys.rfind("+A -A +A -A", 0), 0u) << keys;
        EXPECT_GT(countOf(keys, "+A"), 40);
        EXPECT_LE(postMsgBufCnt, POSTMSGBUF_SIZ);
        tap('A');   // a new sequence begins
        EXPECT_EQ(keyCnt, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(lengths, fullKeyBufTest,
                         ::testing::Values(bufCase{100, true}, bufCase{101, false},
                                           bufCase{150, false}));

// Earlier output whose posted message never came back (its chain broke) is
// still queued when the next conversion completes: what was posted already
// is not delivered again, what waited goes out once, before the new output.
TEST_F(hookTest, conversionWithEarlierOutputQueuedDeliversEachEntryOnce)
{
    target& t = startWithRules({"a\t-->\tb"});
    postMsgBuf[0] = {t.main, WM_KEYUP, 'Q', static_cast<LPARAM>(UP), 0};
    postMsgBuf[1] = {t.main, WM_KEYDOWN, 'R', 1, 0};
    postMsgBuf[2] = {t.main, WM_KEYUP, 'R', static_cast<LPARAM>(UP), 0};
    postMsgBufCnt = 3;
    postMsgBufPtr = 1;   // Q was posted and lost
    tap('A');
    EXPECT_EQ(t.keys(), "+R -R -A +B -B -B");
    EXPECT_EQ(postMsgBufCnt, 0);
}

}  // namespace
}  // namespace engfix
