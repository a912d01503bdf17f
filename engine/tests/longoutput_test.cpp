// Output longer than the queue, keys typed while output is being delivered,
// and literal text: nothing typed and nothing a rule types is lost.
#include <sstream>

#include "engine_fixture.h"

namespace engfix {
namespace {

using longOutputTest = engineDesk;

// The key presses a program took, in order, as their token names.
std::vector<std::string> presses(const std::string& keys)
{
    std::vector<std::string> out;
    std::istringstream in(keys);
    for (std::string tok; in >> tok;)
        if (tok[0] == '+')
            out.push_back(tok.substr(1));
    return out;
}

std::vector<std::string> strings(const target& t)
{
    std::vector<std::string> out;
    for (const gotMsg& g : t.taken())
        if (g.message == WM_IME_REPORT)
            out.push_back(g.ime);
    return out;
}

TEST_F(longOutputTest, fiveHundredKeyDestinationAndKeysTypedMeanwhileAllArriveInOrder)
{
    // 500 keys do not fit one line of a file: the rule's destination is
    // made in the code pool itself.
    const std::string letters = "BCDEFGHIJ";
    target& t = startWithRules({"a\t-->\tb"});
    _convertKeyTableElement& r = *cnvKeyTblDirArea->getAdr(1)->elPtr;
    ASSERT_LE(cnvKeyElCnt + 500, cnvKeyElMax);
    keyCd* dst = cnvKeyElArea + cnvKeyElCnt;
    std::vector<std::string> want;
    for (int i = 0; i < 500; ++i) {
        const char c = letters[static_cast<size_t>(i) % letters.size()];
        dst[i] = static_cast<keyCd>(c);
        want.push_back(std::string(1, c));
    }
    cnvKeyElCnt = static_cast<uint16_t>(cnvKeyElCnt + 500);
    r.dst = dst;
    r.dstCnt = 500;
    tap('A');
    // The output goes on in runs of 11 entries with a pause after each; the
    // keys typed now wait behind it.
    ASSERT_NE(globalTimerId, 0) << t.keys();
    const char typed[] = "12345";
    for (int i = 0; i < 50; ++i) {
        const WORD vk = static_cast<WORD>(typed[i % 5]);
        tap(vk);
        want.push_back(std::string(1, static_cast<char>(vk)));
        emu::advanceClock(100);
    }
    emu::advanceClock(60000);
    EXPECT_EQ(presses(t.keys()), want);
    EXPECT_EQ(postMsgBufCnt, 0);
    EXPECT_FALSE(outputPending());
}

// Ctrl+K then Ctrl+E typed while the automatic pause of a long output runs
// are converted when their turn comes, as if typed after the output.
TEST_F(longOutputTest, sequenceTypedDuringTheAutomaticPauseIsConverted)
{
    target& t = startWithRules({"a\t-->\tb c d e f g", "Ctrl+k Ctrl+e\t-->\tEnd"});
    tap('A');
    ASSERT_NE(globalTimerId, 0);
    down(VK_CONTROL);
    tap('K');
    tap('E');
    up(VK_CONTROL);
    emu::advanceClock(1000);
    const std::string keys = t.keys();
    EXPECT_EQ(countOf(keys, "+E"), 1) << keys;   // the destination's own E only
    EXPECT_EQ(countOf(keys, "+K"), 0) << keys;
    EXPECT_EQ(countOf(keys, "+23"), 1) << keys;  // End
    EXPECT_EQ(GetKeyState(VK_CONTROL) & 0x80, 0) << keys;
}

// A held sequence of far more keys than the queue holds is replayed whole.
TEST_F(longOutputTest, longHeldSequenceIsReplayedWhole)
{
    std::string src;
    for (int i = 0; i < 150; ++i)
        src += "a ";
    target& t = startWithRules({src + "\t-->\tx"});
    for (int i = 0; i < 199; ++i) {
        tap('A');
        emu::advanceClock(100);
    }
    // The last 99 are the start of the source again; X ends them.
    tap('X');
    emu::advanceClock(60000);
    const std::string keys = t.keys();
    EXPECT_EQ(countOf(keys, "+A"), 199) << keys;
    EXPECT_EQ(countOf(keys, "+X"), 1);
    EXPECT_EQ(GetKeyState('A') & 0x80, 0);
}

// Forty double-byte characters are more than one string block: they come as
// strings of whole characters, and the key typed next is itself.
TEST_F(longOutputTest, doubleByteTextCutBetweenCharactersAndTheNextKeyIsItself)
{
    std::string text;
    for (int i = 0; i < 40; ++i)
        text += "漢";
    target& t = startWithRules({"a\t-->\t" + text});
    tap('A');
    tap('X');
    emu::advanceClock(1000);
    std::string joined;
    for (const std::string& s : strings(t)) {
        EXPECT_EQ(s.size() % 2, 0u);
        joined += s;
    }
    EXPECT_EQ(joined, toSjis(text));
    EXPECT_EQ(countOf(t.keys(), "+X"), 1) << t.keys();
}

// Two strings with a pause of no length between them: each arrives as written.
TEST_F(longOutputTest, stringsAroundAPauseOfNoLengthEachArriveAsWritten)
{
    target& t = startWithRules({"a\t-->\tお <sleep0> 元"});
    tap('A');
    emu::advanceClock(1000);
    EXPECT_EQ(strings(t), (std::vector<std::string>{toSjis("お"), toSjis("元")}));
}

// The key sets are reloaded while a long destination is still being
// delivered: the rest of it arrives as it was written.
TEST_F(longOutputTest, reloadDuringALongDestinationKeepsItsRest)
{
    std::string dst;
    for (int i = 0; i < 300; ++i)
        dst += (i % 2) ? "c " : "b ";
    dst += "終";
    target& t = startWithRules({"a\t-->\t" + dst});
    tap('A');
    ASSERT_TRUE(outputPending());
    writeDef("C:\\SWIVEL\\SWIVEL.DEF", keySet("Memo", "MEMO.EXE", {"q\t-->\tw x y z"}));
    inTask([] { setDefineFile(); });
    emu::advanceClock(60000);
    const std::string keys = t.keys();
    EXPECT_EQ(countOf(keys, "+B"), 150) << keys;
    EXPECT_EQ(countOf(keys, "+C"), 150);
    EXPECT_EQ(countOf(keys, "+W"), 0);
    EXPECT_EQ(strings(t), (std::vector<std::string>{toSjis("終")}));
}

}  // namespace
}  // namespace engfix
