// Record array (CfreeMemoryRandomAccess) and string pool (CfreeMemoryAbsoluteAddress).
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "alloc_probe.h"
#include "locallib/freemem.h"

namespace {

bool allZero(const void* p, size_t n)
{
    const auto* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i)
        if (b[i] != 0)
            return false;
    return true;
}

// ------------------------------------------------------------ record array

struct GrowthCase {
    uint32_t base, rec;
    int appends;            // single-record appends on a new array
    uint32_t stepAfterCtor; // baseSiz after construction
    uint32_t areaSiz;       // area size after the appends
    size_t allocations;     // blocks requested for it
};

void PrintTo(const GrowthCase& c, std::ostream* os)
{
    *os << "step " << c.base << " record " << c.rec << " x" << c.appends;
}

class RecordGrowth : public ProbeTest, public ::testing::WithParamInterface<GrowthCase> {};

TEST_P(RecordGrowth, GrowsInFixedStepsKeepingOneSpareRecord)
{
    const GrowthCase c = GetParam();
    CfreeMemoryRandomAccess a(c.base, c.rec);
    EXPECT_EQ(a.baseSiz, c.stepAfterCtor);
    for (int i = 0; i < c.appends; ++i)
        ASSERT_NE(a.app(), nullptr) << "append " << i;
    EXPECT_EQ(a.recCnt, static_cast<uint32_t>(c.appends));
    EXPECT_EQ(a.areaSiz, c.areaSiz);
    EXPECT_EQ(AllocProbe::sizes.size(), c.allocations);
    EXPECT_EQ(AllocProbe::lastSize(), c.areaSiz);
    EXPECT_GE(a.areaSiz, (a.recCnt + 1) * a.recSiz);
}

INSTANTIATE_TEST_SUITE_P(Steps, RecordGrowth, ::testing::Values(
    // record 30 with step 20: the step becomes two records, 60 bytes
    GrowthCase{20, 30, 1, 60, 60, 1},
    GrowthCase{20, 30, 2, 60, 120, 2},
    GrowthCase{20, 30, 3, 60, 180, 3},   // 120 does not exceed need 120
    GrowthCase{20, 30, 4, 60, 180, 3},   // 180 exceeds need 150
    GrowthCase{20, 30, 5, 60, 240, 4},
    // the engine's directory: 300 records fit, but one spare must remain
    GrowthCase{7800, 26, 1, 7800, 7800, 1},
    GrowthCase{7800, 26, 298, 7800, 7800, 1},
    GrowthCase{7800, 26, 299, 7800, 15600, 2},
    // a step equal to the record size is doubled too
    GrowthCase{12, 12, 1, 24, 24, 1},
    // past eight steps the area grows by an eighth of itself: steps of 30
    // up to 270 bytes, then 303 (270 + 33), 340 (303 + 37)
    GrowthCase{30, 10, 25, 30, 270, 9},
    GrowthCase{30, 10, 26, 30, 303, 10},
    GrowthCase{30, 10, 30, 30, 340, 11}));

TEST_F(ProbeTest, MultiRecordAppendTakesNeedWhenLargerThanStep)
{
    CfreeMemoryRandomAccess a(100, 10);
    char* p = static_cast<char*>(a.app(20));   // need (20 + 0 + 1) * 10 = 210 > 100
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(a.areaSiz, 210u);
    EXPECT_EQ(a.recCnt, 20u);
    EXPECT_TRUE(allZero(p, 200));
    EXPECT_NE(a.app(), nullptr);               // need 220 > 210: one step, 310
    EXPECT_EQ(a.areaSiz, 310u);
}

TEST_F(ProbeTest, FirstAppendReturnsZeroFilledRecordZero)
{
    // Dirty memory from the allocator must not show through.
    CfreeMemoryRandomAccess a(7800, 26);
    void* p = a.app();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p, a.area);
    EXPECT_EQ(p, a.getAdr(0));
    EXPECT_TRUE(allZero(p, 26));
}

