// Window-to-key-set resolution: the hash table of windows, its probing, the
// CBT hook that forgets destroyed windows, the word processor's types.
#include "engine_fixture.h"

namespace engfix {
namespace {

using winTableTest = engineDesk;

int homeOf(HWND h) { return ((h >> 8) + (h & 0xFF)) & 0x1FF; }

int entriesFor(HWND h)
{
    int n = 0;
    for (const _winHashEntry& e : winHashTable)
        if (e.hWnd == h && e.dirNo >= 0)
            ++n;
    return n;
}

int usedEntries()
{
    int n = 0;
    for (const _winHashEntry& e : winHashTable)
        if (e.dirNo >= 0)
            ++n;
    return n;
}

_convertKeyTableDirectry* dirAt(int i) { return cnvKeyTblDirArea->getAdr(i); }

TEST_F(winTableTest, windowResolvesToTheActiveKeySetOfItsProgram)
{
    writeDef("C:\\SWIVEL\\SWIVEL.DEF",
             keySet("Other", "OTHER.EXE", {"a\t-->\tb"}) + keySet("Memo", "MEMO.EXE", {"a\t-->\tb"}) +
                 keySet("Memo2", "MEMO.EXE", {"a\t-->\tc"}));
    startHost();
    target& t = startTarget();
    _convertKeyTableDirectry* found = nullptr;
    inTask([&] { found = schCnvKeyTbl(t.main); });
    EXPECT_EQ(found, dirAt(0));   // nothing active yet: no conversion

    // Still the stored answer until the table is emptied.
    inTask([&] {
        dirAt(2)->status = 1;
        dirAt(3)->status = 1;
        found = schCnvKeyTbl(t.main);
    });
    EXPECT_EQ(found, dirAt(0));
    inTask([&] {
        initWinHashTable();
        found = schCnvKeyTbl(t.main);
    });
    EXPECT_EQ(found, dirAt(2));   // the first of two active sets, in load order
    EXPECT_EQ(entriesFor(t.main), 1);
}

TEST_F(winTableTest, programNameMatchesWithoutRegardToCase)
{
    targetSpec spec;
    spec.module = "C:\\APPS\\MeMo.ExE";
    target& t = startWithRules({"a\t-->\tb"}, spec);
    ASSERT_STREQ(dirAt(1)->exeNam, "MEMO.EXE");
    tap('A');
    EXPECT_EQ(t.keys(), "-A +B -B -B");
}

TEST_F(winTableTest, swappedByteHandlesShareAHomeSlot)
{
    target& t = startWithRules({"a\t-->\tb"});
    const HWND h = t.main;
    const HWND swapped = static_cast<HWND>((h >> 8) | (h << 8));
    ASSERT_NE(h, swapped) << "a handle whose two bytes are equal";
    ASSERT_EQ(homeOf(h), homeOf(swapped));
    const int home = homeOf(h);
    const int next = home < 511 ? home + 1 : 0;

    inTask([&] {
        initWinHashTable();
        winHashTable[home] = {swapped, 0, 0};   // stored first, in the home slot
        schCnvKeyTbl(h);
    });
    EXPECT_EQ(winHashTable[next].hWnd, h);
    EXPECT_EQ(entriesFor(h), 1);

    _convertKeyTableDirectry* forSwapped = nullptr;
    _convertKeyTableDirectry* forH = nullptr;
    inTask([&] {
        forSwapped = schCnvKeyTbl(swapped);
        forH = schCnvKeyTbl(h);
    });
    EXPECT_EQ(forSwapped, dirAt(0));
    EXPECT_EQ(forH, dirAt(1));
    EXPECT_EQ(entriesFor(h), 1);
    EXPECT_EQ(entriesFor(swapped), 1);

    // The first of the chain goes: the lookup passes over its deleted entry.
    delCnvKeyTbl(swapped);
    EXPECT_EQ(winHashTable[home].dirNo, WINHASH_DELETED);
    inTask([&] { forH = schCnvKeyTbl(h); });
    EXPECT_EQ(forH, dirAt(1));
    EXPECT_EQ(winHashTable[home].dirNo, WINHASH_DELETED);   // not stored again
    EXPECT_EQ(entriesFor(h), 1);
    tap('A');
    EXPECT_EQ(t.keys(), "-A +B -B -B");
}

TEST_F(winTableTest, windowBeyondAFullTableEmptiesIt)
{
    target& t = startWithRules({"a\t-->\tb"});
    inTask([&] {
        for (int i = 0; i < WINHASH_SIZ; ++i)
            winHashTable[i] = {static_cast<HWND>(0xF000 + i), 0, 0};
    });
    ASSERT_EQ(usedEntries(), 512);
    tap('A');   // the 513th window
    EXPECT_EQ(usedEntries(), 1);
    EXPECT_EQ(entriesFor(t.main), 1);
    EXPECT_EQ(t.keys(), "-A +B -B -B");
}

TEST_F(winTableTest, destroyedWindowAndItsChildrenAreForgotten)
{
    targetSpec spec;
    spec.childClasses = {"Edit1", "Edit2"};
    target& t = startWithRules({"a\t-->\tb"}, spec);
    ASSERT_EQ(t.children.size(), 2u);
    for (HWND c : t.children) {
        inTask([&] { SetFocus(c); });
        tap('Q');
    }
    inTask([&] { SetFocus(t.main); });
    tap('Q');
    for (HWND w : {t.main, t.children[0], t.children[1]})
        EXPECT_EQ(entriesFor(w), 1) << w;

    inTask([&] { DestroyWindow(t.main); });
    for (HWND w : {t.main, t.children[0], t.children[1]})
        EXPECT_EQ(entriesFor(w), 0) << w;
}

TEST_F(winTableTest, withoutChildEnumerationOnlyTheDestroyedWindowIsForgotten)
{
    emu::failProcInstance(1);   // the instance of ENUMCHILDPROC
    targetSpec spec;
    spec.childClasses = {"Edit1"};
    target& t = startWithRules({"a\t-->\tb"}, spec);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, swivellb_txt::TXT_ENUMCHILD_ERROR);
    EXPECT_EQ(boxes()[0].caption, swivellb_txt::TXT_CAPTION);
    EXPECT_EQ(boxes()[0].style & 0xF0, MB_ICONHAND);
    EXPECT_EQ(boxes()[0].owner, hostWnd);
    EXPECT_EQ(enumChildProcInstance, nullptr);

