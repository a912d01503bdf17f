// The captured text's rules: pauses from the field's text, the limits, the
// pieces a key stroke, a character and an input-method result append.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "keyinstr.h"

namespace {

struct SleepCase {
    const char* edit;
    uint16_t tenths;   // 0: refused
    const char* appended;
};

TEST(KeyinSleep, FieldTextToPause) {
    const SleepCase cases[] = {
        {"0.3", 3, "<sleep0.3> "},  {"2", 20, "<sleep2> "},        {"12.5", 125, "<sleep12.5> "},
        {".5", 5, "<sleep0.5> "},   {"25.5", 255, "<sleep25.5> "}, {"1.25", 125, "<sleep12.5> "},
        {"0.1", 1, "<sleep0.1> "},  {"25", 250, "<sleep25> "},    
        {"25.6", 0, ""},            {"26", 0, ""},                 {"0", 0, ""},
        {"0.0", 0, ""},             {"", 0, ""},                   {"-1", 0, ""},
        {"-0.5", 0, ""},            {"abc", 0, ""},
        // Long numbers are refused, never wrapped round into the range.
        {"6553.7", 0, ""},          {"99999999999999999999", 0, ""},
    };
    for (const SleepCase& c : cases) {
        EXPECT_EQ(keyinSleepTenths(c.edit), c.tenths) << c.edit;
        if (!c.tenths) continue;
        char text[KEYIN_SIZ] = "a ";
        keyinAppendSleep(text, c.tenths);
        EXPECT_EQ(std::string(text), std::string("a ") + c.appended) << c.edit;
    }
}

TEST(KeyinSleep, OnlyTheFirstNinetyNineBytesOfTheFieldCount) {
    std::string edit(98, '0');
    edit += "5";   // byte 99: read
    EXPECT_EQ(keyinSleepTenths(edit.c_str()), 50u);
    edit.insert(0, "0");   // now beyond 99 bytes: the 5 is cut off
    EXPECT_EQ(keyinSleepTenths(edit.c_str()), 0u);
}

TEST(KeyinLimits, ThreeHundredBytesAndTheRoomOfAPause) {
    char text[KEYIN_SIZ] = {};
    std::memset(text, 'x', 279);
    EXPECT_FALSE(keyinFull(text));
    EXPECT_TRUE(keyinSleepRoom(text));    // 279 + 20 < 300
    text[279] = 'x';
    EXPECT_FALSE(keyinSleepRoom(text));   // 280 + 20 reaches 300
    EXPECT_FALSE(keyinFull(text));
    std::memset(text, 'x', 299);
    EXPECT_FALSE(keyinFull(text));
    text[299] = 'x';
    EXPECT_TRUE(keyinFull(text));
}

TEST(KeyinStroke, PrefixesInTheirOrderThenTheNameAndABlank) {
    struct Case {
        keyinMods mods;
        const char* name;
        const char* text;
    };
    const Case cases[] = {
        {{false, false, false}, "F1", "F1 "},
        {{true, false, true}, "F1", "Shift+Ctrl+F1 "},
        {{true, true, true}, "PageDown", "Shift+Alt+Ctrl+PageDown "},
        {{false, true, false}, "X", "Alt+X "},
    };
    for (const Case& c : cases) {
        char text[KEYIN_SIZ] = {};
        keyinAppendStroke(text, c.mods, c.name);
        EXPECT_STREQ(text, c.text);
    }
    // The longest stroke still fits after 299 bytes.
    char text[KEYIN_SIZ] = {};
    std::memset(text, 'x', 299);
    keyinAppendStroke(text, {true, true, true}, "PageDown");
    EXPECT_EQ(std::strlen(text), 299u + 24u);
}

TEST(KeyinChar, PrintableCharactersOtherThanTheBlank) {
    EXPECT_FALSE(keyinIsTakenChar(0x20));
    EXPECT_TRUE(keyinIsTakenChar(0x21));
    EXPECT_TRUE(keyinIsTakenChar(0x7E));
    EXPECT_FALSE(keyinIsTakenChar(0x7F));
    EXPECT_FALSE(keyinIsTakenChar(0x0D));
    EXPECT_FALSE(keyinIsTakenChar(0xB1));   // a single-byte kana arrives as input-method text
    char text[KEYIN_SIZ] = "a ";
    keyinAppendChar(text, 'B');
    EXPECT_STREQ(text, "a B ");
}

TEST(KeyinCharKeys, LettersDigitsKeypadAndTheKeysFrom80Up) {
    for (unsigned vk = 0; vk < 256; ++vk) {
        const bool expected = (vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9') || (vk >= 0x60 && vk <= 0x6F) ||
                              vk >= 0x80;
        EXPECT_EQ(keyinIsCharKey(static_cast<uint16_t>(vk)), expected) << vk;
    }
}

TEST(KeyinIme, TheWholeResultOrNothing) {
    char text[KEYIN_SIZ] = "a ";
    EXPECT_TRUE(keyinAppendIme(text, "\x82\xA0\x82\xA2"));
    EXPECT_STREQ(text, "a \x82\xA0\x82\xA2 ");

    // Not full, and the result with its blank fills the buffer exactly.
    std::string base(299, 'x');
    std::strcpy(text, base.c_str());
    std::string fits(KEYIN_SIZ - 1 - 299 - 1, 'y');
    EXPECT_TRUE(keyinAppendIme(text, fits.c_str()));
    EXPECT_EQ(std::strlen(text), static_cast<size_t>(KEYIN_SIZ - 1));

    // One byte more would not fit: nothing of it is taken.
    std::strcpy(text, base.c_str());
    std::string tooLong = fits + "\x82\xA0";
    EXPECT_FALSE(keyinAppendIme(text, tooLong.c_str()));
    EXPECT_EQ(std::string(text), base);

    // A full text takes no result, however short.
    std::string full(300, 'x');
    std::strcpy(text, full.c_str());
    EXPECT_FALSE(keyinAppendIme(text, "a"));
    EXPECT_EQ(std::string(text), full);
}

}  // namespace
