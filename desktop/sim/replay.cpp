/*
 * Swaps an edited file into a script and reports what that changes. readReplacement checks the
 * argument and loads the host file as UTF-8 lines, applyReplacement puts those lines into the
 * command list, and once both runs are done printComparison sets their results side by side, using
 * unifiedDiff for texts and keys. A bad argument comes back as false with a reason, whereas the
 * comparison's return value says whether something differed.
 */
#include "replay.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "boundedread.h"
#include "cp932.h"

namespace sim {

namespace {

// Letter case does not count in paths on the drive. The casts are there because toupper must not
// be given a negative char.
bool sameText(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// A final newline does not add an empty line: "a\r\nb\n" gives "a" and "b", while "a\n\n" gives
// "a" and an empty line.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < text.size()) {
        size_t nl = text.find('\n', at);
        std::string l = text.substr(at, nl == std::string::npos ? std::string::npos : nl - at);
        if (!l.empty() && l.back() == '\r') l.pop_back();
        lines.push_back(l);
        if (nl == std::string::npos) break;
        at = nl + 1;
    }
    return lines;
}

}  // namespace

bool readReplacement(const std::string& arg, Replacement* r, std::string* why) {
    // The first '=' splits the argument, so the host file's name may hold more of them but the
    // drive path may not.
    size_t eq = arg.find('=');
    if (eq == std::string::npos || eq == 0 || eq + 1 == arg.size()) {
        *why = "\"" + arg + "\" is not DOSPATH=HOSTFILE (such as C:\\SWIVEL\\SWIVEL.DEF=edited.def)";
        return false;
    }
    r->dosPath = arg.substr(0, eq);
    r->hostFile = arg.substr(eq + 1);
    const std::string& d = r->dosPath;
    // The size test comes first, so that the characters indexed after it exist. It also refuses a
    // bare "C:\", which names no file.
    bool onDrive = d.size() > 3 && (d[0] == 'C' || d[0] == 'c') && d[1] == ':' && d[2] == '\\' &&
                   d.back() != '\\' && d.find(':', 2) == std::string::npos &&
                   std::none_of(d.begin(), d.end(), [](char c) {
                       // Without the cast, bytes from 0x80 up could be negative and count as
                       // control characters.
                       return static_cast<unsigned char>(c) < 0x20 || c == '/' || c == '"' || c == ' ';
                   });
    if (!onDrive) {
        *why = "\"" + d + "\" is not a file on the desktop's drive: give its full path, such as C:\\SWIVEL\\SWIVEL.DEF";
        return false;
    }
    std::ifstream f(r->hostFile, std::ios::binary);
    if (!f) {
        *why = "cannot read " + r->hostFile;
        return false;
    }
    std::string bytes;
    if (!readBounded(f, &bytes, kDefinitionMax)) {
        *why = r->hostFile + " is longer than 8 MiB (8388608 bytes), the most a definition file may be";
        return false;
    }
    // A file can open and still fail midway, and a partial read must not pass for the whole
    // definition.
    if (f.bad()) {
        *why = "cannot read " + r->hostFile;
        return false;
    }
    if (bytes.find('\0') != std::string::npos || (!isUtf8(bytes) && cp932Valid(bytes) != bytes.size())) {
        *why = r->hostFile + " is not a text file (neither UTF-8 nor Shift-JIS)";
        return false;
    }
    // The lines stay UTF-8 because Runner::runFile converts them to code page 932 when the command
    // runs.
    r->lines = splitLines(isUtf8(bytes) ? bytes : cp932ToUtf8(bytes));
    return true;
}

void applyReplacement(std::vector<Command>* commands, const Replacement& r) {
    bool found = false;
    for (Command& c : *commands) {
        if (c.op == Op::File && sameText(c.path, r.dosPath)) {
            c.lines = r.lines;
            found = true;
        }
    }
    if (found) return;
    Command c;
    c.op = Op::File;
    c.path = r.dosPath;
    c.lines = r.lines;
    // Runner::exec prints this after "> ", so the transcript shows which host file was put in.
    c.source = "file " + r.dosPath + " (from " + r.hostFile + ")";
    // Steps over the leading commands that need no running desktop and stops at the first heading
    // or other command. Runner::exec boots before a command of another kind, so a place behind one
    // would be too late for the programs' start.
    auto at = commands->begin();
    while (at != commands->end() && at->op != Op::Heading) {
        When w = commandEntry(at->op).when;
        if (w != When::kBeforeStart && w != When::kNoBoot) break;
        ++at;
    }
    commands->insert(at, c);
}