    inTask([&] { SetFocus(t.children[0]); });
    tap('Q');
    inTask([&] { SetFocus(t.main); });
    tap('Q');
    inTask([&] { DestroyWindow(t.main); });
    EXPECT_EQ(entriesFor(t.main), 0);
    EXPECT_EQ(entriesFor(t.children[0]), 1);
}

struct wordCase {
    const char* module;
    const char* topClass;
    std::vector<std::string> children;
    uint16_t type;
    const char* heldKey;   // what a swallowed key-down becomes
};
void PrintTo(const wordCase& c, std::ostream* os) { *os << label(std::string(c.module) + " " + c.topClass); }

class wordTypeTest : public engineDesk, public ::testing::WithParamInterface<wordCase> {};

TEST_P(wordTypeTest, wordProcessorWindowsGetTheirType)
{
    const wordCase& c = GetParam();
    targetSpec spec;
    spec.module = c.module;
    spec.className = c.topClass;
    spec.childClasses = c.children;
    target& t = startWithRules({"a b\t-->\tx"}, spec);
    const HWND focus = t.children.empty() ? t.main : t.children[0];
    inTask([&] { SetFocus(focus); });
    down('A');
    EXPECT_EQ(getWinWordType(focus), c.type);
    const auto g = t.taken();
    ASSERT_FALSE(g.empty());
    EXPECT_EQ(t.keys(), c.heldKey);
    if (c.type == 7) {
        // Only the key goes; the message keeps its kind and its lParam.
        EXPECT_EQ(g.back().message, WM_KEYDOWN);
        EXPECT_EQ(g.back().lParam >> 16 & 0xFF, scanOf('A'));
    }
    up('A');
}

INSTANTIATE_TEST_SUITE_P(
    programs, wordTypeTest,
    ::testing::Values(wordCase{"C:\\APPS\\WINWORD.EXE", "OpusApp", {}, 7, "+0"},
                      wordCase{"C:\\APPS\\WinWord.exe", "OpusApp", {"Doc", "Word 5 Ruler"}, 5, "-0"},
                      wordCase{"C:\\APPS\\WINWORD.EXE", "Word 5 Main", {}, 5, "-0"},
                      wordCase{"C:\\APPS\\MEMO.EXE", "Word 5 Main", {}, 0, "-0"}));

}  // namespace
}  // namespace engfix
