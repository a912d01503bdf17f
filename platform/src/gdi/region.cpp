// Regions as lists of non-overlapping rectangles. Subtraction splits a
// rectangle into at most four bands around the hole; union adds only what is
// not yet covered, so the rectangles never overlap.
#include "gdi/region.h"

#include <algorithm>

namespace emu::gdi {

namespace {

// Does set arithmetic on half-open rectangles: left and top belong to a rectangle, right and
// bottom do not. Intersecting and subtracting build a new list and swap it in, while uniting
// appends to the old one. Each relies on the list being disjoint beforehand and leaves it so.
// Neighbours are not joined, so one area can be held as different lists.
bool isEmpty(const RECT& r) { return r.left >= r.right || r.top >= r.bottom; }

// Rectangles that do not meet give equal or crossed sides here, so callers test the result with
// isEmpty before keeping it.
RECT intersection(const RECT& a, const RECT& b) {
    RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
           std::min(a.bottom, b.bottom)};
    return r;
}

// a minus b, appended to out.
void cut(const RECT& a, const RECT& b, std::vector<RECT>* out) {
    RECT i = intersection(a, b);
    if (isEmpty(i)) {
        out->push_back(a);
        return;
    }
    // The upper and lower bands take a's full width and the side bands only the rows of i, so no
    // two overlap. Cutting {3,4,6,7} out of {0,0,10,10} leaves {0,0,10,4}, {0,7,10,10}, {0,4,3,7}
    // and {6,4,10,7}.
    if (a.top < i.top) out->push_back({a.left, a.top, a.right, i.top});
    if (i.bottom < a.bottom) out->push_back({a.left, i.bottom, a.right, a.bottom});
    if (a.left < i.left) out->push_back({a.left, i.top, i.left, i.bottom});
    if (i.right < a.right) out->push_back({i.right, i.top, a.right, i.bottom});
}

}   // namespace

Region::Region(const RECT& r) {
    if (!isEmpty(r)) rects_.push_back(r);
}

RECT Region::bounds() const {
    if (rects_.empty()) return RECT{0, 0, 0, 0};
    // Starting from a real rectangle matters: starting from zeros would stretch the bounds to the
    // origin.
    RECT b = rects_[0];
    for (const RECT& r : rects_) {
        b.left = std::min(b.left, r.left);
        b.top = std::min(b.top, r.top);
        b.right = std::max(b.right, r.right);
        b.bottom = std::max(b.bottom, r.bottom);
    }
    return b;
}

bool Region::contains(int x, int y) const {
    for (const RECT& r : rects_)
        if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return true;
    return false;
}

void Region::intersect(const RECT& r) {
    std::vector<RECT> kept;
    for (const RECT& a : rects_) {
        RECT i = intersection(a, r);
        if (!isEmpty(i)) kept.push_back(i);
    }
    rects_.swap(kept);
}

void Region::intersect(const Region& other) {
    std::vector<RECT> kept;
    // Both lists are disjoint, so the pairwise overlaps are too and need no further cutting.
    for (const RECT& a : rects_) {
        for (const RECT& b : other.rects_) {
            RECT i = intersection(a, b);
            if (!isEmpty(i)) kept.push_back(i);
        }
    }
    rects_.swap(kept);
}

void Region::subtract(const RECT& r) {
    if (isEmpty(r)) return;
    std::vector<RECT> kept;
    for (const RECT& a : rects_)
        cut(a, r, &kept);
    rects_.swap(kept);
}

void Region::subtract(const Region& other) {
    for (const RECT& r : other.rects_)
        subtract(r);
}

void Region::unite(const RECT& r) {
    // Without this test a region with no rectangles would store the empty one.
    if (isEmpty(r)) return;
    std::vector<RECT> pieces{r}, next;
    // Each pass cuts one held rectangle out of what is left of r: with {0,0,10,10} held,
    // {5,0,15,10} shrinks to {10,0,15,10}.
    for (const RECT& a : rects_) {
        next.clear();
        for (const RECT& p : pieces)
            cut(p, a, &next);
        pieces.swap(next);
        if (pieces.empty()) return;
    }
    rects_.insert(rects_.end(), pieces.begin(), pieces.end());
}

void Region::unite(const Region& other) {
    for (const RECT& r : other.rects_)
        unite(r);
}

void Region::offset(int dx, int dy) {
    for (RECT& r : rects_) {
        r.left = static_cast<int16_t>(r.left + dx);
        r.right = static_cast<int16_t>(r.right + dx);
        r.top = static_cast<int16_t>(r.top + dy);
        r.bottom = static_cast<int16_t>(r.bottom + dy);
    }
}

}   // namespace emu::gdi
