// Reading and laying out the help viewer's files.
#include "helpfile.h"

#include "platform/kinsoku.h"

namespace emu::help {
namespace {

bool lead(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// A line as shown: tabs expanded, control characters blanked, a lone lead
// byte at its end dropped.
std::string shown(const std::string& raw) {
    std::string out;
    size_t column = 0;
    for (size_t i = 0; i < raw.size(); ++i) {
        auto c = static_cast<unsigned char>(raw[i]);
        if (lead(c)) {
            if (i + 1 >= raw.size()) break;
            auto trail = static_cast<unsigned char>(raw[i + 1]);
            if (trail < 0x40 || trail == 0x7F || trail > 0xFC) {
                // No character: a blank, and the next byte read on its own.
                out += ' ';
                ++column;
                continue;
            }
            out += raw.substr(i++, 2);
            column += 2;
        } else if (c == '\t') {
            do {
                out += ' ';
                ++column;
            } while (column % 8);
        } else {
            out += c < 0x20 || c == 0x7F ? ' ' : static_cast<char>(c);
            ++column;
        }
    }
    return out;
}

std::string trimmed(const std::string& s) {
    size_t a = s.find_first_not_of(' ');
    if (a == std::string::npos) return "";
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

}  // namespace

HelpDoc parseHelp(const std::string& input) {
    std::string bytes = input.substr(0, kMaxHelpBytes);
    HelpDoc doc;
    size_t at = 0;
    while (at < bytes.size()) {
        size_t end = bytes.find_first_of("\r\n", at);
        if (end == std::string::npos) end = bytes.size();
        std::string raw = bytes.substr(at, end - at);
        at = end;
        if (at < bytes.size() && bytes[at] == '\r') ++at;
        if (at < bytes.size() && bytes[at] == '\n' && (at == end || bytes[at - 1] == '\r')) ++at;
        size_t hashes = raw.find_first_not_of('#');
        bool isHeading = hashes >= 1 && hashes <= 3 && hashes < raw.size() && raw[hashes] == ' ';
        if (isHeading) {
            std::string title = trimmed(shown(raw.substr(hashes + 1)));
            doc.headings.push_back(HelpHeading{static_cast<int>(hashes), title, doc.lines.size()});
            doc.lines.push_back(title);
        } else {
            doc.lines.push_back(shown(raw));
        }
        doc.heading.push_back(isHeading);
    }
    return doc;
}

namespace {

// The character of s at i as the line-breaking rule takes it.
bool closesAt(const std::string& s, size_t i) {
    const auto c = static_cast<unsigned char>(s[i]);
    const auto t = lead(c) && i + 1 < s.size() ? static_cast<unsigned char>(s[i + 1]) : static_cast<unsigned char>(0);
    return kinsoku::closing(c, t);
}

// Where a row cut at cut (no blank before it) ends instead: moved back over
// a closing mark that would begin the next row and an opening one that would
// end this row, as long as something is left on the row.
size_t kinsokuCut(const std::string& s, size_t start, size_t cut) {
    std::vector<size_t> at;   // the characters' starts from start to cut
    for (size_t i = start; i < cut;) {
        at.push_back(i);
        i += lead(static_cast<unsigned char>(s[i])) && i + 1 < s.size() ? 2 : 1;
    }
    size_t k = at.size();
    auto opensAt = [&](size_t i) {
        const auto c = static_cast<unsigned char>(s[i]);
        const auto t = lead(c) && i + 1 < s.size() ? static_cast<unsigned char>(s[i + 1]) : static_cast<unsigned char>(0);
        return kinsoku::opening(c, t);
    };
    auto forbidden = [&](size_t k) { return closesAt(s, k < at.size() ? at[k] : cut) || opensAt(at[k - 1]); };
    while (k > 1 && forbidden(k)) --k;
    // No place on the row keeps the rule: the row is cut where it was.
    return k == at.size() || forbidden(k) ? cut : at[k];
}

}  // namespace

std::vector<HelpRow> layoutHelp(const HelpDoc& doc, int columns) {
    size_t width = columns < 1 ? 1 : static_cast<size_t>(columns);
    std::vector<HelpRow> rows;
    for (size_t l = 0; l < doc.lines.size(); ++l) {
        const std::string& s = doc.lines[l];
        size_t start = 0;
        do {
            // The characters that fit, and the last blank among them; a row
            // cut where no blank is never begins with a closing mark nor ends
            // with an opening one.
            size_t i = start, breakAt = std::string::npos;
            while (i < s.size()) {
                size_t w = lead(static_cast<unsigned char>(s[i])) && i + 1 < s.size() ? 2 : 1;
                if (i - start + w > width) break;
                if (s[i] == ' ') breakAt = i + 1;
                i += w;
            }
            if (i == start && i < s.size())   // a character wider than the row
                i += lead(static_cast<unsigned char>(s[i])) && i + 1 < s.size() ? 2 : 1;
            size_t end = i < s.size() && breakAt != std::string::npos ? breakAt : i;
            if (end == i && i < s.size()) end = kinsokuCut(s, start, i);
            rows.push_back(HelpRow{l, start, end});
            start = end;
        } while (start < s.size());
    }
    return rows;
}

size_t rowOfLine(const std::vector<HelpRow>& rows, size_t line) {
    for (size_t r = 0; r < rows.size(); ++r)
        if (rows[r].line >= line) return r;
    return rows.size();
}

}  // namespace emu::help
