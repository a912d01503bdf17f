// The output queue: its entries, the automatic pause, the flood guard, the
// full queue, and delivery under the virtual clock.
#include <cstring>

#include "engine_fixture.h"

namespace engfix {
namespace {

constexpr uint32_t UP = 0x80000001u;
constexpr HWND W = 0x1234;

#define Q postMsgBuf, &postMsgBufCnt, POSTMSGBUF_SIZ, &noSleepCnt

struct entry {
    uint16_t message;
    uint16_t wParam;
    uint32_t lParam;
    bool operator==(const entry&) const = default;
};

std::ostream& operator<<(std::ostream& os, const entry& e)
{
    return os << std::hex << "{" << e.message << "," << e.wParam << "," << e.lParam << "}";
}

std::vector<entry> queued()
{
    std::vector<entry> out;
    for (int i = 0; i < postMsgBufCnt; ++i)
        out.push_back({postMsgBuf[i].message, postMsgBuf[i].wParam,
                       static_cast<uint32_t>(postMsgBuf[i].lParam)});
    return out;
}

// An entry unlike every other: no run for the flood guard to cut.
void distinct(int i) { appMsgBuf(Q, W, WM_KEYUP, static_cast<uint16_t>(0x100 + i), 0x1000 + i, 0); }

class queueTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        postMsgBufCnt = 0;
        postMsgBufPtr = 0;
        noSleepCnt = 0;
        cutRepeatFlg = 0;
        altSleepFlg = 0;
    }
};

struct shiftCase {
    uint16_t from, to;
    std::vector<entry> want;
};
void PrintTo(const shiftCase& c, std::ostream* os) { *os << c.from << "_to_" << c.to; }

class moveShiftTest : public queueTest, public ::testing::WithParamInterface<shiftCase> {};

TEST_P(moveShiftTest, modifiersMoveInPairs)
{
    moveShiftkey(Q, W, GetParam().from, GetParam().to);
    EXPECT_EQ(queued(), GetParam().want);
}

INSTANTIATE_TEST_SUITE_P(
    states, moveShiftTest,
    ::testing::Values(
        shiftCase{0, 0, {}}, shiftCase{5, 5, {}},
        shiftCase{0, 7,
                  {{WM_KEYDOWN, VK_SHIFT, 1}, {WM_KEYDOWN, VK_SHIFT, 1}, {WM_KEYDOWN, VK_CONTROL, 1},
                   {WM_KEYDOWN, VK_CONTROL, 1}, {WM_SYSKEYDOWN, VK_MENU, 1}, {WM_SYSKEYDOWN, VK_MENU, 1}}},
        shiftCase{7, 0,
                  {{WM_KEYUP, VK_SHIFT, UP}, {WM_KEYUP, VK_SHIFT, UP}, {WM_KEYUP, VK_CONTROL, UP},
                   {WM_KEYUP, VK_CONTROL, UP}, {WM_KEYUP, VK_MENU, UP}, {WM_KEYUP, VK_MENU, UP}}},
        // Releases first, then presses.
        shiftCase{2, 4,
                  {{WM_KEYUP, VK_SHIFT, UP}, {WM_KEYUP, VK_SHIFT, UP}, {WM_KEYDOWN, VK_CONTROL, 1},
                   {WM_KEYDOWN, VK_CONTROL, 1}}},
        // Bits beyond the modifier byte are not modifiers.
        shiftCase{0x1C, 0x18, {{WM_KEYUP, VK_CONTROL, UP}, {WM_KEYUP, VK_CONTROL, UP}}}));

TEST_F(queueTest, altKeyPressesArePacedByPauses)
{
    normalKeydown(Q, W, 'F', 1);
    normalKeyup(Q, W, 'F');
    normalKeydown(Q, W, 'B', 0);
    normalKeydown(Q, W, 'C', 0);
    normalKeydown(Q, W, VK_MENU, 1);   // Alt itself: no Alt context, no pause
    EXPECT_EQ(queued(), (std::vector<entry>{{WM_SYSKEYDOWN, 'F', 0x20000001},
                                            {WM_SYSKEYDOWN, KEYCD_SLEEP | 1, 0},
                                            {WM_KEYUP, 'F', UP},
                                            {WM_KEYDOWN, 'B', 1},
                                            {WM_KEYDOWN, KEYCD_SLEEP | 1, 0},
                                            {WM_KEYDOWN, 'C', 1},
                                            {WM_SYSKEYDOWN, VK_MENU, 1}}));
    EXPECT_EQ(altSleepFlg, 1);
}