TEST_F(ProbeTest, GrowthKeepsRecordsAndMovesThem)
{
    CfreeMemoryRandomAccess a(20, 30);
    for (int i = 0; i < 4; ++i)
        std::memset(a.app(), 'a' + i, 30);
    ASSERT_EQ(a.areaSiz, 180u);
    char* before = static_cast<char*>(a.getAdr(1));
    ASSERT_NE(a.app(), nullptr);   // need 180 is no longer exceeded: grows
    EXPECT_EQ(a.areaSiz, 240u);
    EXPECT_NE(a.getAdr(1), before);
    for (int i = 0; i < 4; ++i) {
        const char* r = static_cast<const char*>(a.getAdr(i));
        EXPECT_EQ(r, static_cast<char*>(a.area) + i * 30);
        EXPECT_EQ(std::string(r, 30), std::string(30, static_cast<char>('a' + i)));
    }
    EXPECT_TRUE(allZero(a.getAdr(4), 30));
    EXPECT_EQ(AllocProbe::frees, 3);   // each old area given back
}

TEST_F(ProbeTest, GetAdrOutsideTheArea)
{
    CfreeMemoryRandomAccess a(20, 30);
    EXPECT_EQ(a.getAdr(0), nullptr);   // never appended to
    EXPECT_EQ(a.getAdr(-1), nullptr);
    a.app();
    EXPECT_EQ(a.getAdr(-1), nullptr);
    EXPECT_EQ(a.getAdr(0), a.area);
}

TEST_F(ProbeTest, ClearKeepsAreaAndNextAppendIsZeroFilledAtStart)
{
    CfreeMemoryRandomAccess a(20, 30);
    std::memset(a.app(), 0x5A, 30);
    std::memset(a.app(), 0x5A, 30);
    void* area = a.area;
    const uint32_t siz = a.areaSiz;
    a.clear();
    EXPECT_EQ(a.recCnt, 0u);
    EXPECT_EQ(a.area, area);
    EXPECT_EQ(a.areaSiz, siz);
    void* p = a.app();
    EXPECT_EQ(p, area);
    EXPECT_TRUE(allZero(p, 30));
    EXPECT_EQ(AllocProbe::sizes.size(), 2u);   // no new area after clear
}

TEST_F(ProbeTest, FailedGrowthLeavesArrayUnchanged)
{
    CfreeMemoryRandomAccess a(20, 30);
    std::memset(a.app(), 'x', 30);
    void* area = a.area;
    AllocProbe::failing = true;
    EXPECT_EQ(a.app(), nullptr);
    EXPECT_STREQ(lastStopKeyText(), "memory over in CfreeMemoryRandomAccess");
    EXPECT_EQ(a.area, area);
    EXPECT_EQ(a.areaSiz, 60u);
    EXPECT_EQ(a.recCnt, 1u);
    EXPECT_EQ(std::string(static_cast<char*>(a.getAdr(0)), 30), std::string(30, 'x'));
    AllocProbe::failing = false;
    EXPECT_NE(a.app(), nullptr);
    EXPECT_EQ(a.recCnt, 2u);
}

TEST_F(ProbeTest, FailedFirstAppendLeavesNoArea)
{
    CfreeMemoryRandomAccess a(7800, 26);
    AllocProbe::failing = true;
    EXPECT_EQ(a.app(), nullptr);
    EXPECT_STREQ(lastStopKeyText(), "memory over in CfreeMemoryRandomAccess");
    EXPECT_EQ(a.area, nullptr);
    EXPECT_EQ(a.areaSiz, 0u);
    EXPECT_EQ(a.recCnt, 0u);
}

TEST_F(ProbeTest, SuccessfulAppendsReportNothing)
{
    CfreeMemoryRandomAccess a(20, 30);
    for (int i = 0; i < 10; ++i)
        a.app();
    EXPECT_STREQ(lastStopKeyText(), "");
}

