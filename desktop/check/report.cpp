// The findings as compilers print theirs, or as one JSON document.
#include <cstdio>
#include <ostream>

#include "check.h"

namespace check {
namespace {

const char* severityWord(Severity s) { return s == Severity::error ? "error" : "warning"; }

// A line of 0 or less means the finding concerns the whole file, so the path stands alone, without
// ":0". The file number indexes o.files unchecked and has to come from the same Options the run
// was made with.
std::string place(const Options& o, size_t file, int line)
{
    return line > 0 ? o.files[file] + ":" + std::to_string(line) : o.files[file];
}

// Bytes from 0x80 up pass through as they are, so the text has to be UTF-8 already for the
// document to be valid JSON; code page 932 strings need converting first.
std::string json(const std::string& s)
{
    std::string out = "\"";
    // Read as unsigned: where char is signed, a UTF-8 lead byte would be negative and pass for a
    // control character below 0x20.
    for (unsigned char c : s) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20) {
                char b[8];
                std::snprintf(b, sizeof b, "\\u%04x", c);
                out += b;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    return out + "\"";
}

}  // namespace

void printText(const Options& o, const Result& r, std::ostream& out)
{
    // Findings and explained rules merged by place, the findings first.
    size_t f = 0;
    // Both lists have to be in order of file, then line, or the merge prints them out of place.
    size_t k = 0;
    while (f < r.findings.size() || k < r.rules.size()) {
        const bool finding =
            k >= r.rules.size() ||
            (f < r.findings.size() &&
             (r.findings[f].file != r.rules[k].file ? r.findings[f].file < r.rules[k].file
                                                    : r.findings[f].line <= r.rules[k].line));
        if (finding) {
            const Finding& x = r.findings[f++];
            out << place(o, x.file, x.line) << ": " << severityWord(x.severity) << ": "
                << x.message << " [" << x.code << "]\n";
            continue;
        }
        const RuleView& v = r.rules[k++];
        const std::string at = place(o, v.file, v.line);
        out << at << ": rule: " << v.source << " --> " << v.destination << "\n" << at << ": posts:";
        for (const std::string& w : v.posts)
            out << ' ' << w;
        out << '\n';
    }
}

void printJson(const Options& o, const Result& r, std::ostream& out)
{
    // Counted while the findings are written, which is why the totals follow the list in the
    // document.
    int errors = 0;
    int warnings = 0;
    out << "{\"layout\": " << json(o.layout == emu::Layout::us101 ? "us101" : "jp106")
        << ",\n \"findings\": [";
    for (size_t i = 0; i < r.findings.size(); ++i) {
        const Finding& x = r.findings[i];
        (x.severity == Severity::error ? errors : warnings)++;
        // The separator goes before an item, so no comma trails the last one and an empty list
        // closes as "[]".
        out << (i ? ",\n  " : "\n  ") << "{\"file\": " << json(o.files[x.file])
            << ", \"line\": " << x.line << ", \"severity\": " << json(severityWord(x.severity))
            << ", \"code\": " << json(x.code) << ", \"message\": " << json(x.message)
            << ", \"keyset\": " << (x.inKeyset ? json(x.keyset) : "null") << "}";
    }
    out << "],\n \"errors\": " << errors << ", \"warnings\": " << warnings;
    // Without --explain the "rules" member is absent, not empty.
    if (o.explain) {
        out << ",\n \"rules\": [";
        for (size_t i = 0; i < r.rules.size(); ++i) {
            const RuleView& v = r.rules[i];
            out << (i ? ",\n  " : "\n  ") << "{\"file\": " << json(o.files[v.file])
                << ", \"line\": " << v.line << ", \"keyset\": " << json(v.keyset)
                << ", \"source\": " << json(v.source) << ", \"destination\": "
                << json(v.destination) << ", \"posts\": [";
            for (size_t w = 0; w < v.posts.size(); ++w)
                out << (w ? ", " : "") << json(v.posts[w]);
            out << "]}";
        }
        out << "]";
    }
    out << "}\n";
}

}  // namespace check
