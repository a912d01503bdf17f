// Definition files read while other programs go on: a message box of the
// loader lets them run, and their hook calls walk the active key sets' rules.
#include <string>
#include <vector>

#include "engine_fixture.h"
#include "loader_fixture.h"

namespace {

using engtest::engineDesktop;
using engtest::sjis;

// n rules "C --> D" for a program nobody runs, then what follows.
std::string manyRulesThen(int n, const std::string& tail)
{
    std::string s = "[start]\nname: other\nprogram: OTHER.EXE    other\nlist: \n";
    for (int i = 0; i < n; ++i)
        s += "C\t-->\tD\t// \n";
    return s + tail + "\n\n";
}

class definitionBoxes : public engineDesktop {
protected:
    // For every box the load opened: whether each stored key set's rule
    // address was then the address of its first rule.
    std::vector<bool> addressesAtBoxes;

    void SetUp() override
    {
        engineDesktop::SetUp();
        emu::onMessageBoxAnswered([this](const emu::MessageBoxRecord&) {
            bool ok = true;
            for (uint32_t i = 1; i < dirCnt(); ++i) {
                if (dir(i)->elPtr != convertKeyTableArea->getAdr(dir(i)->elNo))
                    ok = false;
            }
            addressesAtBoxes.push_back(ok);
        });
    }

    void TearDown() override
    {
        emu::onMessageBoxAnswered(nullptr);
        engineDesktop::TearDown();
    }
};

struct addedFileCase {
    const char* what;
    std::string text;   // the added file, UTF-8
    bool poolCannotGrow;
    const char* box;    // UTF-8
};

TEST_F(definitionBoxes, ruleAddressesAreCurrentWhileAnAddedFilesBoxIsOpen)
{
    // Each added file appends more rules than the rule array has room for,
    // so the array moves before the box opens.
    const addedFileCase cases[] = {
        {"invalid token", manyRulesThen(250, "X\t-->\tCtrl+"), false, "ｷｰ定義 Ctrl+ はおかしいです"},
        {"pool cannot grow", manyRulesThen(600, ""), true, "メモリー不足 (cnvKeyElArea)"},
    };
    for (const addedFileCase& c : cases) {
        SCOPED_TRACE(c.what);
        writeDef("C:\\SWIVEL\\ONE.DEF", "[start]\nprogram: ONE.EXE\nlist:\nA --> B\n");
        writeDef("C:\\SWIVEL\\ADD.DEF", c.text);
        loadList({"C:\\SWIVEL\\ONE.DEF"});
        cnvKeyElMax = 1000;
        ASSERT_EQ(allocCnvKeyElArea(), 0);
        setDefineFile();
        dir(1)->status = 1;   // in use: another program's keys walk its rules
        addressesAtBoxes.clear();
        boxesBefore = emu::messageBoxes().size();

        if (c.poolCannotGrow)
            emu::failGlobalAlloc(1);
        appLdDefLsAndOpen("C:\\SWIVEL\\ADD.DEF");

        ASSERT_EQ(newBoxes().size(), 1u);
        EXPECT_EQ(newBoxes()[0].text, sjis(c.box));
        EXPECT_EQ(addressesAtBoxes, std::vector<bool>{true});
        EXPECT_EQ(dir(1)->elPtr, convertKeyTableArea->getAdr(0));
        EXPECT_EQ(dir(1)->status, 1);
    }
}

class definitionDesk : public engfix::engineDesk {};

TEST_F(definitionDesk, keyTypedWhileTheLoaderShowsABoxUsesTheActiveKeySet)
{
    engfix::target& t = startWithRules({"a\t-->\tb"});
    writeDef("C:\\SWIVEL\\ADD.DEF", manyRulesThen(250, "X\t-->\tCtrl+"));
    tap('B');   // the engine learns B's scan code
    t.got.clear();

    // The key waits until the loader's box lets the target run.
    std::string keysAtBox;
    emu::onMessageBoxAnswered([&](const emu::MessageBoxRecord&) { keysAtBox = t.keys(); });
    inTask([] {
        emu::keyDown('A');
        emu::keyUp('A');
        appLdDefLsAndOpen("C:\\SWIVEL\\ADD.DEF");
    });
    emu::onMessageBoxAnswered(nullptr);

    EXPECT_EQ(keysAtBox, "-A +B -B -B");
    const auto b = boxes();
    ASSERT_FALSE(b.empty());
    EXPECT_EQ(b.back().text, engfix::toSjis("ｷｰ定義 Ctrl+ はおかしいです"));
    EXPECT_EQ(t.keys(), "-A +B -B -B");
}

// Key sets that end up with no rule at all, from the file's text: the
// program's keys pass as typed, the first one too.
struct emptySetCase {
    const char* what;
    std::vector<std::string> rules;   // under "list:", UTF-8
    size_t boxes;
};

std::string overLongRule()
{
    std::string r = "A\t-->";
    while (r.size() < 1200)
        r += " B";
    return r;
}

class emptyKeySet : public engfix::engineDesk, public ::testing::WithParamInterface<emptySetCase> {};

TEST_P(emptyKeySet, keysPassAsTyped)
{
    engfix::target& t = startWithRules(GetParam().rules);
    tap('A');
    tap('B');
    EXPECT_EQ(t.keys(), "+A -A +B -B");
    EXPECT_EQ(boxes().size(), GetParam().boxes);
}

INSTANTIATE_TEST_SUITE_P(
    rules, emptyKeySet,
    ::testing::Values(emptySetCase{"nothing under list", {}, 0},
                      emptySetCase{"comments and blank lines only", {"// A --> B", "", "   "}, 0},
                      emptySetCase{"an over-long rule line", {overLongRule()}, 1},
                      emptySetCase{"a bad token", {"A\t-->\tCtrl+"}, 1},
                      emptySetCase{"no arrow", {"A B"}, 0}),
    [](const ::testing::TestParamInfo<emptySetCase>& i) { return engfix::label(i.param.what); });

}  // namespace
