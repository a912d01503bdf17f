// One line of a definition file as the editor's readers and its writer take
// it apart: tokens over a scratch copy, "the rest of the line" over the
// untouched one.
#pragma once
#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct DOSFILE;

constexpr int DEF_LINE_MAX = 1000;   // the buffers a line's tokens are read in
// The bytes of a line the engine reads its tokens from: the rest of a longer
// line belongs to that line and is read past, never taken for a line of its
// own. A zero byte ends what is read of its line.
constexpr size_t DEF_LINE_VIEW = DEF_LINE_MAX - 1;

// The next line of f however long: its bytes up to and including the line
// feed (or up to the file's end), zero bytes included. False at the end.
bool readWholeLine(DOSFILE* f, std::string& line);

class defLine {
public:
    // Takes a line as read (its line end "\n" or "\r\n" included, or none),
    // n bytes of it, and keeps what the engine reads of it.
    void set(const char* line, size_t n);
    void set(const char* line);
    void set(const std::string& line) { set(line.data(), line.size()); }
    // Tokens as strToken gives them; first() starts over.
    const char* first();
    const char* next();
    // The text behind the separator that ends token t, line end cut off.
    std::string restAfter(const char* t) const;
    // The text from byte offset n of the token t on, line end cut off.
    std::string restFrom(const char* t, size_t n) const;

private:
    char work[DEF_LINE_MAX + 4];
    char raw[DEF_LINE_MAX + 4];
    size_t len = 0;
};

// The key a sorted list orders its rows by: letters without regard to case,
// double-byte characters as they are; two keys compare (as bytes) as the
// list compares their texts.
std::string listOrderKey(const std::string& text);

// rows stably in a sorted list's order, text(row) the row's text: a list
// filled in this order takes each row at its end.
template <class Row, class Text>
void sortAsList(std::vector<Row>& rows, Text text) {
    std::vector<std::pair<std::string, size_t>> keys;
    keys.reserve(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) keys.emplace_back(listOrderKey(text(rows[i])), i);
    std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Row> sorted;
    sorted.reserve(rows.size());
    for (const auto& k : keys) sorted.push_back(std::move(rows[k.second]));
    rows = std::move(sorted);
}

// Blanks (space, tab, the ideographic space) cut: mode 0 leading, 1 trailing, 2 both.
std::string trimmed(const std::string& s, int mode = 2);
// The same cut as a view into s, for a caller that only copies it on.
std::string_view trimmedView(std::string_view s, int mode = 2);
bool startsWith(const char* s, const char* prefix);
