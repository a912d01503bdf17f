// Definition files: the format as the editor writes it and as users write it
// by hand, the loader's messages, and the code pool's growth and reload.
#include <string>
#include <vector>

#include "loader_fixture.h"

namespace {

using engtest::engineDesktop;
using engtest::failingAlloc;
using engtest::sjis;
using keyCds = std::vector<keyCd>;

class loader : public engineDesktop {
protected:
    std::vector<std::string> boxTexts() const
    {
        std::vector<std::string> t;
        for (const auto& b : newBoxes())
            t.push_back(b.text);
        return t;
    }

    _convertKeyTableElement* rule(long i) const { return convertKeyTableArea->getAdr(i); }
    keyCds src(const _convertKeyTableElement* r) const { return keyCds(r->src, r->src + r->srcCnt); }
    keyCds dst(const _convertKeyTableElement* r) const { return keyCds(r->dst, r->dst + r->dstCnt); }

    // n rules of the form "A B --> C": three codes each.
    static std::string manyRules(const char* exe, int n)
    {
        std::string s = std::string("[start]\nname: many\nprogram: ") + exe + "    many\nlist: \n";
        for (int i = 0; i < n; ++i)
            s += "A B\t-->\tC\t// \n";
        return s + "\n\n";
    }

    void loadOne(const char* path, const std::string& utf8)
    {
        writeDef(path, utf8);
        loadList({path});
        setDefineFile();
    }
};

TEST_F(loader, editorFormLoadsEveryField)
{
    writeDef("C:\\SWIVEL\\EDIT.DEF",
             "[start]\n"
             "name: 編集キー\n"
             "program: memo.exe    メモ帳  \n"
             "comment: 試し\n"
             "list: \n"
             "Ctrl+J\t-->\tCtrl+A\t// 行頭\n"
             "A B\t-->\tあい <sleep1.5> Enter\t// \n"
             "\n\n");
    loadList({"c:\\swivel\\Edit.def"});   // kept exactly as written in the list
    setDefineFile();

    ASSERT_EQ(dirCnt(), 2u);
    _convertKeyTableDirectry* k = dir(1);
    EXPECT_STREQ(k->filNam, "c:\\swivel\\Edit.def");
    EXPECT_STREQ(k->exeNam, "MEMO.EXE");
    EXPECT_EQ(std::string(k->proNam), sjis("メモ帳  "));   // trailing blanks stay
    EXPECT_EQ(std::string(k->keysetNam), sjis("編集キー"));
    EXPECT_EQ(k->elNo, 0);
    EXPECT_EQ(k->elCnt, 2);
    EXPECT_EQ(k->status, 0);
    ASSERT_EQ(k->elPtr, rule(0));
    EXPECT_EQ(src(&k->elPtr[0]), (keyCds{0x044A}));
    EXPECT_EQ(dst(&k->elPtr[0]), (keyCds{0x0441}));
    EXPECT_EQ(src(&k->elPtr[1]), (keyCds{0x0241, 0x0242}));
    EXPECT_EQ(dst(&k->elPtr[1]), (keyCds{0x0882, 0x08A0, 0x0882, 0x08A2, 0x100F, 0x000D}));
    // A rule's codes follow each other in the pool, source then destination.
    EXPECT_EQ(k->elPtr[0].dst, k->elPtr[0].src + 1);
    EXPECT_EQ(k->elPtr[1].src, k->elPtr[0].dst + 1);
    EXPECT_EQ(cnvKeyElCnt, 10);
    EXPECT_TRUE(boxTexts().empty());
}

TEST_F(loader, startLinesAndListKeyword)
{
    loadOne("C:\\SWIVEL\\CASE.DEF",
            "lines before the first block are ignored --> x\n"
            "[START]\n"
            "name: one\n"
            "program: ONE.EXE one\n"
            "list:\n"
            "A --> B\n"
            "[START] --> C\n"
            "C --> D\n"
            "[start]x\n"
            "name: two\n"
            "LIST:   A --> Z\n");

    ASSERT_EQ(dirCnt(), 3u);
    EXPECT_EQ(dir(1)->elCnt, 2);   // A --> B and C --> D; the [START] line is a bad rule
    EXPECT_EQ(src(&dir(1)->elPtr[1]), (keyCds{0x0243}));
    EXPECT_STREQ(dir(2)->keysetNam, "two");
    ASSERT_EQ(dir(2)->elCnt, 1);   // the rule on the "list:" line itself
    EXPECT_EQ(dst(&dir(2)->elPtr[0]), (keyCds{0x025A}));
    EXPECT_EQ(dir(2)->elNo, 2);
    EXPECT_EQ(boxTexts(), std::vector<std::string>{sjis("ｷｰ定義 [START] はおかしいです")});
}

TEST_F(loader, commentsBlankLinesAndSecondArrow)
{
    loadOne("C:\\SWIVEL\\CMT.DEF",
            "[start]\n"
            "program: X.EXE\n"
            "list:\n"
            "// A --> B\n"
            "A\t-->\tB\t// note --> C\n"
            "   \n"
            "\t\n"
            "//comment\n"
            "\n"
            "C --> D //x\n"
            "E --> F --> G\n");

    ASSERT_EQ(dir(1)->elCnt, 3);
    const _convertKeyTableElement* r = dir(1)->elPtr;
    EXPECT_EQ(dst(&r[0]), (keyCds{0x0242}));
    EXPECT_EQ(dst(&r[1]), (keyCds{0x0244}));
    EXPECT_EQ(src(&r[2]), (keyCds{0x0245}));
    EXPECT_EQ(dst(&r[2]), (keyCds{0x0246}));
    EXPECT_TRUE(boxTexts().empty());
}

TEST_F(loader, invalidTokenDropsTheRuleAndIsNamedAsWritten)
{
    loadOne("C:\\SWIVEL\\BAD.DEF",
            "[start]\n"
            "list:\n"
            "A Ctrl+ B --> C\n"
            "A --> Alt+x+y B\n"
            "B --> C\n");

    ASSERT_EQ(dir(1)->elCnt, 1);
    EXPECT_EQ(src(&dir(1)->elPtr[0]), (keyCds{0x0242}));
    EXPECT_EQ(boxTexts(), (std::vector<std::string>{sjis("ｷｰ定義 Ctrl+ はおかしいです"),
                                                    sjis("ｷｰ定義 Alt+x+y はおかしいです")}));
    // The dropped rules' codes stay in the pool and count.
    EXPECT_EQ(dir(1)->elPtr[0].src, cnvKeyElArea + 2);
    EXPECT_EQ(cnvKeyElCnt, 4);
}

// A key the notation reads before it finds another after it: the token is
// invalid as a whole, however a rule line is read.
TEST_F(loader, keyFollowedByMoreIsInvalidAsWritten)
{
    loadOne("C:\\SWIVEL\\MORE.DEF",
            "[start]\n"
            "list:\n"
            "A+B --> C\n"
            "B --> Ctrl+A+B D\n"
            "C --> D\n");

    ASSERT_EQ(dir(1)->elCnt, 1);
    EXPECT_EQ(src(&dir(1)->elPtr[0]), (keyCds{0x0243}));
    EXPECT_EQ(boxTexts(), (std::vector<std::string>{sjis("ｷｰ定義 A+B はおかしいです"),
                                                    sjis("ｷｰ定義 Ctrl+A+B はおかしいです")}));
    EXPECT_EQ(dir(1)->elPtr[0].src, cnvKeyElArea + 1);
}

TEST_F(loader, literalRuns)
{
    loadOne("C:\\SWIVEL\\LIT.DEF",
            "[start]\n"
            "list:\n"
            "X --> あい\n"
            "Y --> あA <sleep3> い\n");

    ASSERT_EQ(dir(1)->elCnt, 2);
    EXPECT_EQ(dst(&dir(1)->elPtr[0]), (keyCds{0x0882, 0x08A0, 0x0882, 0x08A2}));
    EXPECT_EQ(dst(&dir(1)->elPtr[1]), (keyCds{0x0882, 0x08A0, 0x0841, 0x101E, 0x0882, 0x08A2}));
}

TEST_F(loader, blocksInFileOrderAndBlocksWithoutListOrRules)
{
    loadOne("C:\\SWIVEL\\TWO.DEF",
            "[start]\nname: first\nprogram: A.EXE a\nlist:\nA --> B\nB --> C\n"
            "[start]\nname: empty\nprogram: B.EXE b\nlist:\n\n\n"
            "[start]\nname: second\nprogram: A.EXE a\nlist:\nC --> D\n"
            "[start]\nname: unfinished\nprogram: C.EXE c\n");

    ASSERT_EQ(dirCnt(), 4u);   // the block without "list:" is not stored
    const char* names[] = {"first", "empty", "second"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_STREQ(dir(i + 1)->keysetNam, names[i]);
        EXPECT_STREQ(dir(i + 1)->filNam, "C:\\SWIVEL\\TWO.DEF");
    }
    EXPECT_EQ(dir(2)->elCnt, 0);
    EXPECT_EQ(dir(2)->elNo, 2);   // the rule count when its block began
    EXPECT_EQ(dir(3)->elNo, 2);
    EXPECT_EQ(dir(3)->elPtr, rule(2));
    EXPECT_TRUE(boxTexts().empty());
}

TEST_F(loader, fileWithoutStartGivesNothing)
{
    loadOne("C:\\SWIVEL\\NONE.DEF", "name: x\nprogram: X.EXE\nlist:\nA --> B\n");
    EXPECT_EQ(dirCnt(), 1u);
    EXPECT_EQ(convertKeyTableArea->recCnt, 0u);
    EXPECT_TRUE(boxTexts().empty());
}

TEST_F(loader, rulesWithoutArrowSourceOrDestinationAreDroppedSilently)
{
    loadOne("C:\\SWIVEL\\HALF.DEF",
            "[start]\n"
            "list:\n"
            "A B\n"
            "C -->\n"
            "C -->   // nothing\n"
            "--> D\n"
            "E // --> F\n"
            "G --> H\n");

    ASSERT_EQ(dir(1)->elCnt, 1);
    EXPECT_EQ(src(&dir(1)->elPtr[0]), (keyCds{0x0247}));
    EXPECT_EQ(dst(&dir(1)->elPtr[0]), (keyCds{0x0248}));
    EXPECT_TRUE(boxTexts().empty());
}

TEST_F(loader, headerFieldsMissingOrEmptyAreEmptyStrings)
{
    loadOne("C:\\SWIVEL\\HDR.DEF",
            "[start]\nlist:\nA --> B\n"
            "[start]\nprogram:\nname:\nlist:\n"
            "[start]\nprogram: \nlist:\n"
            "[start]\nprogram: a.exe\nname: \t　名前  \nlist:\n"
            "[start]\nprogram: first.exe F\nprogram: second.exe\t S s \nname: n\nlist:\n");

    ASSERT_EQ(dirCnt(), 6u);
    for (long i = 1; i <= 3; ++i) {
        ASSERT_NE(dir(i)->exeNam, nullptr);
        ASSERT_NE(dir(i)->proNam, nullptr);
        ASSERT_NE(dir(i)->keysetNam, nullptr);
        EXPECT_STREQ(dir(i)->exeNam, "") << i;
        EXPECT_STREQ(dir(i)->proNam, "") << i;
        EXPECT_STREQ(dir(i)->keysetNam, "") << i;
    }
    EXPECT_STREQ(dir(4)->exeNam, "A.EXE");
    EXPECT_STREQ(dir(4)->proNam, "");
    EXPECT_EQ(std::string(dir(4)->keysetNam), sjis("名前  "));
    EXPECT_STREQ(dir(5)->exeNam, "SECOND.EXE");   // a later line replaces an earlier one
    EXPECT_STREQ(dir(5)->proNam, "S s ");
}

// A line longer than the buffer is one line: the end of a long comment
// stays comment, and a long rule line, which would load cut, is refused.
TEST_F(loader, lineLongerThanTheBufferIsOneLine)
{
    std::string comment = "//";
    while (comment.size() < 1200)
        comment += " note";
    comment += " X --> Y";
    std::string rule = "A -->";
    for (int i = 0; i < 600; ++i)
        rule += " b";
    loadOne("C:\\SWIVEL\\LONG.DEF", "[start]\nlist:\n" + comment + "\n" + rule + "\nC --> D\n");

    ASSERT_EQ(dir(1)->elCnt, 1);
    EXPECT_EQ(src(&dir(1)->elPtr[0]), (keyCds{0x0243}));
    EXPECT_EQ(boxTexts(), (std::vector<std::string>{sjis("ｷｰ定義の行が長すぎます (A ...)")}));
}

// A zero byte ends a line's text where it stands; the line still ends at its
// own line feed, so the lines after it are read as they are, every one.
TEST_F(loader, zeroByteEndsTheTextButNotTheLine)
{
    const std::string nul(1, '\0');
    struct zeroCase {
        const char* what;
        std::string body;   // under "list:"
        keyCds firsts;      // of each rule kept, the first source code
    } cases[] = {
        {"after a rule", "A --> B" + nul + " B\nC --> D\n", {0x0241, 0x0243}},
        {"starting a line", nul + "A --> B\nC --> D\n", {0x0243}},
        {"on a line of its own", nul + "\nC --> D\nE --> F\n", {0x0243, 0x0245}},
        {"in a comment", "// a" + nul + "b\nC --> D\n", {0x0243}},
        {"past the buffer's length", "// " + std::string(1100, 'x') + nul + "\nC --> D\n", {0x0243}},
        {"with CR LF ends", "A --> B" + nul + "\r\nC --> D\r\n", {0x0241, 0x0243}},
    };
    for (const zeroCase& c : cases) {
        SCOPED_TRACE(c.what);
        clearCnvKeyTbl();
        boxesBefore = emu::messageBoxes().size();
        writeDefBytes("C:\\SWIVEL\\ZERO.DEF", "[start]\nname: z" + nul + "x\nprogram: Z.EXE\nlist:\n" + c.body);
        loadList({"C:\\SWIVEL\\ZERO.DEF"});
        setDefineFile();
        ASSERT_EQ(dirCnt(), 2u);
        EXPECT_STREQ(dir(1)->keysetNam, "z");
        EXPECT_STREQ(dir(1)->exeNam, "Z.EXE");
        keyCds firsts;
        for (int16_t i = 0; i < dir(1)->elCnt; ++i)
            firsts.push_back(dir(1)->elPtr[i].src[0]);
        EXPECT_EQ(firsts, c.firsts);
        EXPECT_EQ(boxTexts(), std::vector<std::string>{});
    }
}

// A file whose lines end in a carriage return alone is one line to the
// loader and holds no key set: a box says why nothing was loaded. Files with
// line feeds read as ever, a stray carriage return in a line included.
TEST_F(loader, carriageReturnOnlyLineEndsAreSaid)
{
    const std::string crBox = "C:\\SWIVEL\\CR.DEF " + sjis("ﾌｧｲﾙの行末が CR だけです (CR LF か LF にしてください)");
    std::string longCr = "[start]\rlist:\r";
    while (longCr.size() < 1500)
        longCr += "A --> B\r";
    struct crCase {
        const char* what;
        std::string bytes;
        uint32_t keySets;
        std::vector<std::string> boxes;
    } cases[] = {
        {"carriage returns alone", "[start]\rname: n\rlist:\rA --> B\r", 0, {crBox}},
        {"longer than a line", longCr, 0, {crBox}},
        {"no line end at all", "[start] list: A --> B", 0, {}},
        {"CR LF", "[start]\r\nlist:\r\nA --> B\r\n", 1, {}},
        {"LF with a stray carriage return", "[start]\nlist:\nA --> B\rC\nC --> D\n", 1,
         {sjis("ｷｰ定義 B\rC はおかしいです")}},
        {"LF without a key set", "notes\r\n", 0, {}},
    };
    for (const crCase& c : cases) {
        SCOPED_TRACE(c.what);
        clearCnvKeyTbl();
        boxesBefore = emu::messageBoxes().size();
        writeDefBytes("C:\\SWIVEL\\CR.DEF", c.bytes);
        loadList({"C:\\SWIVEL\\CR.DEF"});
        setDefineFile();
        EXPECT_EQ(dirCnt() - 1, c.keySets);
        EXPECT_EQ(boxTexts(), c.boxes);
    }
}

// A literal that ends in the first byte of a double-byte character loses
// that byte, with the invalid-token message; the rest of the rule stays.
TEST_F(loader, loneLeadByteAtTheEndOfALiteralIsDropped)
{
    const std::string text = sjis("あい");
    writeDefBytes("C:\\SWIVEL\\LEAD.DEF",
                  "[start]\nlist:\nX --> " + text + "\x82\nY --> " + text + "\n");
    loadList({"C:\\SWIVEL\\LEAD.DEF"});
    setDefineFile();

    ASSERT_EQ(dir(1)->elCnt, 2);
    const keyCds whole{0x0882, 0x08A0, 0x0882, 0x08A2};
    EXPECT_EQ(dst(&dir(1)->elPtr[0]), whole);
    EXPECT_EQ(dst(&dir(1)->elPtr[1]), whole);
    ASSERT_EQ(boxTexts().size(), 1u);
    EXPECT_EQ(boxTexts()[0], sjis("ｷｰ定義 ") + text + "\x82" + sjis(" はおかしいです"));
}

TEST_F(loader, missingFileIsReportedAndLoadingGoesOn)
{
    writeDef("C:\\SWIVEL\\OK.DEF", "[start]\nlist:\nA --> B\n");
    loadList({"C:\\NO\\SUCH.DEF", "C:\\SWIVEL\\OK.DEF"});
    setDefineFile();

    const auto boxes = newBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, sjis("C:\\NO\\SUCH.DEF ﾌｧｲﾙが開けません"));
    EXPECT_EQ(boxes[0].caption, sjis("スウィヴェル"));
    EXPECT_EQ(boxes[0].owner, hostWnd);
    EXPECT_EQ(boxes[0].style, MB_ICONHAND | MB_OK);
    ASSERT_EQ(dirCnt(), 2u);
    EXPECT_STREQ(dir(1)->filNam, "C:\\SWIVEL\\OK.DEF");
}

