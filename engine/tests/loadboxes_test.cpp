// A load that meets thousands of errors shows ten boxes and then one that
// says how many more there were; the monitor still gets every one.
#include <string>

#include "engine_fixture.h"

namespace engfix {
namespace {

using loadBoxesTest = engineDesk;

const std::string MORE_PREFIX = toSjis("ほかに ");

std::string moreBox(unsigned long n) { return toSjis("ほかに " + std::to_string(n) + " 件のｴﾗｰがあります"); }

std::vector<std::string> boxTexts(const std::vector<emu::MessageBoxRecord>& all, size_t from)
{
    std::vector<std::string> texts;
    for (size_t i = from; i < all.size(); ++i)
        texts.push_back(all[i].text);
    return texts;
}

std::string badRules(int n)
{
    std::string s = "[start]\nname: Many\nprogram: MEMO.EXE    Memo\nlist:\n";
    for (int i = 0; i < n; ++i)
        s += "Ctrl+Foo" + std::to_string(i) + "\t-->\tx\n";
    return s + "F2\t-->\ty\n";
}

TEST_F(loadBoxesTest, thousandsOfBadLinesGiveElevenBoxesALoad)
{
    writeDef("C:\\SWIVEL\\SWIVEL.DEF", badRules(5000));
    startHost();
    auto texts = boxTexts(boxes(), 0);
    ASSERT_EQ(texts.size(), 11u);
    EXPECT_EQ(texts[0], toSjis("ｷｰ定義 Ctrl+Foo0 はおかしいです"));
    EXPECT_EQ(texts[9], toSjis("ｷｰ定義 Ctrl+Foo9 はおかしいです"));
    EXPECT_EQ(texts[10], moreBox(4990));
    // The rules after the bad lines were read all the same.
    ASSERT_GE(cnvKeyTblDirArea->recCnt, 2);
    EXPECT_EQ(cnvKeyTblDirArea->getAdr(1)->elCnt, 1);

    // A reload is a load of its own; with the monitor on it lists all 5,000.
    const size_t before = boxes().size();
    inTask([] {
        setMoniterFlg(1);
        setDefineFile();
        setMoniterFlg(0);
    });
    texts = boxTexts(boxes(), before);
    ASSERT_EQ(texts.size(), 11u);
    EXPECT_EQ(texts[10], moreBox(4990));
    int listed = 0;
    for (const std::string& l : moniterLines())
        listed += l.find(toSjis("はおかしいです")) != std::string::npos;
    EXPECT_EQ(listed, 5000);
}

TEST_F(loadBoxesTest, thousandsOfMissingFilesGiveElevenBoxesAStart)
{
    std::string ini = "[SWIVEL]\n";
    for (int i = 0; i < 3000; ++i)
        ini += "LoadDefineFile" + std::to_string(i) + "=C:\\GONE\\F" + std::to_string(i) + ".DEF\n";
    writeDef("C:\\WINDOWS\\SWIVEL.INI", ini);
    startHost();
    const auto texts = boxTexts(boxes(), 0);
    ASSERT_EQ(texts.size(), 11u);
    EXPECT_EQ(texts[0], toSjis("C:\\GONE\\F0.DEF ﾌｧｲﾙが開けません"));
    EXPECT_EQ(texts[10], moreBox(2990));
    stopHost();
    // The next start counts afresh.
    const size_t before = boxes().size();
    startHost();
    EXPECT_EQ(boxes().size() - before, 11u);
}

// Up to ten errors a load: each its own box, and no box of counting.
TEST_F(loadBoxesTest, tenErrorsAreTenBoxes)
{
    writeDef("C:\\SWIVEL\\SWIVEL.DEF", badRules(10));
    startHost();
    const auto texts = boxTexts(boxes(), 0);
    ASSERT_EQ(texts.size(), 10u);
    for (const std::string& t : texts)
        EXPECT_NE(t.rfind(MORE_PREFIX, 0), 0u) << t;
    // A file added alone is a load too.
    writeDef("C:\\DEFS\\MORE.DEF", badRules(12));
    const size_t before = boxes().size();
    inTask([] { appLdDefLsAndOpen("C:\\DEFS\\MORE.DEF"); });
    const auto added = boxTexts(boxes(), before);
    ASSERT_EQ(added.size(), 11u);
    EXPECT_EQ(added[10], moreBox(2));
}

}  // namespace
}  // namespace engfix