std::vector<std::string> unifiedDiff(const std::vector<std::string>& a, const std::vector<std::string>& b,
                                     const std::string& nameA, const std::string& nameB) {
    // The common start and end set aside, the middle by its longest common
    // subsequence (a middle too long for that is shown removed and added).
    size_t pre = 0;
    while (pre < a.size() && pre < b.size() && a[pre] == b[pre]) ++pre;
    if (pre == a.size() && pre == b.size()) return {};
    // The suffix is measured against what the prefix left over, so no line counts twice. For {x}
    // and {x, x} the prefix is 1 and the suffix 0, which leaves one added line.
    size_t suf = 0;
    while (suf < a.size() - pre && suf < b.size() - pre && a[a.size() - 1 - suf] == b[b.size() - 1 - suf]) ++suf;
    const size_t n = a.size() - pre - suf, m = b.size() - pre - suf;
    // Both positions are kept even for a one-sided edit, because a hunk header takes its two
    // starts from the hunk's first edit.
    struct Edit {
        char kind;   // ' ', '-', '+'
        size_t ia, ib;
    };
    std::vector<Edit> edits;
    for (size_t i = 0; i < pre; ++i) edits.push_back({' ', i, i});
    // The product is the table's size in cells: 2000 by 2000 lines just fits, 2001 by 2000 does
    // not.
    if (n * m <= 4000000) {
        std::vector<std::vector<uint32_t>> lcs(n + 1, std::vector<uint32_t>(m + 1, 0));
        // Filled from the end, so that lcs[i][j] is the most lines the rest of a from i and the
        // rest of b from j have in common. The extra row and column of zeros stand for an empty
        // rest.
        for (size_t i = n; i-- > 0;)
            for (size_t j = m; j-- > 0;)
                lcs[i][j] = a[pre + i] == b[pre + j] ? lcs[i + 1][j + 1] + 1 : std::max(lcs[i + 1][j], lcs[i][j + 1]);
        size_t i = 0, j = 0;
        // Walks forward along the longer remainder, and a tie goes to the removal. j == m is
        // tested before the table is read, since lcs[i][j + 1] would then lie past the row.
        while (i < n || j < m) {
            if (i < n && j < m && a[pre + i] == b[pre + j]) {
                edits.push_back({' ', pre + i++, pre + j++});
            } else if (i < n && (j == m || lcs[i + 1][j] >= lcs[i][j + 1])) {
                edits.push_back({'-', pre + i++, pre + j});   // removals first, as diff writes them
            } else {
                edits.push_back({'+', pre + i, pre + j++});
            }
        }
    } else {
        for (size_t i = 0; i < n; ++i) edits.push_back({'-', pre + i, pre});
        for (size_t j = 0; j < m; ++j) edits.push_back({'+', pre + n, pre + j});
    }
    for (size_t k = 0; k < suf; ++k) edits.push_back({' ', pre + n + k, pre + m + k});

    std::vector<std::string> out = {"--- " + nameA, "+++ " + nameB};
    constexpr size_t kContext = 3;
    size_t e = 0;
    while (e < edits.size()) {
        while (e < edits.size() && edits[e].kind == ' ') ++e;
        if (e == edits.size()) break;
        size_t from = e > kContext ? e - kContext : 0, to = e;
        // A hunk runs on while changes come within twice the context.
        for (size_t k = e; k < edits.size(); ++k) {
            // k - to is the distance from the last change, so six unchanged lines between two
            // changes stay in one hunk and seven end it. With changes at edits 10 and 18, the
            // first hunk stops before 14 and the second starts at 15, so they do not overlap.
            if (edits[k].kind != ' ') to = k;
            else if (k - to > 2 * kContext) break;
        }
        to = std::min(edits.size(), to + 1 + kContext);
        size_t countA = 0, countB = 0;
        for (size_t k = from; k < to; ++k) {
            if (edits[k].kind != '+') ++countA;
            if (edits[k].kind != '-') ++countB;
        }
        // Line numbers count from 1, but an empty side names the line before it, and a count of 1
        // is left out. One line added to an empty list gives "@@ -0,0 +1 @@".
        auto range = [](size_t start, size_t count) {
            return std::to_string(count ? start + 1 : start) + (count == 1 ? "" : "," + std::to_string(count));
        };
        out.push_back("@@ -" + range(edits[from].ia, countA) + " +" + range(edits[from].ib, countB) + " @@");
        for (size_t k = from; k < to; ++k)
            out.push_back(std::string(1, edits[k].kind) +
                          (edits[k].kind == '+' ? b[edits[k].ib] : a[edits[k].ia]));
        e = to;
    }
    return out;
}

bool printComparison(std::FILE* out, const std::vector<ProgramResult>& recorded,
                     const std::vector<ProgramResult>& edited, const std::string& edit) {
    auto put = [&](const std::string& l) {
        std::fputs(l.c_str(), out);
        std::fputc('\n', out);
    };
    bool differs = false;
    const size_t n = std::max(recorded.size(), edited.size());
    // Programs are paired by their place in the two lists, not by name, so both runs must list
    // them in the same order.
    for (size_t i = 0; i < n; ++i) {
        if (i >= recorded.size() || i >= edited.size()) {
            const ProgramResult& p = i < recorded.size() ? recorded[i] : edited[i];
            put(p.program + ": runs " + (i < recorded.size() ? "only as recorded" : "only with " + edit));
            differs = true;
            continue;
        }
        const ProgramResult& a = recorded[i];
        const ProgramResult& b = edited[i];
        // keys has no part in this decision; it is used further down for the diff in words.
        if (a.messages == b.messages && a.text == b.text) {
            put(a.program + ": the same (" + std::to_string(a.messages.size()) + " messages)");
            continue;
        }
        differs = true;
        // If one list is the beginning of the other, k stops at the shorter one's end and that
        // side shows "(no more messages)".
        size_t k = 0;
        while (k < a.messages.size() && k < b.messages.size() && a.messages[k] == b.messages[k]) ++k;
        put(a.program + ": differs from message " + std::to_string(k + 1) + " on");
        put("  as recorded:  " + (k < a.messages.size() ? a.messages[k] : "(no more messages)"));
        put("  with the copy: " + (k < b.messages.size() ? b.messages[k] : "(no more messages)"));
        put("  text before: " + quote(a.text));
        put("  text after:  " + quote(b.text));
        // splitLines drops the line ends, so texts that differ in nothing else give no diff here
        // although the check above tells them apart.
        for (const std::string& l : unifiedDiff(splitLines(a.text), splitLines(b.text),
                                                a.program + " text as recorded",
                                                b.program + " text with " + edit))
            put(l);
        for (const std::string& l : unifiedDiff(a.keys, b.keys, a.program + " received keys as recorded",
                                                b.program + " received keys with " + edit))
            put(l);
    }
    return differs;
}

}  // namespace sim
