// A set of screen pixels as non-overlapping rectangles: the visible part of a
// window, an update area, a clip. USER computes them; GDI clips to them.
#pragma once
#include <vector>

#include "platform/win.h"

namespace emu::gdi {

class Region {
public:
    Region() = default;
    explicit Region(const RECT& r);

    bool empty() const { return rects_.empty(); }
    RECT bounds() const;   // all zero when empty
    bool contains(int x, int y) const;

    void intersect(const RECT& r);
    void intersect(const Region& other);
    void subtract(const RECT& r);
    void subtract(const Region& other);
    void unite(const RECT& r);
    void unite(const Region& other);
    void offset(int dx, int dy);
    void clear() { rects_.clear(); }

    // Non-overlapping, none empty; order unspecified.
    const std::vector<RECT>& rects() const { return rects_; }

private:
    std::vector<RECT> rects_;
};

}  // namespace emu::gdi
