// The rows of a list box: texts with their item data, sorted insertion and
// the searches, apart from any window. Indexes are those of the 16-bit
// requests: a list holds at most kMaxRows rows.
#pragma once
#include <string>
#include <vector>

#include "platform/win.h"

namespace emu::controls {

struct LbRow {
    std::string text;   // code page 932
    LPARAM data = 0;
};

class LbRows {
public:
    static constexpr int kMaxRows = 0x7FFF;

    int count() const { return static_cast<int>(rows_.size()); }
    bool valid(int index) const { return index >= 0 && index < count(); }
    const LbRow& at(int index) const { return rows_[static_cast<size_t>(index)]; }
    LbRow& at(int index) { return rows_[static_cast<size_t>(index)]; }

    // The index the row went to, LB_ERR for a bad index, LB_ERRSPACE when full.
    // index -1 appends.
    int insert(int index, const std::string& text);
    // After the rows that compare equal or below (lstrcmpi), as the sorted list
    // keeps its order.
    int insertSorted(const std::string& text);
    bool erase(int index);
    void clear() { rows_.clear(); }

    // The first row after start (-1: from the top) whose text begins with
    // prefix (exact: equals it), without regard to case, wrapping round to the
    // top; LB_ERR when none.
    int find(int start, const std::string& text, bool exact) const;
    // The next row after start whose first character is ch (an ASCII letter
    // matches both cases), wrapping; LB_ERR when none.
    int findFirstChar(int start, unsigned char ch) const;

private:
    std::vector<LbRow> rows_;
};

}  // namespace emu::controls