TEST_F(queueTest, automaticPauseAfterEveryElevenEntries)
{
    for (int i = 0; i < 23; ++i)
        distinct(i);
    const auto q = queued();
    ASSERT_EQ(q.size(), 25u);
    for (size_t i = 0; i < q.size(); ++i) {
        const bool pause = (i == 11 || i == 23);
        EXPECT_EQ(q[i].wParam == (KEYCD_SLEEP | 1), pause) << i;
    }
    // An explicit pause restarts the count.
    SetUp();
    for (int i = 0; i < 6; ++i)
        distinct(i);
    appMsgBuf(Q, W, WM_KEYDOWN, KEYCD_SLEEP | 5, 0, 0);
    for (int i = 0; i < 10; ++i)
        distinct(10 + i);
    EXPECT_EQ(postMsgBufCnt, 17);
    distinct(30);
    EXPECT_EQ(postMsgBufCnt, 19);
    EXPECT_EQ(postMsgBuf[17].wParam, KEYCD_SLEEP | 1);
}

TEST_F(queueTest, fullQueueDropsFurtherEntries)
{
    for (int i = 0; i < 150; ++i) {
        const uint16_t vk = static_cast<uint16_t>('A' + i % 26);
        normalKeydown(Q, W, vk, 0);
        normalKeyup(Q, W, vk);
    }
    ASSERT_EQ(postMsgBufCnt, POSTMSGBUF_SIZ);
    // The hundredth entry is the one that fitted, nothing after it.
    const _messageBuffer last = postMsgBuf[POSTMSGBUF_SIZ - 1];
    normalKeyup(Q, W, 'Z');
    EXPECT_EQ(postMsgBufCnt, POSTMSGBUF_SIZ);
    EXPECT_EQ(postMsgBuf[POSTMSGBUF_SIZ - 1].wParam, last.wParam);
}

// With one slot left and the automatic pause due, the entry is kept and the
// pause left out.
TEST_F(queueTest, lastSlotGoesToTheEntryNotTheAutomaticPause)
{
    for (int i = 0; postMsgBufCnt < POSTMSGBUF_SIZ - 1; ++i) {
        noSleepCnt = 0;
        distinct(i);
    }
    noSleepCnt = 11;
    distinct(200);
    ASSERT_EQ(postMsgBufCnt, POSTMSGBUF_SIZ);
    EXPECT_EQ(postMsgBuf[POSTMSGBUF_SIZ - 1].wParam, 0x100 + 200);
    distinct(201);
    EXPECT_EQ(postMsgBufCnt, POSTMSGBUF_SIZ);
}

TEST_F(queueTest, floodGuardCutsFifteenEqualEntriesAndTheNewOne)
{
    for (int i = 0; i < 8; ++i) {
        noSleepCnt = 0;
        normalKeydown(Q, W, static_cast<uint16_t>('A' + i), 0);
        noSleepCnt = 0;
        normalKeyup(Q, W, static_cast<uint16_t>('A' + i));
    }
    ASSERT_EQ(postMsgBufCnt, 16);
    const auto before = queued();
    for (int i = 0; i < 15; ++i) {
        noSleepCnt = 0;   // keep the automatic pause out of the count
        appMsgBuf(Q, W, WM_KEYDOWN, 'X', 0x40000001 + i, 0);
    }
    EXPECT_EQ(postMsgBufCnt, 31);
    EXPECT_EQ(cutRepeatFlg, 0);
    appMsgBuf(Q, W, WM_KEYDOWN, 'X', 0x40000001, 0);
    EXPECT_EQ(postMsgBufCnt, 16);
    EXPECT_EQ(cutRepeatFlg, 1);
    EXPECT_EQ(queued(), before);

    // After a cut no automatic pause is added until the queue was empty.
    for (int i = 0; i < 14; ++i)
        appMsgBuf(Q, W, WM_KEYDOWN, 'X', 0x40000001, 0);
    for (int i = 16; i < postMsgBufCnt; ++i)
        EXPECT_EQ(postMsgBuf[i].wParam, 'X') << i;
}

TEST_F(queueTest, floodGuardWalkStopsAtAnotherMessage)
{
    for (int i = 0; i < 16; ++i) {
        noSleepCnt = 0;
        distinct(i);
    }
    for (int i = 0; i < 30; ++i) {
        noSleepCnt = 0;
        normalKeydown(Q, W, 'X', 0);
        noSleepCnt = 0;
        normalKeyup(Q, W, 'X');
    }
    // Alternating presses and releases of X never make a run of one kind.
    EXPECT_EQ(cutRepeatFlg, 0);
    EXPECT_EQ(postMsgBufCnt, 76);
}