TEST_F(loader, everyFileLoadEmptiesTheWindowTable)
{
    // Windows are resolved anew after any load, even of a file that is missing.
    winHashTable[7] = {0x0123, 1, 0};
    EXPECT_EQ(setDefineFileSub("C:\\NO\\SUCH.DEF"), 0);
    EXPECT_EQ(winHashTable[7].hWnd, 0);
    EXPECT_EQ(winHashTable[7].dirNo, WINHASH_EMPTY);
}

TEST_F(loader, fullReloadStartsInactiveAndAddingAFileKeepsFlags)
{
    writeDef("C:\\SWIVEL\\ONE.DEF", "[start]\nprogram: ONE.EXE\nlist:\nA --> B\n");
    writeDef("C:\\SWIVEL\\TWO.DEF", "[start]\nprogram: TWO.EXE\nlist:\nB --> C\n");
    loadList({"C:\\SWIVEL\\ONE.DEF"});
    setDefineFile();
    dir(1)->status = 1;
    EXPECT_EQ(setDefineFileSub("C:\\SWIVEL\\TWO.DEF"), 0);
    ASSERT_EQ(dirCnt(), 3u);
    EXPECT_EQ(dir(1)->status, 1);   // an added file leaves the others as they are
    EXPECT_EQ(dir(2)->status, 0);
    EXPECT_EQ(dir(2)->elPtr, rule(1));

    setDefineFile();
    ASSERT_EQ(dirCnt(), 2u);
    EXPECT_EQ(dir(1)->status, 0);
}

