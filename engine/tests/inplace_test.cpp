// Rule lines read in place in the file's read-ahead bytes: the engine's own
// load reads a line there only when the line's own bytes and the codes
// already remembered tell all, and hands every other line back to be read
// as an observed load reads it. Both loads must leave the same tables and
// show the same boxes in the same order.
#include <string>
#include <vector>

#include "loader_fixture.h"
#include "testsupport/loadtables.h"

namespace {

using engtest::engineDesktop;

class inPlace : public engineDesktop {
protected:
    std::string load(loadObserver* o)
    {
        const size_t from = emu::messageBoxes().size();
        loadDefineFiles(o);
        return testsupport::loadTables(from);
    }
};

// Each file reads its tokens once first, so that the lines after them find
// their codes remembered.
TEST_F(inPlace, linesHandedBackLoadAsObserved)
{
    const std::string head = "[start]\r\nname: n\r\nlist:\r\nA --> B \x82\xa0\r\n";
    // Up to just before the read-ahead's end, then a line across it.
    std::string crossing = head;
    int crossingRules = 1;
    for (; crossing.size() < 4080; ++crossingRules)
        crossing += "A --> B\r\n";
    crossing += "A\t-->\tB \x82\xa0 // across\r\nA --> B\r\n";
    std::string longText;   // of 18 bytes, more than are remembered
    for (int i = 0; i < 9; ++i)
        longText += "\x82\xa0";
    struct Case {
        const char* what;
        std::string bytes;
        int rules;   // of the last key set
        int boxes;
    } cases[] = {
        {"remembered", head + "A --> B\r\nA B --> \x82\xa0\r\n\r\n  \r\n// A --> B\r\nA\r\n", 3, 0},
        {"line feeds only", "[start]\nlist:\nA --> B\nA --> B A\n", 2, 0},
        {"not yet remembered", head + "C --> D\r\nC --> D\r\n", 3, 0},
        {"a new block", head + "A --> B\r\n[start]\r\nname: m\r\nlist:\r\nA --> B\r\n", 1, 0},
        {"a bad token", head + "A --> B Ctrl+\r\nA --> B\r\n", 2, 1},
        {"a literal cut", head + "A --> B \x82\r\nA --> B\r\n", 3, 1},
        {"a long token", head + "A --> " + longText + "\r\nA --> " + longText + "\r\n", 3, 0},
        {"a zero byte", head + std::string("A --> B\0 B\r\nA --> B\r\n", 21), 3, 0},
        {"a long line", head + "A --> B" + std::string(60, ' ') + "B\r\nA --> B\r\n", 3, 0},
        {"a lone carriage return", head + "A --> B\rB\r\nA --> B\r\n", 2, 1},
        {"another control byte", head + "A --> B\x01\r\nA --> B\x1d\r\nA --> B\r\n", 2, 2},
        {"a Ctrl-Z", head + "A --> B\r\nA --> B\x1a\r\nA --> B\r\n", 3, 0},
        {"no line feed at the end", head + "A --> B\r\nA --> B", 3, 0},
        {"across the read-ahead", crossing, crossingRules + 2, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        clearCnvKeyTbl();
        writeDefBytes("C:\\SWIVEL\\IN.DEF", c.bytes);
        loadList({"C:\\SWIVEL\\IN.DEF"});
        const size_t boxesFrom = emu::messageBoxes().size();
        const std::string own = load(nullptr);
        EXPECT_EQ(emu::messageBoxes().size() - boxesFrom, static_cast<size_t>(c.boxes));
        ASSERT_GT(dirCnt(), 0u);
        EXPECT_EQ(dir(static_cast<long>(dirCnt() - 1))->elCnt, c.rules);
        testsupport::silentObserver watch;
        EXPECT_EQ(load(&watch), own);
    }
}

}  // namespace