// The code pool and the string block replaced by the test's own for its
// life, and put back after.
struct fakePool {
    keyCd* const savedPool = cnvKeyElArea;
    const uint16_t savedMax = cnvKeyElMax;
    char block[IMESTR_SIZ] = {};
    fakePool(keyCd* pool, uint16_t max)
    {
        cnvKeyElArea = pool;
        cnvKeyElMax = max;
        imeStrPtr = block;
        imeStrHdl = 0x55;
    }
    ~fakePool()
    {
        imeStrPtr = nullptr;
        imeStrHdl = 0;
        cnvKeyElArea = savedPool;
        cnvKeyElMax = savedMax;
    }
};

TEST_F(queueTest, resultStringOnlyFromTheCodePoolAsItIsNow)
{
    keyCd pool[8] = {KEYCD_CHR | 'a', KEYCD_CHR | 'b', KEYCD_CHR | 'c'};
    fakePool fake(pool, 4);
    const char* block = fake.block;
    _messageBuffer e = {W, WM_IME_REPORT, IR_STRING, reinterpret_cast<LPARAM>(pool), 3};
    LPARAM lp = 0;
    EXPECT_EQ(postMsg(1, &e, &lp), 0);
    EXPECT_EQ(lp, 0x55);
    EXPECT_STREQ(block, "abc");

    keyCd elsewhere[3] = {KEYCD_CHR | 'x', KEYCD_CHR | 'y', KEYCD_CHR | 'z'};
    e.lParam = reinterpret_cast<LPARAM>(elsewhere);
    EXPECT_EQ(postMsg(1, &e, &lp), -1);
    e.lParam = reinterpret_cast<LPARAM>(pool + 6);   // runs past the pool
    EXPECT_EQ(postMsg(1, &e, &lp), -1);

    imeStrPtr = nullptr;
    imeStrHdl = 0;
    e.lParam = reinterpret_cast<LPARAM>(pool);
    EXPECT_EQ(postMsg(1, &e, &lp), -1);
}

// A string longer than the block is cut between two characters, never
// after the first byte of one.
TEST_F(queueTest, resultStringCutBetweenCharacters)
{
    keyCd pool[104];
    for (int i = 0; i < 100; ++i)
        pool[i] = static_cast<keyCd>(KEYCD_CHR | ((i % 2) ? 0xA0 : 0x82));
    fakePool fake(pool, 100);
    for (uint32_t len : {100u, 80u, 79u}) {
        _messageBuffer e = {W, WM_IME_REPORT, IR_STRING, reinterpret_cast<LPARAM>(pool), len};
        LPARAM lp = 0;
        EXPECT_EQ(postMsg(1, &e, &lp), 0);
        EXPECT_EQ(std::strlen(fake.block), 78u) << len;
    }
}

TEST_F(queueTest, newDeliveryForgetsOnlyWhatWasPosted)
{
    for (int i = 0; i < 5; ++i)
        distinct(i);
    postMsgBufPtr = 3;
    dropPostedMsgBuf();
    EXPECT_EQ(queued(), (std::vector<entry>{{WM_KEYUP, 0x103, 0x1003}, {WM_KEYUP, 0x104, 0x1004}}));
    EXPECT_EQ(postMsgBufPtr, 0);
    postMsgBufPtr = 2;
    dropPostedMsgBuf();
    EXPECT_EQ(postMsgBufCnt, 0);
}

// ---- Delivery on the desktop, under the virtual clock ---------------------

using deliveryTest = engineDesk;

TEST_F(deliveryTest, explicitPauseWaitsOnTheClock)
{
    target& t = startWithRules({"a\t-->\tb <sleep1.5> c"});
    down('A');
    EXPECT_EQ(t.keys(), "-A +B -B");
    EXPECT_NE(globalTimerId, 0);
    emu::advanceClock(1400);
    EXPECT_EQ(t.keys(), "-A +B -B");
    emu::advanceClock(200);
    EXPECT_EQ(t.keys(), "-A +B -B +C -C");
    EXPECT_EQ(globalTimerId, 0);
    up('A');
    EXPECT_EQ(t.keys(), "-A +B -B +C -C -C");
}

TEST_F(deliveryTest, destinationStartingWithAPause)
{
    target& t = startWithRules({"Ctrl+a\t-->\t<sleep2> b"});
    down(VK_CONTROL);
    down('A');
    // The releases of the typed key and of Ctrl come at once.
    EXPECT_EQ(t.keys(), "+Ct -A -Ct -Ct");
    emu::advanceClock(1990);
    EXPECT_EQ(t.keys(), "+Ct -A -Ct -Ct");
    emu::advanceClock(20);
    EXPECT_EQ(t.keys(), "+Ct -A -Ct -Ct +B -B +Ct +Ct");
}