TEST_F(loader, poolDoublesSilentlyAndEveryKeySetIsLoadedOnce)
{
    // 400 + 400 rules of three codes: the second file fills the pool.
    writeDef("C:\\SWIVEL\\P1.DEF", manyRules("P1.EXE", 400));
    writeDef("C:\\SWIVEL\\P2.DEF", manyRules("P2.EXE", 400));
    loadList({"C:\\SWIVEL\\P1.DEF", "C:\\SWIVEL\\P2.DEF"});
    setDefineFile();

    EXPECT_TRUE(boxTexts().empty());
    EXPECT_EQ(cnvKeyElMax, 4000);   // 1000 -> 2000 -> 4000 for 2400 codes
    EXPECT_EQ(GlobalSize(cnvKeyElHdl), 4000u * 2 + 8);
    ASSERT_EQ(dirCnt(), 3u);
    EXPECT_STREQ(dir(1)->exeNam, "P1.EXE");
    EXPECT_STREQ(dir(2)->exeNam, "P2.EXE");
    EXPECT_EQ(dir(1)->elCnt, 400);
    EXPECT_EQ(dir(2)->elCnt, 400);
    EXPECT_EQ(cnvKeyElCnt, 2400);
    EXPECT_EQ(dst(&dir(2)->elPtr[399]), (keyCds{0x0243}));

    // The capacity survives a reload; nothing grows again.
    const keyCd* pool = cnvKeyElArea;
    setDefineFile();
    EXPECT_EQ(cnvKeyElMax, 4000);
    EXPECT_EQ(cnvKeyElArea, pool);
    EXPECT_EQ(dirCnt(), 3u);
    EXPECT_EQ(dir(2)->elCnt, 400);
}

