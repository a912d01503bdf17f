#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>

#include "cp932.h"
#include "keys.h"
#include "timeline.h"

namespace sim {
namespace {

constexpr unsigned kKeyDown = 0x0100, kKeyUp = 0x0101, kSysKeyDown = 0x0104, kSysKeyUp = 0x0105;

constexpr int kRow = 20;        // one row of bars or texts
constexpr int kBar = 18;        // a bar: the font's height and a pixel above and below
constexpr int kLaneGap = 6;     // above and below a lane's rows
constexpr int kAxis = 40;       // the axis band: pause lengths, then times
constexpr int kMargin = 8;
constexpr int kSlotGap = 2;     // between two things at one moment

constexpr uint32_t kWhite = 0xFFFFFF, kBlack = 0x000000, kGrey = 0x606060;
constexpr uint32_t kLaneShade = 0xF3F5F9, kRule = 0xC8CCD4, kAxisInk = 0x404040;
constexpr uint32_t kPauseShade = 0xE6DDF5, kPauseInk = 0x5A3E8C;
constexpr uint32_t kTick = 0xB03030;

struct Colours {
    uint32_t fill, border;
};
constexpr Colours kTypedBar{0xCFE3FF, 0x3A6EB5};
constexpr Colours kReceivedBar{0xD4F0D0, 0x3C8A3C};
constexpr Colours kStrayKey{0xFFE3C4, 0xC07020};
constexpr Colours kCharChip{0xFFF6C0, 0xA89020};
constexpr Colours kImeChip{0xFFD8E8, 0xB03070};
constexpr Colours kSwallowed{0xE0E0E0, 0x808080};

// Marks in code page 932.
const char kDownArrow[] = "\x81\xAB";
const char kUpArrow[] = "\x81\xAA";
const char kCross[] = "\x81\x7E";

std::string sjisOf(const std::string& utf8) {
    std::string s;
    return utf8ToCp932(utf8, &s) ? s : "?";
}

std::string trimEnd(std::string text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.pop_back();
    return text;
}

// The width the time between two moments takes: a little for a short step,
// growing ever more slowly with the length.
int gapFor(uint32_t dt) {
    if (dt == 0) return 0;
    const double ms = dt;
    return 4 + static_cast<int>(std::min(ms, 100.0) / 2 + 2 * std::sqrt(std::max(0.0, ms - 100)));
}

// Something placed at a moment of one lane, one after another.
struct Slot {
    uint32_t time;
    int width;
    int x = 0;
};

// A bar runs from the start of one slot to the end of another; a chip holds one.
struct Item {
    size_t from, to;
    bool openStart = false, openEnd = false;
    std::string label;   // code page 932
    Colours colours;
};

struct LaneLayout {
    std::string name;
    std::vector<Slot> slots;
    std::vector<Item> items;
};

size_t addSlot(LaneLayout& lane, uint32_t time, int width) {
    lane.slots.push_back({time, width});
    return lane.slots.size() - 1;
}

void addChip(LaneLayout& lane, uint32_t time, const std::string& label, Colours c) {
    size_t s = addSlot(lane, time, textWidth(label) + 8);
    lane.items.push_back({s, s, false, false, label, c});
}

// What the script typed: a bar per key from its press to its release, the
// strings it had the input method commit as chips.
LaneLayout typedLane(const Recording& r) {
    LaneLayout lane{"typed", {}, {}};
    struct Event {
        uint32_t time;
        int order;   // at one moment: presses, releases, strings
        size_t index;
    };
    std::vector<Event> events;
    for (size_t i = 0; i < r.keys.size(); ++i) {
        events.push_back({r.keys[i].down, 0, i});
        events.push_back({r.keys[i].up, 1, i});
    }
    for (size_t i = 0; i < r.commits.size(); ++i) events.push_back({r.commits[i].time, 2, i});
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
        return a.time != b.time ? a.time < b.time : a.order < b.order;
    });
    std::vector<size_t> downSlot(r.keys.size()), upSlot(r.keys.size());
    for (const Event& e : events) {
        if (e.order == 2) {
            addChip(lane, e.time, "\"" + r.commits[e.index].text + "\"", kImeChip);
            continue;
        }
        const TypedKey& k = r.keys[e.index];
        if (e.order == 0)
            downSlot[e.index] = addSlot(lane, e.time, textWidth(keyName(k.vk, r.typed[k.vk & 0xFF])) + 8);
        else
            upSlot[e.index] = addSlot(lane, e.time, 2);
    }
    for (size_t i = 0; i < r.keys.size(); ++i) {
        const TypedKey& k = r.keys[i];
        lane.items.push_back({downSlot[i], upSlot[i], k.down == r.start && k.up != k.down,
                              !k.released, keyName(k.vk, r.typed[k.vk & 0xFF]), kTypedBar});
    }
    return lane;
}

