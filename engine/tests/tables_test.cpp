// Conversion tables: the no-conversion record, rule addresses after the rule
// array moves, the directory handed to the host, and the code pool's memory.
#include "loader_fixture.h"

namespace {

using engtest::engineDesktop;
using engtest::sjis;

class tables : public engineDesktop {};

TEST_F(tables, clearLeavesOnlyTheNoConversionRecord)
{
    writeDef("C:\\SWIVEL\\A.DEF", "[start]\nprogram: A.EXE\nlist:\nA --> B\n");
    loadList({"C:\\SWIVEL\\A.DEF"});
    setDefineFile();
    ASSERT_EQ(dirCnt(), 2u);
    dir(0)->status = 1;

    clearCnvKeyTbl();
    EXPECT_EQ(dirCnt(), 1u);
    EXPECT_EQ(convertKeyTableArea->recCnt, 0u);
    EXPECT_EQ(cnvKeyElCnt, 0);
    _convertKeyTableDirectry* r = dir(0);
    EXPECT_STREQ(r->filNam, "");
    EXPECT_EQ(std::string(r->exeNam), sjis("未変換"));
    // One pool copy for the three names.
    EXPECT_EQ(r->proNam, r->exeNam);
    EXPECT_EQ(r->keysetNam, r->exeNam);
    EXPECT_NE(r->filNam, r->exeNam);
    EXPECT_EQ(r->elNo, -1);
    EXPECT_EQ(r->elPtr, nullptr);
    EXPECT_EQ(r->elCnt, 0);
    EXPECT_EQ(r->status, 0);
}

TEST_F(tables, rulePointersFollowTheRuleArrayWhenItMoves)
{
    // Record 0 keeps no rule; key sets point at their first rule.
    _convertKeyTableDirectry* a = cnvKeyTblDirArea->app();
    a->elNo = 0;
    a->elCnt = 1;
    _convertKeyTableDirectry* b = cnvKeyTblDirArea->app();
    b->elNo = 2;
    b->elCnt = 1;
    for (int i = 0; i < 3; ++i)
        convertKeyTableArea->app()->srcCnt = static_cast<int16_t>(10 + i);
    setAdrOnCnvKeyTblDirArea();
    EXPECT_EQ(dir(0)->elPtr, nullptr);
    EXPECT_EQ(dir(1)->elPtr, convertKeyTableArea->getAdr(0));
    EXPECT_EQ(dir(2)->elPtr->srcCnt, 12);

    // Growing past its first area moves every rule.
    void* before = convertKeyTableArea->area;
    for (int i = 0; i < 300; ++i)
        ASSERT_NE(convertKeyTableArea->app(), nullptr);
    ASSERT_NE(convertKeyTableArea->area, before);
    setAdrOnCnvKeyTblDirArea();
    EXPECT_EQ(dir(2)->elPtr, convertKeyTableArea->getAdr(2));
    EXPECT_EQ(dir(2)->elPtr->srcCnt, 12);
}

TEST_F(tables, getCnvKeyTblInfHandsOutRecordZeroAndTheCount)
{
    writeDef("C:\\SWIVEL\\A.DEF",
             "[start]\nname: a\nprogram: A.EXE\nlist:\nA --> B\n"
             "[start]\nname: b\nprogram: B.EXE\nlist:\n");
    loadList({"C:\\SWIVEL\\A.DEF"});
    setDefineFile();

    _convertKeyTableDirectry* first = nullptr;
    uint16_t n = 0;
    EXPECT_EQ(getCnvKeyTblInf(&first, &n), 3);
    EXPECT_EQ(n, 3);
    ASSERT_EQ(first, dir(0));
    // The host walks the records by address and writes only the flags.
    EXPECT_STREQ(first[2].keysetNam, "b");
    first[1].status = 1;
    EXPECT_EQ(dir(1)->status, 1);
}

TEST_F(tables, codePoolIsShareableGlobalMemory)
{
    ASSERT_NE(cnvKeyElArea, nullptr);
    EXPECT_EQ(GlobalHandle(cnvKeyElArea), cnvKeyElHdl);
    EXPECT_EQ(GlobalSize(cnvKeyElHdl), 1000u * 2 + 8);

    const int blocks = emu::kernel::globalBlockCount();
    ASSERT_EQ(extendCnvKeyElArea(), 0);
    EXPECT_EQ(cnvKeyElMax, 2000);
    EXPECT_EQ(GlobalSize(cnvKeyElHdl), 2000u * 2 + 8);
    EXPECT_EQ(emu::kernel::globalBlockCount(), blocks);   // the old pool is gone

    freeCnvKeyElArea();
    EXPECT_EQ(cnvKeyElArea, nullptr);
    EXPECT_EQ(cnvKeyElHdl, 0);
    EXPECT_EQ(emu::kernel::globalBlockCount(), blocks - 1);
}

struct growCase {
    uint16_t max;
    bool inject;     // the allocation itself fails
    int16_t result;
    uint16_t maxAfter;
};

TEST_F(tables, growthThatCannotBeHeldChangesNothing)
{
    const growCase cases[] = {
        {16000, false, 0, 32000},
        {32000, false, 0, 64000},       // 128008 bytes: past a segment, still one block
        {40000, false, -1, 40000},      // 80000 codes do not fit the 16-bit count
        {64000, false, -1, 64000},
        {1000, true, -1, 1000},
    };
    for (const growCase& c : cases) {
        cnvKeyElMax = c.max;
        ASSERT_EQ(allocCnvKeyElArea(), 0) << c.max;
        const keyCd* pool = cnvKeyElArea;
        const HGLOBAL hdl = cnvKeyElHdl;
        if (c.inject)
            emu::failGlobalAlloc(1);
        EXPECT_EQ(extendCnvKeyElArea(), c.result) << c.max;
        EXPECT_EQ(cnvKeyElMax, c.maxAfter) << c.max;
        if (c.result != 0) {
            EXPECT_EQ(cnvKeyElArea, pool) << c.max;
            EXPECT_EQ(cnvKeyElHdl, hdl) << c.max;
        } else {
            EXPECT_EQ(GlobalSize(cnvKeyElHdl), uint32_t{c.maxAfter} * 2 + 8);
        }
    }
    emu::failGlobalAlloc(0);
}

TEST_F(tables, noStoresBeforeStartAnswersNothing)
{
    cnvKeyTblDirAreaRandomAccess* keep = cnvKeyTblDirArea;
    cnvKeyTblDirArea = nullptr;
    auto* first = reinterpret_cast<_convertKeyTableDirectry*>(1);
    uint16_t n = 7;
    EXPECT_EQ(getCnvKeyTblInf(&first, &n), 0);
    EXPECT_EQ(first, nullptr);
    EXPECT_EQ(n, 0);
    setAdrOnCnvKeyTblDirArea();
    clearCnvKeyTbl();
    cnvKeyTblDirArea = keep;
}

}  // namespace