TEST_F(loader, failedGrowthIsReportedAndLeavesWhatWasLoadedUsable)
{
    writeDef("C:\\SWIVEL\\S1.DEF", "[start]\nprogram: S1.EXE\nlist:\nA --> B\n");
    writeDef("C:\\SWIVEL\\BIG.DEF", manyRules("BIG.EXE", 400));
    writeDef("C:\\SWIVEL\\S3.DEF", "[start]\nprogram: S3.EXE\nlist:\nC --> D\n");
    loadList({"C:\\SWIVEL\\S1.DEF", "C:\\SWIVEL\\BIG.DEF", "C:\\SWIVEL\\S3.DEF"});
    const keyCd* pool = cnvKeyElArea;
    const int blocks = emu::kernel::globalBlockCount();
    emu::failGlobalAlloc(1);
    setDefineFile();

    EXPECT_EQ(boxTexts(), std::vector<std::string>{sjis("メモリー不足 (cnvKeyElArea)")});
    EXPECT_EQ(cnvKeyElMax, 1000);
    EXPECT_EQ(cnvKeyElArea, pool);   // the pool the loaded rules point into stays
    EXPECT_EQ(emu::kernel::globalBlockCount(), blocks);
    ASSERT_EQ(dirCnt(), 2u);   // loading stopped inside BIG.DEF
    EXPECT_STREQ(dir(1)->exeNam, "S1.EXE");
    ASSERT_EQ(dir(1)->elPtr, rule(0));
    EXPECT_EQ(dst(&dir(1)->elPtr[0]), (keyCds{0x0242}));

    setDefineFile();   // memory is back: everything loads
    EXPECT_EQ(boxTexts().size(), 1u);
    EXPECT_EQ(cnvKeyElMax, 2000);
    ASSERT_EQ(dirCnt(), 4u);
    EXPECT_STREQ(dir(3)->exeNam, "S3.EXE");
}

