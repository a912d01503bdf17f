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

namespace sim {
namespace {

TEST(Recorder, PausesAndHeldKeysAcrossTwoRecordings) {
    Recorder rec;
    rec.begin(0);
    rec.keyDown(0x11, 10);
    rec.keyDown(0x11, 15);   // an auto-repeat: still one press
    rec.keyDown('J', 20);
    rec.observe(20, true, 520);    // the pause begins
    rec.keyUp('J', 30);
    rec.observe(30, true, 520);
    rec.observe(520, true, 820);   // one pause right after another
    rec.observe(820, false, 0);
    rec.observe(900, true, 1000);  // still running at the end
    Recording a = rec.take(950, {"x", "y"}, {20, 30});
    ASSERT_EQ(a.keys.size(), 2u);
    EXPECT_FALSE(a.keys[0].released);
    EXPECT_EQ(a.keys[0].up, 950u);
    EXPECT_TRUE(a.keys[1].released);
    EXPECT_EQ(a.keys[1].up, 30u);
    ASSERT_EQ(a.pauses.size(), 3u);
    EXPECT_EQ(a.pauses[0].start, 20u);
    EXPECT_EQ(a.pauses[0].end, 520u);
    EXPECT_EQ(a.pauses[1].end, 820u);
    EXPECT_EQ(a.pauses[2].end, 950u);
    EXPECT_EQ(a.decisions.size(), 2u);

    // The next recording: Ctrl held from its start, the pause going on.
    rec.keyUp(0x11, 960);
    rec.observe(1000, false, 0);
    Recording b = rec.take(1100, {"x", "y", "z"}, {20, 30, 1000});
    ASSERT_EQ(b.keys.size(), 1u);
    EXPECT_EQ(b.keys[0].down, 950u);
    EXPECT_EQ(b.keys[0].up, 960u);
    ASSERT_EQ(b.pauses.size(), 1u);
    EXPECT_EQ(b.pauses[0].start, 950u);
    EXPECT_EQ(b.pauses[0].end, 1000u);
    ASSERT_EQ(b.decisions.size(), 1u);
    EXPECT_EQ(b.decisions[0].text, "z");

    // A program's messages from where the last timeline left them.
    std::vector<Message> ms{{0x0100, 'A', 1, "", 5}, {0x0101, 'A', 1, "", 990}};
    rec.addLane(&b, "MEMO.EXE", ms);
    ASSERT_EQ(b.lanes.size(), 1u);
    EXPECT_EQ(b.lanes[0].messages.size(), 1u);   // the one before the start is left out
    ms.push_back({0x0102, 'a', 1, "", 1200});
    Recording c = rec.take(1300, {}, {});
    rec.addLane(&c, "MEMO.EXE", ms);
    ASSERT_EQ(c.lanes[0].messages.size(), 1u);
    EXPECT_EQ(c.lanes[0].messages[0].time, 1200u);
}

}  // namespace
}  // namespace sim
