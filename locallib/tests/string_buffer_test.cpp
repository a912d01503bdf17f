// String buffers (CsmallMemory256) and the string table (CstringTable).
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "alloc_probe.h"
#include "locallib/freemem.h"

namespace {

// ----------------------------------------------------------- string buffer

struct PlaceCase {
    int len;
    bool onHeap;
};

void PrintTo(const PlaceCase& c, std::ostream* os) { *os << "length " << c.len; }

class BufferPlace : public ProbeTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(BufferPlace, ShortTextsStayInTheBuiltInArea)
{
    const PlaceCase c = GetParam();
    const std::string text(static_cast<size_t>(c.len), 'p');
    CsmallMemory256 b;
    char* r = b.strCp(text.c_str());
    EXPECT_EQ(r, b.strPtr);
    EXPECT_EQ(b.strSiz, c.len);
    EXPECT_EQ(std::string(b.strPtr), text);
    if (c.onHeap) {
        ASSERT_NE(b.allocPtr, nullptr);
        EXPECT_EQ(b.strPtr, b.allocPtr);
        ASSERT_EQ(AllocProbe::sizes.size(), 1u);
        EXPECT_EQ(AllocProbe::lastSize(), static_cast<size_t>(c.len) + 2);
        EXPECT_EQ(b.bufSiz, c.len);
    } else {
        EXPECT_EQ(b.allocPtr, nullptr);
        EXPECT_EQ(b.strPtr, b.fixArea);
        EXPECT_TRUE(AllocProbe::sizes.empty());
        EXPECT_EQ(b.bufSiz, 256);
    }
}

INSTANTIATE_TEST_SUITE_P(Lengths, BufferPlace, ::testing::Values(
    PlaceCase{0, false}, PlaceCase{1, false}, PlaceCase{253, false}, PlaceCase{254, false},
    PlaceCase{255, true},   // a block of 257 bytes
    PlaceCase{256, true}, PlaceCase{300, true}, PlaceCase{4000, true}));

TEST_F(ProbeTest, NewBufferHoldsEmptyTextInItsOwnArea)
{
    CsmallMemory256 b;
    EXPECT_EQ(b.strPtr, b.fixArea);
    EXPECT_EQ(b.fixPtr, b.fixArea);
    EXPECT_EQ(b.allocPtr, nullptr);
    EXPECT_EQ(b.fixSiz, 256);
    EXPECT_EQ(b.bufSiz, 256);
    EXPECT_EQ(b.strSiz, 0);
    EXPECT_STREQ(b.strPtr, "");
}

TEST_F(ProbeTest, HeapBlockIsKeptForShorterTextsUntilClear)
{
    CsmallMemory256 b;
    b.strCp(std::string(300, 'L').c_str());
    char* block = b.allocPtr;
    ASSERT_NE(block, nullptr);
    b.strCp("short");
    EXPECT_EQ(b.allocPtr, block);
    EXPECT_EQ(b.strPtr, block);
    EXPECT_STREQ(b.strPtr, "short");
    EXPECT_EQ(b.strSiz, 5);
    EXPECT_EQ(AllocProbe::sizes.size(), 1u);

    b.clear();
    EXPECT_EQ(AllocProbe::frees, 1);
    EXPECT_EQ(b.allocPtr, nullptr);
    EXPECT_EQ(b.strPtr, b.fixArea);
    EXPECT_EQ(b.bufSiz, 256);
    EXPECT_EQ(b.strSiz, 0);
    EXPECT_STREQ(b.strPtr, "");
}

TEST_F(ProbeTest, HeapTextGetsNewBlockFromOneShortOfItsLength)
{
    struct Step { int len; bool newBlock; };
    const std::vector<Step> steps = {
        {300, true}, {298, false}, {299, true}, {297, false}, {298, true}, {10, false}};
    CsmallMemory256 b;
    size_t blocks = 0;
    for (const Step& s : steps) {
        char* before = b.allocPtr;
        const std::string text(static_cast<size_t>(s.len), 'q');
        b.strCp(text.c_str());
        if (s.newBlock) {
            ++blocks;
            EXPECT_NE(b.allocPtr, before) << s.len;
            EXPECT_EQ(AllocProbe::lastSize(), static_cast<size_t>(s.len) + 2);
        } else {
            EXPECT_EQ(b.allocPtr, before) << s.len;
        }
        EXPECT_EQ(AllocProbe::sizes.size(), blocks) << s.len;
        EXPECT_EQ(std::string(b.strPtr), text);
    }
    EXPECT_EQ(AllocProbe::frees, static_cast<int>(blocks) - 1);
}

TEST_F(ProbeTest, NullOrZeroCountGivesEmptyTextWithoutAllocating)
{
    CsmallMemory256 b;
    b.strCp("previous");
    EXPECT_STREQ(b.strCp(nullptr), "");
    EXPECT_EQ(b.strSiz, 0);
    b.strCp("previous");
    EXPECT_STREQ(b.strCp("abc", 0), "");
    EXPECT_EQ(b.strSiz, 0);
    b.strCp("previous");
    EXPECT_STREQ(b.strCp(nullptr, 5), "");
    EXPECT_STREQ(b.strCp(""), "");
    EXPECT_TRUE(AllocProbe::sizes.empty());
}

TEST_F(ProbeTest, CountedCopyTakesOnlyTheCountAndTerminates)
{
    CsmallMemory256 b;
    b.strCp("XXXXXXXXXX");
    EXPECT_STREQ(b.strCp("C:\\DIR\\FILE", 6), "C:\\DIR");
    EXPECT_EQ(b.strSiz, 6);
}

TEST_F(ProbeTest, SourceInsideOwnText)
{
    CsmallMemory256 b;
    b.strCp("abcdef");
    EXPECT_STREQ(b.strCp(b.strPtr + 2), "cdef");

    // Needs a new block: the old one is read before it is freed.
    std::string longText(300, 'm');
    longText[1] = 'S';
    b.strCp(longText.c_str());
    EXPECT_EQ(std::string(b.strCp(b.strPtr + 1)), longText.substr(1));
    EXPECT_EQ(b.strSiz, 299);
}

TEST_F(ProbeTest, MemMoveWritesNoTerminator)
{
    CsmallMemory256 b;
    b.strCp("zzzzzz");
    b.memMove("ab", 2);
    EXPECT_EQ(b.strSiz, 2);
    EXPECT_EQ(std::string(b.strPtr, 6), "abzzzz");
}

TEST_F(ProbeTest, BufferWithoutHeapBlockHoldsEmptyText)
{
    CsmallMemory256 b;
    b.strCp("old");
    AllocProbe::failing = true;
    char* r = b.strCp(std::string(300, 'f').c_str());
    EXPECT_EQ(r, b.fixArea);
    EXPECT_EQ(b.strSiz, 0);
    EXPECT_STREQ(b.strPtr, "");
    EXPECT_EQ(b.allocPtr, nullptr);
    AllocProbe::failing = false;
    EXPECT_STREQ(b.strCp("fine"), "fine");
}

TEST_F(ProbeTest, BufferFreesItsBlockOnDestruction)
{
    {
        CsmallMemory256 b;
        b.strCp(std::string(1000, 'd').c_str());
    }
    EXPECT_EQ(AllocProbe::sizes.size(), 1u);
    EXPECT_EQ(AllocProbe::frees, 1);
}

// ------------------------------------------------------------ string table

TEST_F(ProbeTest, NewTableHasBothAreasAllocatedAndEmpty)
{
    CstringTable t;
    ASSERT_EQ(AllocProbe::sizes.size(), 2u);
    EXPECT_EQ(AllocProbe::sizes[0], 1024u);
    EXPECT_EQ(AllocProbe::sizes[1], 20 * sizeof(_stringTableEntry));
    EXPECT_EQ(t.cnt, 0);
    EXPECT_EQ(t.datSiz, 1024);
    EXPECT_EQ(t.lftSiz, 1024);
    EXPECT_EQ(t.datPtr, t.dat);
    EXPECT_EQ(t.tblSiz, 20);
    EXPECT_EQ(t.getStr(0), nullptr);
}

TEST_F(ProbeTest, EntryTableGrowsByTenAtTheTwentyFirstString)
{
    CstringTable t;
    for (int i = 0; i < 20; ++i)
        t.app(("C:\\DEF\\FILE" + std::to_string(i) + ".DEF").c_str());
    EXPECT_EQ(t.tblSiz, 20);
    EXPECT_EQ(AllocProbe::sizes.size(), 2u);
    t.app("C:\\DEF\\LAST.DEF");
    EXPECT_EQ(t.tblSiz, 30);
    EXPECT_EQ(AllocProbe::lastSize(), 30 * sizeof(_stringTableEntry));
    ASSERT_EQ(t.cnt, 21);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(std::string(t.getStr(static_cast<int16_t>(i))),
                  "C:\\DEF\\FILE" + std::to_string(i) + ".DEF");
    EXPECT_STREQ(t.getStr(20), "C:\\DEF\\LAST.DEF");
    for (int i = 21; i < 30; ++i)
        EXPECT_EQ(t.tbl[i].str, nullptr);   // the new entries are zero-filled
}

TEST_F(ProbeTest, SlotsAreMultiplesOfFourPackedBackToBack)
{
    const std::vector<std::pair<std::string, uint32_t>> cases = {
        {"", 4}, {"a", 4}, {"abc", 4}, {"abcd", 8}, {"abcdefg", 8}, {"abcdefgh", 12}};
    CstringTable t;
    char* expect = t.dat;
    int32_t left = t.lftSiz;
    for (size_t i = 0; i < cases.size(); ++i) {
        t.app(cases[i].first.c_str());
        EXPECT_EQ(t.tbl[i].slotSiz, cases[i].second) << '"' << cases[i].first << '"';
        EXPECT_EQ(t.tbl[i].str, expect);
        EXPECT_EQ(std::string(t.getStr(static_cast<int16_t>(i))), cases[i].first);
        expect += cases[i].second;
        left -= static_cast<int32_t>(cases[i].second);
        EXPECT_EQ(t.datPtr, expect);
        EXPECT_EQ(t.lftSiz, left);
    }
}

// Fill a new table so that exactly 40 bytes of its area stay free.
void leaveFortyBytes(CstringTable& t)
{
    t.app(std::string(255, 'A').c_str());   // slot 256
    t.app(std::string(255, 'B').c_str());
    t.app(std::string(255, 'C').c_str());
    t.app(std::string(212, 'D').c_str());   // slot 216: 248 < 256 still fits
    ASSERT_EQ(t.lftSiz, 40);
    ASSERT_EQ(t.datSiz, 1024);
}

struct RoomCase {
    int len;
    bool grows;
};

void PrintTo(const RoomCase& c, std::ostream* os) { *os << "length " << c.len; }

class TableRoom : public ProbeTest, public ::testing::WithParamInterface<RoomCase> {};

TEST_P(TableRoom, AreaGrowsWhenSlotPlus32ReachesTheSpaceLeft)
{
    const RoomCase c = GetParam();
    CstringTable t;
    leaveFortyBytes(t);
    char* oldDat = t.dat;
    const std::string s(static_cast<size_t>(c.len), 'z');
    const int32_t slot = (c.len + 4) / 4 * 4;
    t.app(s.c_str());
    ASSERT_EQ(t.cnt, 5);
    EXPECT_EQ(std::string(t.getStr(4)), s);
    if (c.grows) {
        EXPECT_EQ(t.datSiz, 1024 + 256);
        EXPECT_EQ(t.lftSiz, 40 + 256 - slot);
        EXPECT_NE(t.dat, oldDat);
        EXPECT_EQ(AllocProbe::lastSize(), 1280u);
    } else {
        EXPECT_EQ(t.datSiz, 1024);
        EXPECT_EQ(t.lftSiz, 40 - slot);
        EXPECT_EQ(t.dat, oldDat);
    }
    EXPECT_GT(t.lftSiz, 32);
    // the strings stay packed from the area's start, in order
    EXPECT_EQ(t.getStr(0), t.dat);
    EXPECT_EQ(t.getStr(4), t.dat + 984);
    EXPECT_EQ(std::string(t.getStr(0)), std::string(255, 'A'));
    EXPECT_EQ(std::string(t.getStr(3)), std::string(212, 'D'));
}

INSTANTIATE_TEST_SUITE_P(FortyLeft, TableRoom, ::testing::Values(
    RoomCase{3, false},   // slot 4: 36 < 40
    RoomCase{4, true},    // slot 8: 40 >= 40
    RoomCase{8, true}));  // slot 12: 44 >= 40

TEST_F(ProbeTest, ExtendStepsHaveMinimums)
{
    struct Case { int32_t n, datStep, tblStep; };
    const std::vector<Case> cases = {
        {1, 256, 10}, {10, 256, 10}, {11, 256, 11}, {256, 256, 256}, {257, 257, 257}, {1000, 1000, 1000}};
    for (const Case& c : cases) {
        CstringTable t;
        t.app("first");
        t.app("second");
        t.extendDatSiz(c.n);
        EXPECT_EQ(t.datSiz, 1024 + c.datStep) << c.n;
        EXPECT_EQ(t.lftSiz, 1024 + c.datStep - 8 - 8) << c.n;
        EXPECT_EQ(t.datPtr, t.dat + 16) << c.n;
        t.extendTblSiz(c.n);
        EXPECT_EQ(t.tblSiz, 20 + c.tblStep) << c.n;
        EXPECT_STREQ(t.getStr(0), "first");
        EXPECT_STREQ(t.getStr(1), "second");
        EXPECT_EQ(t.getStr(1), t.dat + 8);
    }
}

TEST_F(ProbeTest, GetStrBoundsAndClear)
{
    CstringTable t;
    t.app("one");
    t.app("two");
    EXPECT_EQ(t.getStr(-1), nullptr);
    EXPECT_EQ(t.getStr(2), nullptr);
    EXPECT_STREQ(t.getStr(1), "two");
    const size_t requests = AllocProbe::sizes.size();
    t.clear();
    EXPECT_EQ(t.cnt, 0);
    EXPECT_EQ(t.getStr(0), nullptr);
    EXPECT_EQ(t.lftSiz, t.datSiz);
    EXPECT_EQ(t.tbl[0].str, nullptr);
    EXPECT_EQ(t.tbl[1].slotSiz, 0u);
    t.app("three");
    EXPECT_EQ(t.getStr(0), t.dat);
    EXPECT_STREQ(t.getStr(0), "three");
    EXPECT_EQ(AllocProbe::sizes.size(), requests);
    EXPECT_EQ(AllocProbe::frees, 0);
}

TEST_F(ProbeTest, TableThatCannotGrowDropsTheString)
{
    CstringTable t;
    for (int i = 0; i < 20; ++i)
        t.app("kept");
    AllocProbe::failing = true;
    t.app("dropped");   // needs a larger entry table
    EXPECT_STREQ(lastStopKeyText(), "memory over CfreeMemoryLink::");
    EXPECT_EQ(t.cnt, 20);
    EXPECT_EQ(t.tblSiz, 20);
    EXPECT_STREQ(t.getStr(19), "kept");

    CstringTable u;   // the probe refuses: built without areas
    AllocProbe::failing = false;
    EXPECT_EQ(u.datSiz, 0);
    EXPECT_EQ(u.tblSiz, 0);
    u.app("later");   // the first append grows both from nothing
    EXPECT_EQ(u.cnt, 1);
    EXPECT_STREQ(u.getStr(0), "later");
    EXPECT_EQ(u.tblSiz, 10);
    EXPECT_EQ(u.datSiz, 256);
}

TEST_F(ProbeTest, AreaThatCannotGrowDropsTheString)
{
    CstringTable t;
    leaveFortyBytes(t);
    char* dat = t.dat;
    resetStopKeyText();
    AllocProbe::failing = true;
    t.app("12345678");
    EXPECT_STREQ(lastStopKeyText(), "memory over CfreeMemoryLink::");
    EXPECT_EQ(t.cnt, 4);
    EXPECT_EQ(t.dat, dat);
    EXPECT_EQ(t.datSiz, 1024);
    EXPECT_EQ(t.lftSiz, 40);
    EXPECT_EQ(t.datPtr, dat + 984);
    EXPECT_EQ(std::string(t.getStr(3)), std::string(212, 'D'));
    EXPECT_EQ(t.getStr(4), nullptr);
}

TEST_F(ProbeTest, TableAreaStaysWithinTheLargestBlock)
{
    CstringTable t;
    t.app("x");
    const size_t requests = AllocProbe::sizes.size();
    t.extendDatSiz(static_cast<int32_t>(LL_MAX_BLOCK) - 1024 + 1);
    EXPECT_STREQ(lastStopKeyText(), "memory over CfreeMemoryLink::");
    EXPECT_EQ(t.datSiz, 1024);
    EXPECT_EQ(AllocProbe::sizes.size(), requests);

    resetStopKeyText();
    t.app(std::string(70000, 'w').c_str());   // past a segment: the area grows to hold it
    EXPECT_STREQ(lastStopKeyText(), "");
    EXPECT_EQ(t.cnt, 2);
    EXPECT_EQ(std::string(t.getStr(1)), std::string(70000, 'w'));
    EXPECT_STREQ(t.getStr(0), "x");
}

TEST_F(ProbeTest, TableFreesBothAreas)
{
    {
        CstringTable t;
        for (int i = 0; i < 50; ++i)
            t.app(std::string(40, 'r').c_str());
    }
    EXPECT_EQ(AllocProbe::frees, static_cast<int>(AllocProbe::sizes.size()));
}

}  // namespace
