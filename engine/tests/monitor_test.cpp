// The monitor channel as the host window receives it, and the engine's
// message box as the desktop records it.
#include <string>

#include "loader_fixture.h"
#include "locallib/kanji.h"

namespace {

using engtest::engineDesktop;
using engtest::hostPieces;
using engtest::monitorPiece;
using engtest::sjis;

class monitor : public engineDesktop {
protected:
    void SetUp() override
    {
        engineDesktop::SetUp();
        setMoniterFlg(1);
    }

    static std::string joined()
    {
        std::string s;
        for (const monitorPiece& p : hostPieces())
            s += p.text;
        return s;
    }

    // Every piece fits the buffer with its terminator, only the last ends
    // the line, and no piece ends inside a double-byte character.
    static void checkPieces()
    {
        const auto& pieces = hostPieces();
        ASSERT_FALSE(pieces.empty());
        for (size_t i = 0; i < pieces.size(); ++i) {
            const std::string& t = pieces[i].text;
            EXPECT_LT(t.size(), size_t{MONITERBUF_SIZ}) << i;
            EXPECT_EQ(pieces[i].endFlg, i + 1 == pieces.size() ? 1 : 0) << i;
            size_t j = 0;
            while (j < t.size())
                j += isKanjiSJis(static_cast<unsigned char>(t[j])) ? 2 : 1;
            EXPECT_EQ(j, t.size()) << "piece " << i << " splits a character";
        }
    }
};

TEST_F(monitor, setMoniterFlgAnswersTheFlag)
{
    EXPECT_EQ(setMoniterFlg(5), 5);
    EXPECT_EQ(moniterFlg, 5);
    EXPECT_EQ(setMoniterFlg(0), 0);
    EXPECT_EQ(moniterFlg, 0);
}

TEST_F(monitor, emptyLineOnEmptyBufferSendsAnEmptyEnd)
{
    moniterLine("");
    ASSERT_EQ(hostPieces().size(), 1u);
    EXPECT_EQ(hostPieces()[0].endFlg, 1);
    EXPECT_EQ(hostPieces()[0].text, "");
}

TEST_F(monitor, piecesOfALineAreCollectedUntilItEnds)
{
    moniterStr(sjis("元ｷｰ=").c_str());
    moniterStr("Ctrl+J ");
    EXPECT_TRUE(hostPieces().empty());
    moniterStr(" --> ");
    moniterLine(" ");
    ASSERT_EQ(hostPieces().size(), 1u);
    EXPECT_EQ(hostPieces()[0].endFlg, 1);
    EXPECT_EQ(hostPieces()[0].text, sjis("元ｷｰ=") + "Ctrl+J  -->  ");
    EXPECT_STREQ(moniterBuf, "");
}

TEST_F(monitor, lineOverTheBufferArrivesInPieces)
{
    // Key names as the hook sends them, 25 bytes each: 400 bytes in all.
    std::string line;
    for (int i = 0; i < 16; ++i) {
        moniterStr("Ctrl+Shift+Alt+PageDown ");
        line += "Ctrl+Shift+Alt+PageDown ";
    }
    moniterLine(" ");
    line += " ";
    checkPieces();
    EXPECT_GE(hostPieces().size(), 2u);
    EXPECT_EQ(joined(), line);
}

struct longCase {
    const char* what;
    std::string text;
};

TEST_F(monitor, singleTextLongerThanTheBufferIsSentWhole)
{
    std::string kanji;
    for (int i = 0; i < 400; ++i)
        kanji += sjis("漢");
    const longCase cases[] = {
        {"ascii", std::string(1000, 'x')},
        {"double-byte", kanji},
        {"odd start", "a" + kanji},
        {"just fits", std::string(290, 'y')},
        {"one over", std::string(291, 'z')},
    };
    for (const longCase& c : cases) {
        hostPieces().clear();
        moniterStr("pre ");
        moniterLine(c.text.c_str());
        SCOPED_TRACE(c.what);
        checkPieces();
        EXPECT_EQ(joined(), "pre " + c.text);
        EXPECT_STREQ(moniterBuf, "");
    }
}

TEST_F(monitor, nothingIsSentWhileMonitoringIsOff)
{
    setMoniterFlg(0);
    moniterStr("abc");
    moniterLine(std::string(1000, 'x').c_str());
    moniterLine("");
    EXPECT_TRUE(hostPieces().empty());
    EXPECT_STREQ(moniterBuf, "");
}

TEST_F(monitor, aHostThatIsGoneIsIgnored)
{
    moniterWnd = 0x7FF0;   // no such window
    moniterStr(std::string(500, 'q').c_str());
    moniterLine("end");
    EXPECT_TRUE(hostPieces().empty());
    EXPECT_STREQ(moniterBuf, "");
}

TEST_F(monitor, errMsgBoxIsAStopBoxOwnedByTheHost)
{
    errMsgBox(sjis("ｷｰ定義 Ctrl+ はおかしいです").c_str());
    const auto boxes = newBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].owner, hostWnd);
    EXPECT_EQ(boxes[0].caption, sjis("スウィヴェル"));
    EXPECT_EQ(boxes[0].text, sjis("ｷｰ定義 Ctrl+ はおかしいです"));
    EXPECT_EQ(boxes[0].style, UINT{0x10});
    EXPECT_EQ(boxes[0].answer, IDOK);
}

}  // namespace