TEST_F(ProbeTest, RecordAreaGrowsPastASegmentUpToTheLargestBlock)
{
    CfreeMemoryRandomAccess b(40000, 100);
    for (int i = 0; i < 398; ++i)
        ASSERT_NE(b.app(), nullptr);
    ASSERT_NE(b.app(), nullptr);   // the step to 80,000 bytes is no longer refused
    EXPECT_EQ(b.areaSiz, 80000u);
    EXPECT_EQ(b.recCnt, 399u);

    CfreeMemoryRandomAccess c(LL_MAX_BLOCK + 1, 1);
    const size_t requests = AllocProbe::sizes.size();
    EXPECT_EQ(c.app(), nullptr);   // more than the largest block
    EXPECT_STREQ(lastStopKeyText(), "memory over in CfreeMemoryRandomAccess");
    EXPECT_EQ(AllocProbe::sizes.size(), requests);   // refused without asking
    EXPECT_EQ(c.recCnt, 0u);
    EXPECT_EQ(c.area, nullptr);
}

TEST_F(ProbeTest, HugeRecordsDoNotWrapIntoASmallArea)
{
    // (1 + 0 + 1) * 2^31 is 0 in 32 bits; it must not pass as "large enough"
    // nor turn the doubled step into 0.
    CfreeMemoryRandomAccess a(16, 0x80000000u);
    EXPECT_NE(a.baseSiz, 0u);
    EXPECT_EQ(a.app(), nullptr);
    EXPECT_STREQ(lastStopKeyText(), "memory over in CfreeMemoryRandomAccess");
    EXPECT_EQ(a.recCnt, 0u);
    EXPECT_TRUE(AllocProbe::sizes.empty());

    CfreeMemoryRandomAccess b(20, 30000);
    EXPECT_EQ(b.app(32767), nullptr);
    EXPECT_EQ(b.recCnt, 0u);
}

TEST_F(ProbeTest, NegativeCountAppendsNothing)
{
    CfreeMemoryRandomAccess a(20, 30);
    a.app(2);
    EXPECT_EQ(a.app(-1), nullptr);
    EXPECT_EQ(a.recCnt, 2u);
}

TEST(RecordArrayDeath, ZeroStepEndsTheProgram)
{
    CfreeMemoryRandomAccess a(0, 0);   // a zero step stays zero
    EXPECT_EXIT(a.app(), ::testing::ExitedWithCode(1), "");
}

// ------------------------------------------------------------- string pool

constexpr uint32_t kHead = sizeof(_freeMemoryLinkHead);

char* firstData(_freeMemoryLinkHead* b) { return reinterpret_cast<char*>(b) + kHead; }

TEST_F(ProbeTest, PoolFirstRequestAllocatesStandardBlock)
{
    CfreeMemoryAbsoluteAddress pool(1024);
    EXPECT_EQ(pool.blockSiz, 1024 + kHead);
    EXPECT_EQ(pool.head, nullptr);
    char* p = static_cast<char*>(pool.create(3));
    ASSERT_NE(pool.head, nullptr);
    EXPECT_EQ(AllocProbe::lastSize(), 1024 + kHead);
    EXPECT_EQ(p, firstData(pool.head));
    EXPECT_EQ(pool.head->siz, 1024 + kHead);
    EXPECT_EQ(pool.head->lftSiz, 1021u);
    // byte-exact, no alignment
    EXPECT_EQ(static_cast<char*>(pool.create(5)), p + 3);
    EXPECT_EQ(static_cast<char*>(pool.create(1)), p + 8);
    EXPECT_EQ(pool.head->lftSiz, 1015u);
}

