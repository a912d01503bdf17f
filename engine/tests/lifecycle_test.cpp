// The engine's start and end, its load list and its keys in SWIVEL.INI, its
// failures at start, and what it leaves behind.
#include <cstring>

#include "engine_fixture.h"

namespace engfix {
namespace {

std::string loadKey(int i) { return "LoadDefineFile" + std::to_string(i); }

class lifecycleTest : public engineDesk {
protected:
    // The host started with ONE.DEF (one rule) loaded and BIG.DEF, whose
    // 1800 codes do not fit the first code pool, beside it but not loaded.
    void startWithOneAndBigBeside()
    {
        writeDef("C:\\DEFS\\ONE.DEF", keySet("One", "MEMO.EXE", {"a\t-->\tb"}));
        std::vector<std::string> rules;
        for (int i = 0; i < 300; ++i)
            rules.push_back("a b c\t-->\td e f");   // 1800 codes
        writeDef("C:\\DEFS\\BIG.DEF", keySet("Big", "MEMO.EXE", rules));
        writeIni(loadKey(0), "C:\\DEFS\\ONE.DEF");
        startHost();
    }
};

std::vector<std::string> loadList()
{
    std::vector<std::string> out;
    char buf[LDDEFLS_BUFSIZ];
    getLdDefLsStr(buf);
    for (const char* p = buf; *p != '\0'; p += std::strlen(p) + 1)
        out.emplace_back(p);
    return out;
}

std::vector<std::string> keysetNames()
{
    std::vector<std::string> out;
    _convertKeyTableDirectry* dir = nullptr;
    uint16_t cnt = 0;
    getCnvKeyTblInf(&dir, &cnt);
    for (uint16_t i = 1; i < cnt; ++i)
        out.emplace_back(dir[i].keysetNam);
    return out;
}

TEST_F(lifecycleTest, emptySettingsLoadTheDefaultFileAndTheEndWritesIt)
{
    writeDef("C:\\SWIVEL\\SWIVEL.DEF", keySet("Memo", "MEMO.EXE", {"a\t-->\tb"}));
    startHost();
    EXPECT_EQ(hookStartFlg, 1);
    EXPECT_STREQ(hostDir, "C:\\SWIVEL");
    EXPECT_EQ(loadList(), std::vector<std::string>{"C:\\SWIVEL\\SWIVEL.DEF"});
    EXPECT_EQ(keysetNames(), std::vector<std::string>{"Memo"});
    startTarget();
    tap('A');   // learns A's scan code
    stopHost();
    EXPECT_EQ(hookStartFlg, 0);
    EXPECT_EQ(readIni(loadKey(0)), "C:\\SWIVEL\\SWIVEL.DEF");
    EXPECT_FALSE(iniHas(loadKey(1)));
    for (int n = 0; n < 256; ++n)
        EXPECT_TRUE(iniHas("VkToOem" + std::to_string(n))) << n;
    EXPECT_EQ(readIni("VkToOem65"), std::to_string(scanOf('A')));
    EXPECT_EQ(readIni("VkToOem66"), "0");
}

TEST_F(lifecycleTest, learnedScanCodesComeBackAtTheNextStart)
{
    target& t = startWithRules({"b\t-->\ta"});
    tap('A');
    stopHost();
    std::memset(VkToOem, 0, sizeof VkToOem);
    startHost();
    activate("Memo");
    EXPECT_EQ(VkToOem['A'], scanOf('A'));
    t.got.clear();
    inTask([&] { SetFocus(t.main); });
    tap('B');
    // The posted press of A carries the scan code learned before the stop.
    const auto g = t.taken();
    ASSERT_GE(g.size(), 2u);
    EXPECT_EQ(g[1].wParam, 'A');
    EXPECT_EQ(g[1].lParam >> 16 & 0xFF, scanOf('A'));
}

TEST_F(lifecycleTest, shortenedLoadListLeavesNoStaleKeys)
{
    for (int i = 0; i < 5; ++i) {
        const std::string path = "C:\\DEFS\\F" + std::to_string(i) + ".DEF";
        writeDef(path, keySet("Set" + std::to_string(i), "MEMO.EXE", {"a\t-->\tb"}));
        writeIni(loadKey(i), path);
    }
    startHost();
    EXPECT_EQ(loadList().size(), 5u);
    EXPECT_EQ(keysetNames(), (std::vector<std::string>{"Set0", "Set1", "Set2", "Set3", "Set4"}));
    inTask([] {
        clearAppLdDefLs();
        appLdDefLsAndOpen("C:\\DEFS\\F4.DEF");
        appLdDefLsAndOpen("C:\\DEFS\\F0.DEF");
        appLdDefLsAndOpen("C:\\DEFS\\F2.DEF");
    });
    stopHost();
    EXPECT_EQ(readIni(loadKey(0)), "C:\\DEFS\\F4.DEF");
    EXPECT_EQ(readIni(loadKey(1)), "C:\\DEFS\\F0.DEF");
    EXPECT_EQ(readIni(loadKey(2)), "C:\\DEFS\\F2.DEF");
    EXPECT_FALSE(iniHas(loadKey(3)));
    EXPECT_FALSE(iniHas(loadKey(4)));

    startHost();
    EXPECT_EQ(loadList(),
              (std::vector<std::string>{"C:\\DEFS\\F4.DEF", "C:\\DEFS\\F0.DEF", "C:\\DEFS\\F2.DEF"}));
    EXPECT_EQ(keysetNames(), (std::vector<std::string>{"Set4", "Set0", "Set2"}));
}

// A list with a gap is read past it, and nothing of it is erased at the
// end: the entries come back closed up, in the order of their numbers.
TEST_F(lifecycleTest, loadListWithAGapIsKeptWhole)
{
    for (int i : {0, 5, 7}) {
        const std::string path = "C:\\DEFS\\G" + std::to_string(i) + ".DEF";
        writeDef(path, keySet("Gap" + std::to_string(i), "MEMO.EXE", {"a\t-->\tb"}));
        writeIni(loadKey(i), path);
    }
    writeIni(loadKey(200), "C:\\DEFS\\G200.DEF");   // far beyond the list's length
    startHost();
    const std::vector<std::string> want{"C:\\DEFS\\G0.DEF", "C:\\DEFS\\G5.DEF", "C:\\DEFS\\G7.DEF",
                                        "C:\\DEFS\\G200.DEF"};
    EXPECT_EQ(loadList(), want);
    EXPECT_EQ(keysetNames(), (std::vector<std::string>{"Gap0", "Gap5", "Gap7"}));
    stopHost();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(readIni(loadKey(i)), want[static_cast<size_t>(i)]);
    EXPECT_FALSE(iniHas(loadKey(5)));
    EXPECT_FALSE(iniHas(loadKey(200)));
    startHost();
    EXPECT_EQ(loadList(), want);
}

// A file listed twice, in any letter case, is loaded once, at its first place.
TEST_F(lifecycleTest, fileListedTwiceIsLoadedOnce)
{
    writeDef("C:\\DEFS\\A.DEF", keySet("SetA", "MEMO.EXE", {"a\t-->\tb"}));
    writeDef("C:\\DEFS\\B.DEF", keySet("SetB", "MEMO.EXE", {"a\t-->\tb"}));
    writeIni(loadKey(0), "C:\\DEFS\\A.DEF");
    writeIni(loadKey(1), "C:\\DEFS\\B.DEF");
    writeIni(loadKey(2), "c:\\defs\\a.def");
    writeIni(loadKey(3), "C:\\DEFS\\B.DEF");
    startHost();
    EXPECT_EQ(loadList(), (std::vector<std::string>{"C:\\DEFS\\A.DEF", "C:\\DEFS\\B.DEF"}));
    EXPECT_EQ(keysetNames(), (std::vector<std::string>{"SetA", "SetB"}));
    stopHost();
    EXPECT_FALSE(iniHas(loadKey(2)));
    EXPECT_FALSE(iniHas(loadKey(3)));
}

TEST_F(lifecycleTest, pathAlreadyListedInOtherCaseReloadsEverything)
{
    writeDef("C:\\DEFS\\ONE.DEF", keySet("One", "MEMO.EXE", {"a\t-->\tb"}));
    writeDef("C:\\DEFS\\TWO.DEF", keySet("Two", "MEMO.EXE", {"a\t-->\tc"}));
    writeIni(loadKey(0), "C:\\DEFS\\ONE.DEF");
    startHost();
    activate("One");

    // A new file is appended to the tables as they are: flags stay.
    inTask([] { appLdDefLsAndOpen("C:\\DEFS\\TWO.DEF"); });
    EXPECT_EQ(keysetNames(), (std::vector<std::string>{"One", "Two"}));
    EXPECT_NE(cnvKeyTblDirArea->getAdr(1)->status, 0);

    inTask([] { appLdDefLsAndOpen("c:\\defs\\one.def"); });
    EXPECT_EQ(loadList(), (std::vector<std::string>{"C:\\DEFS\\ONE.DEF", "C:\\DEFS\\TWO.DEF"}));
    EXPECT_EQ(keysetNames(), (std::vector<std::string>{"One", "Two"}));
    EXPECT_EQ(cnvKeyTblDirArea->getAdr(1)->status, 0);   // reloaded
}

TEST_F(lifecycleTest, addedFileThatFillsTheCodePoolReloadsAllOnce)
{
    startWithOneAndBigBeside();
    inTask([] { appLdDefLsAndOpen("C:\\DEFS\\BIG.DEF"); });
    EXPECT_EQ(keysetNames(), (std::vector<std::string>{"One", "Big"}));
    EXPECT_EQ(cnvKeyTblDirArea->getAdr(2)->elCnt, 300);
    EXPECT_GE(cnvKeyElMax, 2000);
}

TEST_F(lifecycleTest, addedFileWhosePoolCannotGrowIsReportedOnceAndKeepsTheRest)
{
    startWithOneAndBigBeside();
    const size_t before = boxes().size();
    inTask([] {
        emu::failGlobalAlloc(1);   // the doubled pool
        appLdDefLsAndOpen("C:\\DEFS\\BIG.DEF");
    });
    ASSERT_EQ(boxes().size(), before + 1);
    EXPECT_EQ(boxes().back().text, std::string(swivellb_txt::TXT_NO_MEMORY_EL));
    EXPECT_EQ(cnvKeyElMax, 1000);
    EXPECT_EQ(keysetNames(), std::vector<std::string>{"One"});
    // The key set loaded before still points at its rule.
    const _convertKeyTableDirectry* one = cnvKeyTblDirArea->getAdr(1);
    ASSERT_EQ(one->elCnt, 1);
    EXPECT_EQ(one->elPtr, convertKeyTableArea->getAdr(one->elNo));
    EXPECT_EQ(one->elPtr->srcCnt, 1);
}

TEST_F(lifecycleTest, loadListTextOfAnEmptyListIsOneZeroByte)
{
    startHost();
    char buf[16];
    std::memset(buf, 0x7F, sizeof buf);
    inTask([&] {
        clearAppLdDefLs();
        getLdDefLsStr(buf);
    });
    EXPECT_EQ(buf[0], '\0');
    EXPECT_EQ(buf[1], 0x7F);
}

// The editor's buffer holds LDDEFLS_BUFSIZ bytes and the export is given no
// size: only paths that fit whole, with the final zero, are written.
TEST_F(lifecycleTest, loadListTextStaysWithinTheHostsBuffer)
{
    startHost();
    std::vector<std::string> paths;
    for (int i = 0; i < 30; ++i)
        paths.push_back("C:\\DEFS\\" + std::string(180, static_cast<char>('A' + i % 26)) + std::to_string(i) +
                        ".DEF");
    std::vector<char> buf(LDDEFLS_BUFSIZ + 512, 0x7F);
    inTask([&] {
        clearAppLdDefLs();
        for (const std::string& p : paths)
            ldDefLs->app(p.c_str());
        getLdDefLsStr(buf.data());
    });
    size_t pos = 0;
    size_t n = 0;
    while (buf[pos] != '\0') {
        ASSERT_LT(n, paths.size());
        EXPECT_EQ(std::string(&buf[pos]), paths[n]);
        pos += paths[n].size() + 1;
        ++n;
    }
    EXPECT_LT(pos, static_cast<size_t>(LDDEFLS_BUFSIZ));
    EXPECT_GT(n, 0u);
    EXPECT_LT(n, paths.size());
    // The next path would not have fitted whole.
    EXPECT_GT(pos + paths[n].size() + 2, static_cast<size_t>(LDDEFLS_BUFSIZ));
    for (size_t i = LDDEFLS_BUFSIZ; i < buf.size(); ++i)
        ASSERT_EQ(buf[i], 0x7F) << i;
}

TEST_F(lifecycleTest, secondStartAndSecondEndDoNothing)
{
    target& t = startWithRules({"a\t-->\tb"});
    const HHOOK keyHook = hookKeyHdl;
    inTask([] { startSwivelKeyHook(0x7777, 0x1234); });
    EXPECT_EQ(moniterWnd, hostWnd);
    EXPECT_EQ(hookKeyHdl, keyHook);
    EXPECT_STREQ(hostDir, "C:\\SWIVEL");
    tap('A');
    EXPECT_EQ(t.keys(), "-A +B -B -B");   // one hook, one conversion

    stopHost();
    writeIni(loadKey(0), "C:\\ELSE.DEF");
    inTask([] { endSwivelKeyHook(); });
    EXPECT_EQ(readIni(loadKey(0)), "C:\\ELSE.DEF");
}

TEST_F(lifecycleTest, endFreesWhatTheStartTook)
{
    const int blocks = emu::kernel::globalBlockCount();
    const int instances = emu::kernel::procInstanceCount();
    target& t = startWithRules({"a\t-->\tb 日本 <sleep1> c"});
    // The foundation library's blocks are the engine's shareable global
    // memory, not the heap of whichever program runs the engine.
    EXPECT_NE(GlobalHandle(cnvKeyTblDirArea->area), 0);
    EXPECT_NE(GlobalHandle(convertKeyTableArea->area), 0);
    EXPECT_NE(GlobalHandle(ldDefLs->dat), 0);
    EXPECT_GT(emu::kernel::globalBlockCount(), blocks + 4);
    tap('A');
    emu::advanceClock(1000);
    // A's release came during the pause: it reached the program neutralised
    // and follows the output.
    EXPECT_EQ(t.keys(), "-A +B -B ime(" + toSjis("日本") + ") -0 +C -C -C");
    stopHost();
    EXPECT_EQ(emu::kernel::globalBlockCount(), blocks);
    EXPECT_EQ(emu::kernel::procInstanceCount(), instances);
    EXPECT_EQ(imeHdl, 0);
    EXPECT_EQ(imeStrHdl, 0);
    EXPECT_EQ(hookKeyHdl, 0u);
}

TEST_F(lifecycleTest, pausePendingAtTheEndIsStopped)
{
    target& t = startWithRules({"a\t-->\tb <sleep10> c"});
    tap('A');
    ASSERT_NE(globalTimerId, 0);
    EXPECT_EQ(t.keys(), "-A +B -B -0");
    stopHost();
    EXPECT_EQ(globalTimerId, 0);
    uint32_t due = 0;
    EXPECT_FALSE(emu::nextTimer(&due));
    emu::advanceClock(15000);
    EXPECT_EQ(t.keys(), "-A +B -B -0");
    EXPECT_EQ(postMsgBufCnt, 0);
}

TEST_F(lifecycleTest, sharedBlocksMissingSkipTheInputMethod)
{
    emu::failGlobalAlloc(2);
    target& t = startWithRules({"a\t-->\t日本 b", "c d\t-->\tx"});
    ASSERT_EQ(boxes().size(), 2u);
    for (const auto& b : boxes()) {
        EXPECT_EQ(b.text, swivellb_txt::TXT_GLOBALALLOC_ERROR);
        EXPECT_EQ(b.caption, swivellb_txt::TXT_CAPTION);
        EXPECT_EQ(b.owner, hostWnd);
    }
    EXPECT_EQ(imeHdl, 0);
    EXPECT_EQ(imePtr, nullptr);
    EXPECT_EQ(imeStrHdl, 0);
    EXPECT_EQ(imeStrPtr, nullptr);

    tap('A');
    EXPECT_EQ(t.keys(), "-A +B -B -B");   // the string is left out, the keys arrive

    inTask([&] {
        HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, sizeof(IMESTRUCT));
        auto* p = static_cast<IMESTRUCT*>(GlobalLock(h));
        p->fnc = IME_SETOPEN;
        p->wParam = 1;
        SendIMEMessageEx(t.main, static_cast<LPARAM>(h));
        GlobalUnlock(h);
        GlobalFree(h);
    });
    tap('C');
    EXPECT_TRUE(emu::imeOpen());   // never closed
    tap('D');
    EXPECT_TRUE(emu::imeOpen());
}

TEST_F(lifecycleTest, onlyTheRequestBlockMissingStillDeliversStrings)
{
    emu::failGlobalAlloc(1);
    target& t = startWithRules({"a\t-->\t日本"});
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(imeHdl, 0);
    EXPECT_NE(imeStrHdl, 0);
    tap('A');
    EXPECT_EQ(t.keys(), "-A ime(" + toSjis("日本") + ") -0");
}

TEST_F(lifecycleTest, withoutTimerInstancePausesDoNotWait)
{
    emu::failProcInstance(2);
    target& t = startWithRules({"a\t-->\tb <sleep10> c"});
    EXPECT_EQ(timerProcInstance, nullptr);
    tap('A');
    EXPECT_EQ(globalTimerId, 0);
    EXPECT_EQ(t.keys(), "-A +B -B +C -C -C");
}

}  // namespace
}  // namespace engfix
