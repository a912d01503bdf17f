/*
 * Checks the text made from keys and from the messages a program received. A table pairs key codes
 * with the names keyName must return, and a second one runs whole message lists through
 * receivedWords and compares the lines exactly, spaces included. Both the second table and the
 * wrapping test take their key characters from jp106() and build plain key messages with key().
 * Message text goes in as CP932 bytes, while the expected lines are UTF-8.
 */
#include <gtest/gtest.h>

#include "keys.h"
#include "words.h"

namespace sim {
namespace {

// Alt, and a key pressed with it, come as the two Sys messages; the table expects the same arrows
// for them as for plain ones.
constexpr unsigned kDown = 0x0100, kUp = 0x0101, kChar = 0x0102, kSysDown = 0x0104,
                   kSysUp = 0x0105, kIme = 0x0280;

// The jp106 keys named by what they type.
TypedChars jp106() {
    // Letters need no entry: the cases expect "A" or "J" from the code alone. The 0xBA entry is
    // what turns that key into ":" in the Alt case.
    TypedChars t{};
    t[0xBA] = ':';
    t[0xBB] = ';';
    t[0xBC] = ',';
    t[0xC0] = '@';
    t[0xE2] = '\\';
    return t;
}

// The third field is 1 for releases too, so the cases that expect "(swallowed)" write out their
// message, with key 0 and 0x80000001.
Message key(unsigned msg, unsigned vk, uint32_t time) { return {msg, vk, 0x00000001u, "", time}; }

TEST(Words, KeyNamesAsTheNotationWritesThem) {
    struct Case {
        uint16_t vk;
        // The character decides only for some codes: 0xBA takes its ":", but 0x6A stays "NumMul"
        // despite its '*', and 0xE5, with none, falls back to hex.
        char typed;
        const char* name;
    } cases[] = {
        {0x11, 0, "Ctrl"},     {0x10, 0, "Shift"},   {0x12, 0, "Alt"},     {0x41, 'a', "A"},
        {0x37, '7', "7"},      {0x0D, 0, "Enter"},   {0x08, 0, "BackSpace"}, {0x21, 0, "PageUp"},
        {0x70, 0, "F1"},       {0x7F, 0, "F16"},     {0x60, 0, "Num0"},    {0x6A, '*', "NumMul"},
        {0x19, 0, "Kanji"},    {0xBA, ':', ":"},     {0xE2, '\\', "\\"},   {0xE5, 0, "#E5"},
    };
    for (const Case& c : cases) EXPECT_EQ(keyName(c.vk, c.typed), c.name) << c.vk;
}

TEST(Words, LinesOfTheRoadsOfKeys) {
    struct Case {
        const char* what;
        // A character message carries one byte, so 0x88 followed by 0x9F must come out as a single
        // quoted character.
        std::vector<Message> messages;
        // When set, each line starts with the time since the first message: 1500 after a start at
        // 1000 gives "500 ms". Unset, messages are still split into lines by their time.
        bool times;
        // Some literals are split after an arrow because a hex escape takes every hex digit that
        // follows: "\x93A" would be one escape, "\x93X" is not.
        std::vector<std::string> lines;
    } cases[] = {
        {"a plain key", {key(kDown, 'A', 5), {kChar, 'a', 1, "", 5}, key(kUp, 'A', 15)}, false,
         {"\xE2\x86\x93" "A 'a'", "\xE2\x86\x91" "A"}},
        // Ctrl+J --> Enter: J's press is taken, Ctrl released around the output.
        {"a conversion",
         {key(kDown, 0x11, 100), key(kUp, 'J', 110), key(kUp, 0x11, 110), key(kDown, 0x0D, 110),
          key(kUp, 0x0D, 110), {kChar, '\r', 1, "", 110}, key(kDown, 0x11, 110), key(kUp, 0x0D, 120),
          key(kUp, 0x11, 130)},
         true,
         {"     0 ms  \xE2\x86\x93" "Ctrl",
          "    10 ms  \xE2\x86\x91J \xE2\x86\x91" "Ctrl \xE2\x86\x93" "Enter \xE2\x86\x91" "Enter '\\r' "
          "\xE2\x86\x93" "Ctrl",
          "    20 ms  \xE2\x86\x91" "Enter",
          "    30 ms  \xE2\x86\x91" "Ctrl"}},
        // Ctrl+X held back by the engine, then replayed as typed when Ctrl+K completes no rule.
        {"a replay",
         {key(kDown, 0x11, 0), {kUp, 0, 0x80000001u, "", 10}, key(kUp, 'X', 20), key(kDown, 'X', 50),
          key(kUp, 'X', 50), {kChar, 0x18, 1, "", 50}, key(kDown, 'K', 50), {kChar, 0x0B, 1, "", 50}},
         false,
         {"\xE2\x86\x93" "Ctrl", "(swallowed)", "\xE2\x86\x91X",
          "\xE2\x86\x93X \xE2\x86\x91X '\\x18' \xE2\x86\x93K '\\x0B'"}},
        // The literal text, as one input-method string, and characters that are text.
        {"a literal text",
         {{kIme, 0x0140, 0, "\x82\xB1\x82\xF1\x82\xC9\x82\xBF\x82\xCD", 7},
          {kChar, 0xB1, 1, "", 7}, {kChar, 0x88, 1, "", 7}, {kChar, 0x9F, 1, "", 7},
          {kChar, '\'', 1, "", 7}, {kIme, 0x0140, 0, "\"q\"", 7}},
         false,
         {"\"\xE3\x81\x93\xE3\x82\x93\xE3\x81\xAB\xE3\x81\xA1\xE3\x81\xAF\" '\xEF\xBD\xB1' "
          "'\xE4\xBA\x9C' '\\'' \"\\\"q\\\"\""}},
        // x <sleep0.5> y: the output stops and goes on half a second later.
        {"a pause",
         {key(kUp, 0x71, 1000), key(kDown, 'X', 1000), {kChar, 'x', 1, "", 1000}, key(kUp, 'X', 1000),
          {kUp, 0, 0x80000001u, "", 1010}, key(kDown, 'Y', 1500), {kChar, 'y', 1, "", 1500},
          key(kUp, 'Y', 1500)},
         true,
         {"     0 ms  \xE2\x86\x91" "F2 \xE2\x86\x93X 'x' \xE2\x86\x91X", "    10 ms  (swallowed)",
          "   500 ms  \xE2\x86\x93Y 'y' \xE2\x86\x91Y"}},
        {"Alt keys, a key by its character, a message of no kind known",
         {key(kSysDown, 0x12, 0), key(kSysDown, 0xBA, 0), key(kSysUp, 0xBA, 0), {0x0281, 3, 0, "", 0}},
         false, {"\xE2\x86\x93" "Alt \xE2\x86\x93: \xE2\x86\x91: 0x0281:0003"}},
        {"nothing", {}, true, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(receivedWords(c.messages, jp106(), c.times), c.lines) << c.what;
}

TEST(Words, LongRunsAreWrappedUnderTheirTime) {
    std::vector<Message> ms;
    for (int i = 0; i < 30; ++i) ms.push_back(key(kDown, 0x10, 40));
    std::vector<std::string> lines = receivedWords(ms, jp106(), true);
    // "↓Shift" takes 6 columns and the time 11, so eight words with their spaces fill 66; a ninth
    // would reach 73, past the limit of 72. Thirty words thus need four lines.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].substr(0, 19), "     0 ms  \xE2\x86\x93Shift");
    // Continuation lines have 11 blanks in place of the time; with the arrow's three bytes that
    // makes 14.
    for (size_t i = 1; i < lines.size(); ++i)
        EXPECT_EQ(lines[i].substr(0, 14), "           \xE2\x86\x93") << i;
    size_t words = 0;
    for (const std::string& l : lines) {
        size_t arrows = 0;
        for (size_t at = l.find("\xE2\x86\x93"); at != std::string::npos; at = l.find("\xE2\x86\x93", at + 1))
            ++arrows;
        words += arrows;
        EXPECT_LE(l.size() - 2 * arrows, 72u) << l;   // an arrow: three bytes, one column
    }
    // Wrapping must neither drop nor repeat a word.
    EXPECT_EQ(words, 30u);
}

}  // namespace
}  // namespace sim
