// Key notation: tokens to key codes on both layouts, codes back to text, the
// bare-key names and the keypad mapping.
#include <string>

#include "loader_fixture.h"

namespace {

using engtest::engineDesktop;
using engtest::engineDesktopUs;
using engtest::sjis;

struct tokenCase {
    const char* token;   // UTF-8
    keyCd jp106;
    keyCd us101;
};

// 0 marks an invalid token.
const tokenCase kTokens[] = {
    // Letters: Ctrl and Alt take the lower-case key; capitals need Shift.
    {"Ctrl+a", 0x0441, 0x0441},
    {"ctrl+A", 0x0441, 0x0441},
    {"CTRL+A", 0x0441, 0x0441},
    {"a", 0x0041, 0x0041},
    {"A", 0x0241, 0x0241},
    {"Shift+a", 0x0241, 0x0241},
    {"Shift+A", 0x0241, 0x0241},   // the prefix and the layout's Shift are one Shift
    {"Alt+A", 0x0141, 0x0141},
    {"Ctrl+Shift+Alt+z", 0x075A, 0x075A},
    {"alt+ctrl+x", 0x0558, 0x0558},
    {"Ctrl+Ctrl+a", 0x0441, 0x0441},   // never carries into the literal bit
    {"Alt+Alt+a", 0x0141, 0x0141},
    // Characters typed with Shift on one layout and not the other.
    {"Ctrl+!", 0x0631, 0x0631},
    {"@", 0x00C0, 0x0232},
    {"*", 0x02BA, 0x0238},
    {":", 0x00BA, 0x02BA},
    {"+", 0x02BB, 0x02BB},
    {"1", 0x0031, 0x0031},
    {"Shift+1", 0x0231, 0x0231},
    // Names, in any case; the first match wins.
    {"Copy", 0x002C, 0x002C},
    {"Control", 0x0011, 0x0011},
    {"enter", 0x000D, 0x000D},
    {"Ctrl+Shift+Alt+PageDown", 0x0722, 0x0722},
    {"F16", 0x007F, 0x007F},
    {"Space", 0x0020, 0x0020},
    // Invalid.
    {"Shift", 0, 0},
    {"Alt", 0, 0},
    {"Ctrl", 0, 0},
    {"Alt+x+y", 0, 0},
    {"Ctrl+", 0, 0},
    {"Ctrl++", 0, 0},
    {"F17", 0, 0},
    {"ab", 0, 0},
    {"Ctrl+あ", 0, 0},
    {"", 0, 0},
    // Pauses in tenths, at most 255: one digit after the point counts.
    {"<sleep2.5>", 0x1019, 0x1019},
    {"<Sleep3>", 0x101E, 0x101E},
    {"<sleep0.3>", 0x1003, 0x1003},
    {"<sleep0.55>", 0x1005, 0x1005},
    {"<sleep1.25>", 0x100C, 0x100C},
    {"<sleep12.5>", 0x107D, 0x107D},
    {"<sleep99999>", 0x10FF, 0x10FF},
    {"<sleep1.>", 0x100A, 0x100A},
    {"<sleep40>", 0x10FF, 0x10FF},
    {"<SLEEP0>", 0x1000, 0x1000},
    {"<sleep25.4>", 0x10FE, 0x10FE},
    {"<sleep25.5>", 0x10FF, 0x10FF},
    {"<sleep25.6>", 0x10FF, 0x10FF},
    {"<sleep>", 0x1000, 0x1000},
    {"<sleep-1>", 0x10FF, 0x10FF},
    {"<sleep6554>", 0x10FF, 0x10FF},   // 65540 must not wrap to 4
    {"<sleep99999999999999999999>", 0x10FF, 0x10FF},
    // Literal text: the whole token, single-byte tail included.
    {"あ", KEYCD_CHR, KEYCD_CHR},
    {"あA+B", KEYCD_CHR, KEYCD_CHR},
};

void checkTokens(bool us)
{
    for (const tokenCase& c : kTokens) {
        std::string tok = sjis(c.token);
        EXPECT_EQ(symToVkCd(tok.data()), us ? c.us101 : c.jp106)
            << (us ? "us101 " : "jp106 ") << c.token;
    }
}

// The loader's reading of a token answers as the notation does, read afresh
// and read again from what it remembers.
void checkRemembered(bool us)
{
    for (int pass = 0; pass < 2; ++pass) {
        for (const tokenCase& c : kTokens) {
            std::string tok = sjis(c.token);
            EXPECT_EQ(tokenKeyCd(tok.data(), tok.size()), us ? c.us101 : c.jp106)
                << (us ? "us101 " : "jp106 ") << "pass " << pass << " " << c.token;
        }
    }
}

// What is remembered of one layout never answers for the next one made.
TEST(notationMemory, rememberedCodesFollowTheLayout)
{
    for (emu::Layout layout : {emu::Layout::jp106, emu::Layout::us101, emu::Layout::jp106}) {
        emu::DesktopConfig cfg;
        cfg.layout = layout;
        const std::string root = testsupport::bootTempDesktop("swivel-engtest-memo", cfg);
        ASSERT_FALSE(root.empty());
        mkCharKeyTbl();
        checkRemembered(layout == emu::Layout::us101);
        testsupport::shutdownTempDesktop(root);
    }
}

class notation : public engineDesktop {};
class notationUs : public engineDesktopUs {};

TEST_F(notation, tokensToCodesJp106) { checkTokens(false); }
TEST_F(notationUs, tokensToCodesUs101) { checkTokens(true); }

TEST_F(notation, vkKeyScanOfSwivelMapsShiftStates)
{
    // Control characters answer their letters with Ctrl; no key gives 0xFF.
    EXPECT_EQ(vkKeyScanOfSwivel('\x01'), 0x0441);
    EXPECT_EQ(vkKeyScanOfSwivel('\r'), 0x000D);
    EXPECT_EQ(vkKeyScanOfSwivel('~'), 0x02DE);
    EXPECT_EQ(vkKeyScanOfSwivel(static_cast<char>(0x82)), 0x00FF);
}

struct strCase {
    keyCd cd;
    const char* text;
};

TEST_F(notation, keySymStrForms)
{
    const strCase cases[] = {
        {0x0441, "Ctrl+A "},
        {0x0241, "Shift+A "},
        {0x0722, "Ctrl+Shift+Alt+PageDown "},
        {0x00BA, "\xBA "},
        {0x0010, "Shift "},
        {0x0011, "Control "},
        {0x0012, "Alt "},
        {0x0170, "Alt+F1 "},
        {0x0000, " "},
        {0x1019, "<sleep2.5> "},
        {0x101E, "<sleep3> "},
        {0x1000, "<sleep0> "},
        {0x10FF, "<sleep25.5> "},
        {0x2000, "<IME ON> "},
        {0x0882, "\x82"},
        {0x0841, "A"},
    };
    for (const strCase& c : cases) {
        char buf[32];
        std::memset(buf, 'x', sizeof buf);
        keySymStr(buf, c.cd);
        EXPECT_STREQ(buf, c.text) << std::hex << c.cd;
    }
}

TEST_F(notation, writtenNotationReadsBack)
{
    // What the monitor writes for named keys, modified letters and pauses is
    // read back to the same code.
    const keyCd cds[] = {0x0441, 0x0241, 0x0141, 0x0641, 0x0722, 0x000D, 0x0011,
                         0x002C, 0x047F, 0x1019, 0x101E, 0x1000, 0x10FF};
    for (keyCd cd : cds) {
        char buf[32];
        keySymStr(buf, cd);
        std::string tok(buf);
        ASSERT_EQ(tok.back(), ' ');
        tok.pop_back();
        EXPECT_EQ(symToVkCd(tok.data()), cd) << buf;
    }
}

struct symCase {
    uint16_t value;
    const char* jp106;
    const char* us101;
};

const symCase kSyms[] = {
    {0x0041, "A", "A"},
    {0x0070, "F1", "F1"},
    {0x0441, "A", "A"},   // with modifier bits it is no name
    {0x0220, " ", " "},   // Space's name only for the bare key
    {0x0000, "", ""},
    {0x0010, "Shift", "Shift"},
    {0x0012, "Alt", "Alt"},
    {0x0011, "Control", "Control"},
    {0x002C, "Copy", "Copy"},
    {0x00BA, ":", ";"},
    {0x00BB, ";", "="},
    {0x00C0, "@", "`"},
    {0x0031, "1", "1"},
    {0x0060, "?", "?"},   // the keypad's characters belong to the main keys
    {0x00FF, "?", "?"},
};

void checkSyms(bool us)
{
    for (const symCase& c : kSyms) {
        char buf[32];
        std::memset(buf, 'x', sizeof buf);
        vkCodeToSym(buf, c.value);
        EXPECT_STREQ(buf, us ? c.us101 : c.jp106) << std::hex << c.value;
    }
}

TEST_F(notation, vkCodeToSymJp106) { checkSyms(false); }
TEST_F(notationUs, vkCodeToSymUs101) { checkSyms(true); }

TEST_F(notation, vkCodeToChrHoldsUnshiftedCharacters)
{
    EXPECT_EQ(vkCodeToChr['Q'], 'Q');   // letters upper case
    EXPECT_EQ(vkCodeToChr[0xBD], '-');
    EXPECT_EQ(vkCodeToChr[0xDE], '^');
    EXPECT_EQ(vkCodeToChr[0x20], ' ');
    EXPECT_EQ(vkCodeToChr[0x70], '?');   // F1 types nothing
}

struct padCase {
    uint16_t vk;
    uint32_t jp106;
    uint32_t us101;
};

const padCase kPads[] = {
    {0x60, 0x30, 0x30},
    {0x65, 0x35, 0x35},
    {0x69, 0x39, 0x39},
    {0x6A, 0x000100BA, 0x00010038},   // "*" needs Shift on both
    {0x6B, 0x000100BB, 0x000100BB},
    {0x6C, 0x000100BF, 0x000100BF},
    {0x6D, 0x000000BD, 0x000000BD},
    {0x6E, 0x000000BE, 0x000000BE},
    {0x6F, 0x000000BF, 0x000000BF},
    {0x5F, 0, 0},
    {0x70, 0, 0},
    {0x35, 0, 0},
};

void checkPads(bool us)
{
    for (const padCase& c : kPads)
        EXPECT_EQ(keypadToNormal(c.vk), us ? c.us101 : c.jp106) << std::hex << c.vk;
}

TEST_F(notation, keypadToNormalJp106) { checkPads(false); }
TEST_F(notationUs, keypadToNormalUs101) { checkPads(true); }

TEST_F(notation, tokenIsSplitInPlace)
{
    // The loader relies on this: the token is changed where it stands.
    char tok[] = "Ctrl+Shift+A";
    symToVkCd(tok);
    EXPECT_STREQ(tok, "Ctrl");
}

}  // namespace