// What a program received: a bar per key from the press it got to the
// release, a chip for a release or press without its other half, a
// character, a string and a key message the engine took away.
LaneLayout programLane(const Recording& r, const Lane& in) {
    LaneLayout lane{in.program, {}, {}};
    std::map<unsigned, size_t> open;   // key -> its bar among the items
    for (const Message& m : in.messages) {
        const bool down = m.message == kKeyDown || m.message == kSysKeyDown;
        const bool up = m.message == kKeyUp || m.message == kSysKeyUp;
        const unsigned vk = m.wParam & 0xFF;
        if ((down || up) && (m.wParam & 0xFFFF) == 0) {
            addChip(lane, m.time, kCross, kSwallowed);
            continue;
        }
        const std::string name = keyName(static_cast<uint16_t>(vk), r.typed[vk]);
        if (down && !open.count(vk)) {
            size_t s = addSlot(lane, m.time, textWidth(name) + 8);
            lane.items.push_back({s, s, false, true, name, kReceivedBar});
            open[vk] = lane.items.size() - 1;
        } else if (up && open.count(vk)) {
            Item& bar = lane.items[open[vk]];
            bar.to = addSlot(lane, m.time, 2);
            bar.openEnd = false;
            open.erase(vk);
        } else if (down || up) {
            addChip(lane, m.time, (down ? kDownArrow : kUpArrow) + name, kStrayKey);
        } else {
            std::string word = sjisOf(messageWord(m, r.typed));
            addChip(lane, m.time, word, word[0] == '"' ? kImeChip : kCharChip);
        }
    }
    // A key still down at the end runs to it.
    for (auto& [vk, index] : open) lane.items[index].to = addSlot(lane, r.end, 0);
    return lane;
}

// Rows for spans: the first row whose last span ends before this one starts.
struct Rows {
    std::vector<int> ends;
    int place(int x0, int x1) {
        for (size_t i = 0; i < ends.size(); ++i) {
            if (ends[i] + 3 <= x0) {
                ends[i] = x1;
                return static_cast<int>(i);
            }
        }
        ends.push_back(x1);
        return static_cast<int>(ends.size()) - 1;
    }
    int count() const { return std::max<int>(1, static_cast<int>(ends.size())); }
};

struct Placed {
    int x0, x1, row;
};

void frame(Scene& s, int x, int y, int w, int h, Colours c) {
    s.rects.push_back({x, y, w, h, c.border});
    if (w > 2 && h > 2) s.rects.push_back({x + 1, y + 1, w - 2, h - 2, c.fill});
}

int laneHeight(int rows) { return 2 * kLaneGap + rows * kRow; }

}  // namespace