TEST_F(ProbeTest, PoolLargeRequestGetsBlockOfItsOwnSizeThenFirstFit)
{
    CfreeMemoryAbsoluteAddress pool(1024);
    char* big = static_cast<char*>(pool.create(2000));
    ASSERT_NE(big, nullptr);
    ASSERT_NE(pool.head, nullptr);
    _freeMemoryLinkHead* second = pool.head->next;
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->siz, 2000 + kHead);
    EXPECT_EQ(second->lftSiz, 0u);
    EXPECT_EQ(second->next, nullptr);
    EXPECT_EQ(big, firstData(second));
    EXPECT_EQ(AllocProbe::lastSize(), 2000 + kHead);

    char* small = static_cast<char*>(pool.create(10));
    EXPECT_EQ(small, firstData(pool.head));
    EXPECT_EQ(pool.head->lftSiz, 1014u);
    EXPECT_EQ(AllocProbe::sizes.size(), 2u);
}

TEST_F(ProbeTest, PoolUsesTailOfEarlierBlocksFirst)
{
    CfreeMemoryAbsoluteAddress pool(1024);
    char* a = static_cast<char*>(pool.create(1000));
    char* b = static_cast<char*>(pool.create(100));   // 24 left: a new standard block
    _freeMemoryLinkHead* second = pool.head->next;
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->siz, 1024 + kHead);
    EXPECT_EQ(second->lftSiz, 924u);
    EXPECT_EQ(b, firstData(second));
    EXPECT_EQ(static_cast<char*>(pool.create(24)), a + 1000);   // exactly fills block one
    EXPECT_EQ(pool.head->lftSiz, 0u);
    EXPECT_EQ(static_cast<char*>(pool.create(1)), b + 100);
}

// Over many blocks and mixed sizes (small, past the hinted sizes, larger
// than a block), every piece comes from the first block with room, as a walk
// of the whole chain would choose it; the same after a clear.
TEST_F(ProbeTest, PoolFirstFitHoldsOverManyBlocks)
{
    CfreeMemoryAbsoluteAddress pool(1024);
    std::vector<uint32_t> left;   // the model: room of each block, in chain order
    uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return seed >> 8;
    };
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 3000; ++i) {
            const uint32_t r = next() % 100;
            const uint32_t n = r < 80 ? 1 + next() % 40 : r < 97 ? 40 + next() % 300 : 900 + next() % 600;
            ASSERT_NE(pool.create(n), nullptr);
            size_t k = 0;
            while (k < left.size() && left[k] < n) ++k;
            if (k < left.size())
                left[k] -= n;
            else
                left.push_back((n > 1024 ? n : 1024) - n);
            std::vector<uint32_t> chain;
            for (_freeMemoryLinkHead* b = pool.head; b != nullptr; b = b->next) chain.push_back(b->lftSiz);
            ASSERT_EQ(chain, left) << "request " << i << " of " << n << " bytes, round " << round;
        }
        pool.clear();
        left.assign(1, 1024);
    }
}

TEST_F(ProbeTest, PoolStoresStringsBackToBack)
{
    CfreeMemoryAbsoluteAddress pool(1024);
    char* s1 = pool.appStr("NOTEPAD.EXE");
    char* s2 = pool.appStr(nullptr);
    char* s3 = pool.appStr("");
    char* s4 = pool.appStr("x");
    EXPECT_STREQ(s1, "NOTEPAD.EXE");
    EXPECT_EQ(s2, s1 + 12);
    EXPECT_STREQ(s2, "");
    EXPECT_EQ(s3, s2 + 2);   // a null string consumes two bytes
    EXPECT_EQ(s4, s3 + 1);   // an empty one only its terminator
    EXPECT_STREQ(s4, "x");
    EXPECT_EQ(pool.head->lftSiz, 1024u - 12 - 2 - 1 - 2);
}

