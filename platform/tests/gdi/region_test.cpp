// Regions checked against a plain bitmap of the same operations.
#include "gdi/region.h"

#include <gtest/gtest.h>

#include <bitset>

using emu::gdi::Region;

namespace {

// Runs the same operations on a Region and on a bitset with one bit for each pixel of a 24 x 24
// grid, then compares the two. bitsOf turns a rectangle into bits, the set operations become |, &
// and & ~, and expectRegion checks the result in two ways, through rects() and through contains().
// The first test works with single rectangles, the second with whole regions, moving and bounds.
constexpr int kSide = 24;
using Bits = std::bitset<kSide * kSide>;

// Clips to the grid, so a rectangle reaching to 30 can still be compared inside it. An empty
// rectangle gives no bits.
Bits bitsOf(const RECT& r) {
    Bits b;
    for (int y = std::max<int>(0, r.top); y < std::min<int>(kSide, r.bottom); ++y)
        for (int x = std::max<int>(0, r.left); x < std::min<int>(kSide, r.right); ++x)
            b.set(y * kSide + x);
    return b;
}

// Each pixel covered at most once, no rectangle empty, and the same set as bits.
void expectRegion(const Region& region, const Bits& bits) {
    Bits covered;
    for (const RECT& r : region.rects()) {
        ASSERT_LT(r.left, r.right);
        ASSERT_LT(r.top, r.bottom);
        Bits b = bitsOf(r);
        // Must come before the bits are merged, since afterwards an overlap could no longer be
        // seen.
        ASSERT_TRUE((covered & b).none()) << "overlapping rectangles";
        covered |= b;
    }
    EXPECT_EQ(covered, bits);
    // contains() is asked apart from the rectangle list, because the two answers have to agree.
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            ASSERT_EQ(region.contains(x, y), bits.test(y * kSide + x));
}

enum class Op { Unite, Subtract, Intersect };
struct Step {
    Op op;
    RECT r;
};
// A starting rectangle and the steps applied to it in turn.
struct Case {
    const char* name;
    RECT start;
    std::vector<Step> steps;
};

}   // namespace

TEST(Region, OperationsMatchABitmap) {
    // For example, the hole in the middle leaves 18 x 18 - 4 x 4 = 308 pixels, which takes more
    // than one rectangle to cover.
    const Case cases[] = {
        {"hole in the middle", {2, 2, 20, 20}, {{Op::Subtract, {8, 8, 12, 12}}}},
        {"cut across", {2, 2, 20, 20}, {{Op::Subtract, {0, 10, 24, 12}}}},
        {"cut off a corner", {2, 2, 20, 20}, {{Op::Subtract, {15, 15, 30, 30}}}},
        {"subtract everything", {2, 2, 20, 20}, {{Op::Subtract, {0, 0, 24, 24}}}},
        {"subtract elsewhere", {2, 2, 10, 10}, {{Op::Subtract, {12, 12, 20, 20}}}},
        {"unite overlapping", {2, 2, 12, 12}, {{Op::Unite, {8, 8, 20, 20}}}},
        {"unite inside", {2, 2, 12, 12}, {{Op::Unite, {4, 4, 6, 6}}}},
        {"unite apart, then bridge",
         {0, 0, 4, 4},
         {{Op::Unite, {10, 10, 14, 14}}, {Op::Unite, {2, 2, 12, 12}}}},
        {"intersect", {2, 2, 12, 12}, {{Op::Intersect, {8, 0, 20, 10}}}},
        {"intersect nothing", {2, 2, 12, 12}, {{Op::Intersect, {14, 14, 20, 20}}}},
        {"window covered by two others",
         {0, 0, 24, 24},
         {{Op::Subtract, {4, 4, 14, 14}},
          {Op::Subtract, {10, 10, 22, 22}},
          {Op::Unite, {6, 6, 8, 8}}}},
        {"empty start grows", {5, 5, 5, 9}, {{Op::Unite, {1, 1, 3, 3}}}},
        {"empty rectangle changes nothing",
         {2, 2, 9, 9},
         {{Op::Unite, {4, 4, 4, 8}}, {Op::Subtract, {5, 5, 5, 5}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Region region(c.start);
        Bits bits = bitsOf(c.start);
        for (const Step& s : c.steps) {
            Bits b = bitsOf(s.r);
            // Each case applies one step to both sides, so that they stay in step.
            switch (s.op) {
            case Op::Unite: region.unite(s.r), bits |= b; break;
            case Op::Subtract: region.subtract(s.r), bits &= ~b; break;
            case Op::Intersect: region.intersect(s.r), bits &= b; break;
            }
            // Checked after every step, so a failure shows at the step that caused it and not only
            // at the end.
            expectRegion(region, bits);
        }
        EXPECT_EQ(region.empty(), bits.none());
    }
}

TEST(Region, RegionOperandsAndOffset) {
    Region a(RECT{0, 0, 12, 12});
    a.subtract(RECT{4, 4, 8, 8});   // a ring
    // Two separate pieces: the first crosses the ring's top and part of its hole, the second its
    // lower left corner. Both also reach outside the ring.
    Region b(RECT{6, 0, 18, 6});
    b.unite(RECT{0, 10, 3, 20});
    Bits ring = bitsOf({0, 0, 12, 12}) & ~bitsOf({4, 4, 8, 8});
    Bits other = bitsOf({6, 0, 18, 6}) | bitsOf({0, 10, 3, 20});

    // The operations change the region in place, so each works on a copy and a stays the ring.
    Region u = a;
    u.unite(b);
    expectRegion(u, ring | other);
    Region i = a;
    i.intersect(b);
    expectRegion(i, ring & other);
    Region s = a;
    s.subtract(b);
    expectRegion(s, ring & ~other);

    Region moved = a;
    moved.offset(3, 5);
    Bits shifted;
    // The pixel at x,y comes from x - 3,y - 5. The test for 3 and 5 comes first to keep the index
    // from going negative or slipping into the row above.
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            if (x >= 3 && y >= 5 && ring.test((y - 5) * kSide + (x - 3)))
                shifted.set(y * kSide + x);
    expectRegion(moved, shifted);
    // The hole does not matter to the bounds: 0 to 12 moves to 3 to 15 across and 5 to 17 down.
    RECT bounds = moved.bounds();
    EXPECT_EQ(bounds.left, 3);
    EXPECT_EQ(bounds.top, 5);
    EXPECT_EQ(bounds.right, 15);
    EXPECT_EQ(bounds.bottom, 17);
    RECT none = Region().bounds();
    EXPECT_EQ(none.right - none.left, 0);
}
