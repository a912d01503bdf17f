/*
 * Keeps the rows of a list in one vector and answers by index or by an LB_ error code. Insertions,
 * sorted ones included, go through one function that checks range and capacity, while the
 * first-character search is a prefix search with a one-letter text. The sorted insertion relies on
 * the rows being in lstrcmpi order already.
 */
#include "lbrows.h"

namespace emu::controls {

int LbRows::insert(int index, const std::string& text) {
    if (index == -1) index = count();
    if (index < 0 || index > count()) return LB_ERR;
    if (count() >= kMaxRows) return LB_ERRSPACE;
    rows_.insert(rows_.begin() + index, LbRow{text, 0});
    return index;
}

int LbRows::insertSorted(const std::string& text) {
    // Rows given in the list's order go to its end after one comparison.
    if (count() == 0 || lstrcmpi(at(count() - 1).text.c_str(), text.c_str()) <= 0) return insert(count(), text);
    // Binary search for the first row that sorts after text.
    int lo = 0, hi = count();
    while (lo < hi) {
        int mid = (lo + hi) / 2;
        if (lstrcmpi(at(mid).text.c_str(), text.c_str()) <= 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    return insert(lo, text);
}

bool LbRows::erase(int index) {
    if (!valid(index)) return false;
    rows_.erase(rows_.begin() + index);
    return true;
}

int LbRows::find(int start, const std::string& text, bool exact) const {
    int n = count();
    if (n == 0) return LB_ERR;
    if (start < -1 || start >= n) start = -1;
    for (int k = 1; k <= n; ++k) {
        // Starts one past start and wraps, so start itself is tried last: with 4 rows and start 2
        // the order is 3, 0, 1, 2.
        int i = (start + k) % n;
        const std::string& row = at(i).text;
        if (exact) {
            if (lstrcmpi(row.c_str(), text.c_str()) == 0) return i;
        } else if (row.size() >= text.size() &&
                   lstrcmpi(row.substr(0, text.size()).c_str(), text.c_str()) == 0) {
            return i;
        }
    }
    return LB_ERR;
}

int LbRows::findFirstChar(int start, unsigned char ch) const {
    char key[2] = {static_cast<char>(ch), 0};
    return find(start, key, false);
}

}  // namespace emu::controls