TEST_F(deliveryTest, longDestinationGetsAutomaticPauses)
{
    target& t = startWithRules({"a\t-->\tb c d e f g"});
    down('A');
    EXPECT_EQ(t.keys(), "-A +B -B +C -C +D -D +E -E +F -F");
    emu::advanceClock(100);
    EXPECT_EQ(t.keys(), "-A +B -B +C -C +D -D +E -E +F -F +G -G");
    up('A');
}

TEST_F(deliveryTest, altChordInADestination)
{
    target& t = startWithRules({"a\t-->\tAlt+f b"});
    down('A');
    EXPECT_EQ(t.keys(), "-A s+Al s+Al s+F");
    const auto g = t.taken();
    EXPECT_EQ(g[3].lParam, 0x20000001u);
    EXPECT_TRUE(g[3].alt & 0x80);
    emu::advanceClock(100);
    EXPECT_EQ(t.keys(), "-A s+Al s+Al s+F -F -Al -Al +B");
    emu::advanceClock(100);
    EXPECT_EQ(t.keys(), "-A s+Al s+Al s+F -F -Al -Al +B -B");
    up('A');
}

TEST_F(deliveryTest, keysTypedDuringAPauseFollowTheOutput)
{
    target& t = startWithRules({"a\t-->\tb <sleep10> c"});
    tap('A');
    tap('X');
    // During the pause the keys reach the program neutralised...
    EXPECT_EQ(t.keys(), "-A +B -B -0 -0 -0");
    emu::advanceClock(10000);
    // ...and follow the output, the release of A rewritten as after any
    // conversion.
    EXPECT_EQ(t.keys(), "-A +B -B -0 -0 -0 +C -C -C +X -X");
}

TEST_F(deliveryTest, releaseSharingItsPressTimeStampDuringAPauseIsKept)
{
    target& t = startWithRules({"a\t-->\tb <sleep10> c"});
    tap('A');
    emu::setKeyStep(0);   // press and release of X get one time stamp
    tap('X');
    emu::setKeyStep(10);
    emu::advanceClock(10000);
    EXPECT_EQ(t.keys(), "-A +B -B -0 -0 -0 +C -C -C +X -X");
}

TEST_F(deliveryTest, modifierReleasedDuringAPauseIsNotLeftDown)
{
    target& t = startWithRules({"Ctrl+a\t-->\tb <sleep10> c"});
    down(VK_CONTROL);
    tap('A');
    up(VK_CONTROL);
    emu::advanceClock(10000);
    // The output presses Ctrl again, as it was held when the rule completed;
    // the release typed during the pause comes after that.
    const auto g = t.taken();
    ASSERT_FALSE(g.empty());
    EXPECT_EQ(g.back().message, WM_KEYUP);
    EXPECT_EQ(g.back().wParam, VK_CONTROL);
    EXPECT_EQ(GetKeyState(VK_CONTROL) & 0x80, 0) << t.keys();
}

TEST_F(deliveryTest, keyLookedAtTwiceDuringAPauseIsQueuedOnce)
{
    targetSpec spec;
    spec.peeks = 2;
    target& t = startWithRules({"a\t-->\tb <sleep10> c"}, spec);
    tap('A');
    tap('X');
    emu::advanceClock(10000);
    int xDown = 0;
    for (const gotMsg& g : t.taken())
        if (g.message == WM_KEYDOWN && g.wParam == 'X')
            ++xDown;
    EXPECT_EQ(xDown, 1) << t.keys();
}

TEST_F(deliveryTest, keyHeldThroughALongPauseIsCut)
{
    target& t = startWithRules({"a\t-->\tb c d e f g h <sleep5>"});
    tap('A');
    ASSERT_NE(globalTimerId, 0);
    down('X');
    for (int i = 0; i < 40; ++i) {
        emu::keyRepeat('X');
        emu::runUntilIdle();
        ASSERT_LE(typedKeysWaitingCnt(), 16u);
    }
    up('X');
    emu::advanceClock(6000);
    int xDown = 0;
    for (const gotMsg& g : t.taken())
        if (g.message == WM_KEYDOWN && g.wParam == 'X')
            ++xDown;
    EXPECT_GT(xDown, 0);
    EXPECT_LT(xDown, 16);
    EXPECT_EQ(GetKeyState('X') & 0x80, 0) << t.keys();
}

}  // namespace
}  // namespace engfix