TEST_F(loader, growthBeyondTheSixteenBitCountFailsWithoutWrapping)
{
    // 700 rules of 101 codes: the pool would have to hold 128000 codes, more
    // than its 16-bit count can say.
    std::string text = "[start]\nprogram: HUGE.EXE\nlist:\n";
    std::string lit;
    for (int i = 0; i < 50; ++i)
        lit += "あ";
    for (int i = 0; i < 700; ++i)
        text += "X --> " + lit + "\n";
    writeDef("C:\\SWIVEL\\S1.DEF", "[start]\nprogram: S1.EXE\nlist:\nA --> B\n");
    writeDef("C:\\SWIVEL\\HUGE.DEF", text);
    loadList({"C:\\SWIVEL\\S1.DEF", "C:\\SWIVEL\\HUGE.DEF"});
    setDefineFile();

    EXPECT_EQ(boxTexts(), std::vector<std::string>{sjis("メモリー不足 (cnvKeyElArea)")});
    EXPECT_EQ(cnvKeyElMax, 64000);
    EXPECT_EQ(GlobalSize(cnvKeyElHdl), 128008u);
    EXPECT_EQ(cnvKeyElCnt, 64000);   // the code that filled it was the last one stored
    ASSERT_EQ(dirCnt(), 2u);
    EXPECT_EQ(dst(&dir(1)->elPtr[0]), (keyCds{0x0242}));

    // Adding a file to the full pool stores nothing past its capacity.
    EXPECT_EQ(setDefineFileSub("C:\\SWIVEL\\S1.DEF"), -2);
    EXPECT_EQ(cnvKeyElCnt, 64000);
    EXPECT_EQ(dirCnt(), 2u);
}

