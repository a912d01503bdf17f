#include <gtest/gtest.h>

#include <algorithm>

#include "timeline.h"

namespace sim {
namespace {

constexpr unsigned kDown = 0x0100, kUp = 0x0101, kChar = 0x0102, kIme = 0x0280;

Message msg(unsigned m, unsigned w, uint32_t t, std::string text = "") {
    return {m, w, 1, std::move(text), t};
}

// Ctrl+J typed from 1000 ms, converted to Enter, a pause of 500 ms, then a
// greeting; Ctrl still held at the end.
Recording fixture() {
    Recording r;
    r.start = 1000;
    r.end = 1700;
    r.keys = {{0x11, 1010, 1700, false}, {'J', 1020, 1030, true}};
    r.commits = {{1600, "\x82\xA0"}};   // あ
    r.decisions = {{1020, "\x8C\xB3\xB7\xB0=Ctrl+J  --> Enter <sleep0.5> Space  "}};
    r.pauses = {{1020, 1520}};
    r.lanes = {{"MEMO.EXE",
                {msg(kDown, 0x11, 1010), msg(kUp, 'J', 1020), msg(kUp, 0x11, 1020),
                 msg(kDown, 0x0D, 1020), msg(kUp, 0x0D, 1020), msg(kChar, '\r', 1020),
                 msg(kUp, 0, 1030), msg(kDown, 0x20, 1520), msg(kUp, 0x20, 1520),
                 msg(kIme, 0x0140, 1600, "\x82\xA0")}}};
    return r;
}

const Text* findText(const Scene& s, const std::string& sjis) {
    for (const Text& t : s.texts)
        if (t.sjis == sjis) return &t;
    return nullptr;
}

int count(const Scene& s, const std::string& sjis) {
    return static_cast<int>(std::count_if(s.texts.begin(), s.texts.end(),
                                          [&](const Text& t) { return t.sjis == sjis; }));
}

TEST(Timeline, LanesHoldWhatEachSideDid) {
    Scene s = layoutTimeline(fixture());
    for (const char* name : {"typed", "engine", "MEMO.EXE"}) EXPECT_NE(findText(s, name), nullptr) << name;
    // Ctrl and J typed, Ctrl received (once as a bar, its second release as a
    // key without its press), Enter and Space received as bars.
    EXPECT_EQ(count(s, "Ctrl"), 2);
    EXPECT_EQ(count(s, "J"), 1);
    EXPECT_EQ(count(s, "\x81\xAAJ"), 1);   // the release of J in place of its press
    EXPECT_EQ(count(s, "Enter"), 1);
    EXPECT_EQ(count(s, "Space"), 1);
    EXPECT_EQ(count(s, "'\\r'"), 1);
    EXPECT_EQ(count(s, "\x81\x7E"), 1);   // the key-up of no key
    EXPECT_EQ(count(s, "\"\x82\xA0\""), 2);   // committed, and received
    // The monitor line without its trailing blanks; the pause's length.
    EXPECT_NE(findText(s, "\x8C\xB3\xB7\xB0=Ctrl+J  --> Enter <sleep0.5> Space"), nullptr);
    EXPECT_NE(findText(s, "500 ms"), nullptr);
}

TEST(Timeline, TimeRunsLeftToRightAndLanesTopToBottom) {
    Scene s = layoutTimeline(fixture());
    const Text* typed = findText(s, "typed");
    const Text* engine = findText(s, "engine");
    const Text* memo = findText(s, "MEMO.EXE");
    ASSERT_TRUE(typed && engine && memo);
    EXPECT_LT(typed->y, engine->y);
    EXPECT_LT(engine->y, memo->y);
    // The axis labels: increasing times at increasing places.
    std::vector<std::pair<int, int>> marks;
    for (const Text& t : s.texts)
        if (t.y < typed->y && !t.sjis.empty() && std::isdigit(static_cast<unsigned char>(t.sjis[0])) &&
            t.sjis.find(' ') == std::string::npos)
            marks.push_back({t.x, std::stoi(t.sjis)});
    ASSERT_GE(marks.size(), 3u);
    EXPECT_EQ(marks.front().second, 0);
    EXPECT_EQ(marks.back().second, 700);
    for (size_t i = 1; i < marks.size(); ++i) {
        EXPECT_GT(marks[i].first, marks[i - 1].first);
        EXPECT_GT(marks[i].second, marks[i - 1].second);
    }
    // What the program got after the pause lies right of what it got before.
    EXPECT_GT(findText(s, "Space")->x, findText(s, "Enter")->x);
    EXPECT_GT(findText(s, "500 ms")->x, findText(s, "J")->x - 8);
}

// No two texts of the picture overlap, and all lie inside it.
TEST(Timeline, TextsNeitherOverlapNorLeaveThePicture) {
    Recording r = fixture();
    // Many messages at one moment, and monitor lines close together.
    for (int i = 0; i < 12; ++i) r.lanes[0].messages.push_back(msg(kDown, 0x10, 1600));
    for (uint32_t t = 1100; t < 1200; t += 10)
        r.decisions.push_back({t, "program name: MEMO.EXE (in C:\\APPS)"});
    Scene s = layoutTimeline(r);
    for (size_t i = 0; i < s.texts.size(); ++i) {
        const Text& a = s.texts[i];
        EXPECT_GE(a.x, 0);
        EXPECT_LE(a.x + textWidth(a.sjis), s.width) << a.sjis;
        EXPECT_LE(a.y + kGlyphHeight, s.height) << a.sjis;
        for (size_t j = i + 1; j < s.texts.size(); ++j) {
            const Text& b = s.texts[j];
            bool apart = a.x + textWidth(a.sjis) <= b.x || b.x + textWidth(b.sjis) <= a.x ||
                         a.y + kGlyphHeight <= b.y || b.y + kGlyphHeight <= a.y;
            EXPECT_TRUE(apart) << a.sjis << " / " << b.sjis;
        }
    }
}

TEST(Timeline, DrawnWithTheGlyphsAndABoxForWhatTheFontLacks) {
    Scene s;
    s.width = 40;
    s.height = 20;
    s.rects = {{0, 0, 40, 20, 0xFFFFFF}, {30, 0, 20, 4, 0x00FF00}};   // the second is cut
    s.texts = {{0, 2, "A\x82\xA0", 0x000000}};
    static const uint8_t full[32] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                     0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                     0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    auto glyphs = [&](const char* bytes, int count, Glyph* g) {
        if (count != 1 || bytes[0] != 'A') return false;   // only "A", all ink
        *g = {8, full};
        return true;
    };
    std::vector<uint32_t> px = drawScene(s, glyphs);
    ASSERT_EQ(px.size(), 800u);
    EXPECT_EQ(px[2 * 40 + 0], 0x000000u);     // A's cell is ink
    EXPECT_EQ(px[17 * 40 + 7], 0x000000u);
    EXPECT_EQ(px[18 * 40 + 7], 0xFFFFFFu);    // below the cell
    EXPECT_EQ(px[4 * 40 + 9], 0x000000u);     // the box's top row, one pixel in
    EXPECT_EQ(px[8 * 40 + 12], 0xFFFFFFu);    // inside the box
    EXPECT_EQ(px[8 * 40 + 9], 0x000000u);     // its left side
    EXPECT_EQ(px[8 * 40 + 22], 0x000000u);    // its right side
    EXPECT_EQ(px[0 * 40 + 39], 0x00FF00u);    // the cut rectangle, to the edge
}

TEST(Timeline, TheSameRecordingGivesTheSamePicture) {
    Scene a = layoutTimeline(fixture()), b = layoutTimeline(fixture());
    auto none = [](const char*, int, Glyph*) { return false; };
    EXPECT_EQ(drawScene(a, none), drawScene(b, none));
}

}  // namespace
}  // namespace sim
