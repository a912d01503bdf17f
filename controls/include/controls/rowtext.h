// Reading rows whole and cutting texts to a byte limit, for the list's files.
#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "framework/listbox.h"

namespace ctl {

// The row's whole text, read by its length whatever that is; empty when no such row.
inline std::string rowText(const TListBox& lb, int index) {
    int len = lb.GetStringLen(index);
    if (len < 0) return {};
    std::string s(static_cast<size_t>(len) + 1, '\0');
    s.resize(static_cast<size_t>(std::max(lb.GetString(s.data(), index), 0)));
    return s;
}

// The texts of rows 0 to count - 1, read through one buffer: a list of
// thousands of rows is read at about the cost of its requests.
inline std::vector<std::string> rowTexts(const TListBox& lb, int count) {
    std::vector<std::string> rows;
    rows.reserve(static_cast<size_t>(std::max(count, 0)));
    std::string buf;
    for (int i = 0; i < count; ++i) {
        const int len = lb.GetStringLen(i);
        if (len < 0) {
            rows.emplace_back();
            continue;
        }
        if (buf.size() < static_cast<size_t>(len) + 1) buf.resize(static_cast<size_t>(len) + 1);
        rows.emplace_back(buf.data(), static_cast<size_t>(std::max(lb.GetString(buf.data(), i), 0)));
    }
    return rows;
}

// The text's first bytes, at most limit of them, never half a double-byte character.
inline std::string head(const std::string& s, int limit) {
    size_t n = 0;
    while (n < s.size() && static_cast<int>(n) < limit) {
        size_t step = IsDBCSLeadByte(static_cast<BYTE>(s[n])) && n + 1 < s.size() ? 2 : 1;
        if (static_cast<int>(n + step) > limit) break;
        n += step;
    }
    return s.substr(0, n);
}

}  // namespace ctl