TEST_F(loader, missingPoolStoresNothingUntilItCanBeHad)
{
    writeDef("C:\\SWIVEL\\ONE.DEF", "[start]\nprogram: ONE.EXE\nlist:\nA --> B\n");
    loadList({"C:\\SWIVEL\\ONE.DEF"});
    freeCnvKeyElArea();
    emu::failGlobalAlloc(1);
    setDefineFile();

    EXPECT_EQ(boxTexts(), std::vector<std::string>{sjis("メモリー不足 (cnvKeyElArea)")});
    EXPECT_EQ(cnvKeyElArea, nullptr);
    EXPECT_EQ(dirCnt(), 1u);
    EXPECT_EQ(cnvKeyElCnt, 0);

    setDefineFile();
    ASSERT_NE(cnvKeyElArea, nullptr);
    ASSERT_EQ(dirCnt(), 2u);
    EXPECT_EQ(dir(1)->elCnt, 1);
}

TEST_F(loader, ruleRecordThatCannotBeAppendedIsLostAndLoadingGoesOn)
{
    writeDef("C:\\SWIVEL\\ONE.DEF",
             "[start]\nname: one\nprogram: ONE.EXE\nlist:\nA --> B\nB --> C\n"
             "[start]\nname: two\nprogram: TWO.EXE\nlist:\nC --> D\n");
    loadList({"C:\\SWIVEL\\ONE.DEF"});
    // A rule array that has no area yet and can get none.
    delete convertKeyTableArea;
    convertKeyTableArea = new convertKeyTableAreaRandomAccess;
    resetStopKeyText();
    failingAlloc::failAfter(0);
    setDefineFile();
    llSetAllocator(nullptr, nullptr);

    EXPECT_STREQ(lastStopKeyText(), "memory over in CfreeMemoryRandomAccess");
    EXPECT_EQ(convertKeyTableArea->recCnt, 0u);
    ASSERT_EQ(dirCnt(), 3u);
    EXPECT_STREQ(dir(2)->keysetNam, "two");
    for (long i = 1; i <= 2; ++i) {
        EXPECT_EQ(dir(i)->elCnt, 0);
        EXPECT_EQ(dir(i)->elPtr, nullptr);
    }
}