Scene layoutTimeline(const Recording& r) {
    std::vector<LaneLayout> lanes;
    lanes.push_back(typedLane(r));
    for (const Lane& l : r.lanes) lanes.push_back(programLane(r, l));

    std::vector<Stamped> decisions;
    for (const Stamped& d : r.decisions)
        if (d.time >= r.start && d.time <= r.end) decisions.push_back({d.time, trimEnd(d.text)});

    // Every moment, and the width the lanes need at it.
    std::set<uint32_t> times{r.start, r.end};
    for (const LaneLayout& l : lanes)
        for (const Slot& s : l.slots) times.insert(s.time);
    for (const Stamped& d : decisions) times.insert(d.time);
    for (const Pause& p : r.pauses) {
        times.insert(std::clamp(p.start, r.start, r.end));
        times.insert(std::clamp(p.end, r.start, r.end));
    }
    std::map<uint32_t, int> need;
    for (const LaneLayout& l : lanes) {
        std::map<uint32_t, int> here;
        for (const Slot& s : l.slots) here[s.time] += s.width + kSlotGap;
        for (auto& [t, w] : here) need[t] = std::max(need[t], w);
    }

    int nameWidth = textWidth("engine");
    for (const LaneLayout& l : lanes) nameWidth = std::max(nameWidth, textWidth(l.name));
    const int left = kMargin + nameWidth + 12;

    std::map<uint32_t, int> xOf;
    int x = left;
    uint32_t prev = r.start;
    for (uint32_t t : times) {
        x += gapFor(t - prev);
        xOf[t] = x;
        x += need[t];
        prev = t;
    }
    const int axisEnd = x;
    int right = axisEnd;
    for (auto& [t, tx] : xOf) right = std::max(right, tx + textWidth(std::to_string(t - r.start)));

    // The slots' places within their moments, then rows for what spans them.
    for (LaneLayout& l : lanes) {
        std::map<uint32_t, int> used;
        for (Slot& s : l.slots) {
            s.x = xOf[s.time] + used[s.time];
            used[s.time] += s.width + kSlotGap;
        }
    }
    std::vector<std::vector<Placed>> placed(lanes.size());
    std::vector<int> rowCount(lanes.size());
    for (size_t i = 0; i < lanes.size(); ++i) {
        Rows rows;
        for (const Item& it : lanes[i].items) {
            const Slot& a = lanes[i].slots[it.from];
            const Slot& b = lanes[i].slots[it.to];
            int x0 = it.openStart ? left : a.x;
            int x1 = std::max(b.x + b.width, a.x + a.width);
            placed[i].push_back({x0, x1, rows.place(x0, x1)});
            right = std::max(right, x1);
        }
        rowCount[i] = rows.count();
    }
    Rows engineRows;
    std::vector<int> decisionRow;
    for (const Stamped& d : decisions) {
        int x0 = xOf[d.time];
        decisionRow.push_back(engineRows.place(x0, x0 + 4 + textWidth(d.text)));
        right = std::max(right, x0 + 4 + textWidth(d.text));
    }
    const std::string legend = std::string(kDownArrow) + " press  " + kUpArrow + " release  " +
                               kCross + " key taken by the engine  'c' character  " +
                               "\"...\" input-method string";
    const std::string pausedText = "output paused";
    right = std::max(right, kMargin + textWidth(legend) + 16 + 20 + textWidth(pausedText));

    // The lanes from the top: typed, engine, the programs.
    std::vector<int> tops(lanes.size());
    int y = kAxis;
    tops[0] = y;
    y += laneHeight(rowCount[0]);
    const int engineTop = y;
    y += laneHeight(engineRows.count());
    for (size_t i = 1; i < lanes.size(); ++i) {
        tops[i] = y;
        y += laneHeight(rowCount[i]);
    }
    const int bottom = y;
    const int legendTop = bottom + 8;

    Scene s;
    s.width = right + kMargin;
    s.height = legendTop + kRow + kMargin;

    // Ground: white, every other lane shaded, the pauses across all lanes.
    s.rects.push_back({0, 0, s.width, s.height, kWhite});
    std::vector<std::pair<int, std::string>> named{{tops[0], lanes[0].name}, {engineTop, "engine"}};
    for (size_t i = 1; i < lanes.size(); ++i) named.push_back({tops[i], lanes[i].name});
    for (size_t i = 0; i < named.size(); ++i) {
        int top = named[i].first;
        int end = i + 1 < named.size() ? named[i + 1].first : bottom;
        if (i % 2 == 1) s.rects.push_back({0, top, s.width, end - top, kLaneShade});
        s.rects.push_back({0, top, s.width, 1, kRule});
        s.texts.push_back({kMargin, top + kLaneGap + 2, named[i].second, kBlack});
    }
    s.rects.push_back({0, bottom, s.width, 1, kRule});
    s.rects.push_back({left - 6, kAxis, 1, bottom - kAxis, kRule});
    Rows pauseLabels;
    for (const Pause& p : r.pauses) {
        int x0 = xOf[std::clamp(p.start, r.start, r.end)];
        int x1 = xOf[std::clamp(p.end, r.start, r.end)];
        s.rects.push_back({x0, 2, std::max(1, x1 - x0), bottom - 2, kPauseShade});
        std::string label = std::to_string(p.end - p.start) + " ms";
        if (pauseLabels.place(x0, x0 + 4 + textWidth(label)) == 0)
            s.texts.push_back({x0 + 3, 3, label, kPauseInk});
    }

    // The axis: a tick at every moment, its time where there is room.
    s.rects.push_back({left - 6, kAxis - 1, axisEnd - left + 6, 1, kAxisInk});
    s.texts.push_back({kMargin, kAxis - 21, "ms", kAxisInk});
    int labelEnd = -1000;
    for (auto& [t, tx] : xOf) {
        s.rects.push_back({tx, kAxis - 5, 1, 4, kAxisInk});
        std::string label = std::to_string(t - r.start);
        if (tx >= labelEnd + 8) {
            s.texts.push_back({tx, kAxis - 21, label, kAxisInk});
            labelEnd = tx + textWidth(label);
        }
    }

    // The bars and chips; an open end (a key down before or still down after)
    // is left without its border.
    for (size_t i = 0; i < lanes.size(); ++i) {
        for (size_t j = 0; j < lanes[i].items.size(); ++j) {
            const Item& it = lanes[i].items[j];
            const Placed& p = placed[i][j];
            int by = tops[i] + kLaneGap + p.row * kRow + (kRow - kBar) / 2;
            frame(s, p.x0, by, p.x1 - p.x0, kBar, it.colours);
            if (it.openStart) s.rects.push_back({p.x0, by + 1, 1, kBar - 2, it.colours.fill});
            if (it.openEnd) s.rects.push_back({p.x1 - 1, by + 1, 1, kBar - 2, it.colours.fill});
            int tx = it.openStart ? p.x0 + 4 : lanes[i].slots[it.from].x + 4;
            s.texts.push_back({tx, by + 1, it.label, kBlack});
        }
    }
    // The engine's lines, each from a tick at its time.
    for (size_t i = 0; i < decisions.size(); ++i) {
        int dx = xOf[decisions[i].time];
        int dy = engineTop + kLaneGap + decisionRow[i] * kRow;
        s.rects.push_back({dx, dy, 2, kRow - 2, kTick});
        s.texts.push_back({dx + 4, dy + 1, decisions[i].text, kBlack});
    }

    // What the marks mean.
    s.texts.push_back({kMargin, legendTop + 2, legend, kGrey});
    const int lx = kMargin + textWidth(legend) + 16;
    s.rects.push_back({lx, legendTop + 2, 16, 16, kPauseShade});
    s.texts.push_back({lx + 20, legendTop + 2, pausedText, kGrey});
    return s;
}

}  // namespace sim