TEST_F(ProbeTest, PoolClearKeepsOnlyTheFirstBlockEmptied)
{
    CfreeMemoryAbsoluteAddress pool(1024);
    pool.create(1000);
    pool.create(1000);
    pool.create(3000);
    _freeMemoryLinkHead* first = pool.head;
    ASSERT_EQ(AllocProbe::sizes.size(), 3u);
    pool.clear();
    EXPECT_EQ(AllocProbe::frees, 2);
    EXPECT_EQ(pool.head, first);
    EXPECT_EQ(pool.head->next, nullptr);
    EXPECT_EQ(pool.head->lftSiz, 1024u);
    EXPECT_EQ(static_cast<char*>(pool.create(1024)), firstData(first));
    EXPECT_EQ(AllocProbe::sizes.size(), 3u);
}

TEST_F(ProbeTest, PoolDestructionFreesTheWholeChain)
{
    {
        CfreeMemoryAbsoluteAddress pool(64);
        pool.create(60);
        pool.create(60);
        pool.create(200);
        pool.clear();
        pool.create(60);
        pool.create(60);
    }
    EXPECT_EQ(AllocProbe::frees, static_cast<int>(AllocProbe::sizes.size()));
}

TEST_F(ProbeTest, PoolFailedFirstBlock)
{
    CfreeMemoryAbsoluteAddress pool(1024);
    AllocProbe::failing = true;
    EXPECT_EQ(pool.create(10), nullptr);
    EXPECT_STREQ(lastStopKeyText(), "memory over CfreeMemoryLink::");
    EXPECT_EQ(pool.head, nullptr);
    resetStopKeyText();
    EXPECT_EQ(pool.appStr("abc"), nullptr);
    EXPECT_STREQ(lastStopKeyText(), "memory over CfreeMemoryLink::");
    AllocProbe::failing = false;
    EXPECT_STREQ(pool.appStr("abc"), "abc");
}

TEST_F(ProbeTest, PoolFailedLaterBlockLeavesChainUnchanged)
{
    CfreeMemoryAbsoluteAddress pool(1024);
    char* a = pool.appStr("keep");
    AllocProbe::failing = true;
    EXPECT_EQ(pool.create(2000), nullptr);
    EXPECT_STREQ(lastStopKeyText(), "memory over CfreeMemoryLink::");
    EXPECT_EQ(pool.head->next, nullptr);
    EXPECT_EQ(pool.head->lftSiz, 1019u);
    EXPECT_STREQ(a, "keep");
    // what still fits is served without a new block
    EXPECT_EQ(static_cast<char*>(pool.create(10)), a + 5);
}

TEST_F(ProbeTest, PoolBlocksStayWithinTheLargestBlock)
{
    CfreeMemoryAbsoluteAddress pool(1024);
    ASSERT_NE(pool.create(1), nullptr);
    const size_t requests = AllocProbe::sizes.size();
    EXPECT_EQ(pool.create(LL_MAX_BLOCK - kHead + 1), nullptr);
    EXPECT_STREQ(lastStopKeyText(), "memory over CfreeMemoryLink::");
    EXPECT_EQ(pool.create(0xFFFFFFFFu), nullptr);   // n + header must not wrap to a small block
    EXPECT_EQ(AllocProbe::sizes.size(), requests);
    EXPECT_EQ(pool.head->next, nullptr);

    ASSERT_NE(pool.create(70000), nullptr);   // larger than a segment: a block of its own
    EXPECT_EQ(pool.head->next->siz, 70000u + kHead);

    CfreeMemoryAbsoluteAddress tooBig(LL_MAX_BLOCK);   // its standard block exceeds the largest
    EXPECT_EQ(tooBig.create(1), nullptr);
    EXPECT_EQ(tooBig.head, nullptr);
}

TEST(PoolDeath, ZeroBlockSizeEndsTheProgram)
{
    CfreeMemoryAbsoluteAddress pool(16);
    pool.blockSiz = 0;
    EXPECT_EXIT(pool.create(1), ::testing::ExitedWithCode(1), "");
}

}  // namespace