TEST_F(loader, directoryAndStringsThatCannotBeHadLeaveNoNullName)
{
    writeDef("C:\\SWIVEL\\ONE.DEF", "[start]\nname: one\nprogram: ONE.EXE x\nlist:\nA --> B\n");
    loadList({"C:\\SWIVEL\\ONE.DEF"});
    // Arrays with room but a string pool that can get no block.
    setDefineFile();
    delete cnvKeyStrArea;
    cnvKeyStrArea = new CfreeMemoryAbsoluteAddress(1024);
    failingAlloc::failAfter(0);
    setDefineFile();
    ASSERT_EQ(dirCnt(), 2u);
    for (long i = 0; i < 2; ++i) {
        for (const char* s : {dir(i)->filNam, dir(i)->exeNam, dir(i)->proNam, dir(i)->keysetNam})
            ASSERT_NE(s, nullptr) << i;
    }
    EXPECT_EQ(std::string(dir(0)->exeNam), sjis("未変換"));
    EXPECT_STREQ(dir(1)->exeNam, "");
    EXPECT_EQ(dir(1)->elCnt, 1);   // the rules do not depend on the names

    // A directory that can get no area holds nothing at all.
    delete cnvKeyTblDirArea;
    cnvKeyTblDirArea = new cnvKeyTblDirAreaRandomAccess;
    setDefineFile();
    llSetAllocator(nullptr, nullptr);
    EXPECT_EQ(dirCnt(), 0u);
    _convertKeyTableDirectry* first = reinterpret_cast<_convertKeyTableDirectry*>(1);
    uint16_t n = 99;
    EXPECT_EQ(getCnvKeyTblInf(&first, &n), 0);
    EXPECT_EQ(first, nullptr);
    EXPECT_EQ(n, 0);
}

}  // namespace
