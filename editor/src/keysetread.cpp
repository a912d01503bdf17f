#include "keysetread.h"

#include <cstring>

#include "defline.h"
#include "platform/win.h"

namespace {

bool isStart(const char* t) { return t && lstrcmpi(t, "[start]") == 0; }
bool isList(const char* t) { return t && lstrcmpi(t, "list:") == 0; }
bool isLineEnd(const char* t) { return t && t[0] == '\n'; }

// Tokens of a column, each followed by one blank, up to the token that ends
// it ("-->", a comment, the line end) or the end of the line; that token, or
// null, is left in stop.
std::string column(defLine& l, const char* t, const char*& stop) {
    std::string s;
    for (; t; t = l.next()) {
        if (std::strcmp(t, "-->") == 0 || startsWith(t, "//") || isLineEnd(t)) break;
        s += t;
        s += ' ';
    }
    stop = t;
    return s;
}

// The text behind a comment marker token: after the "//" and its separator
// when the token is just "//", trimmed at both ends.
std::string commentAfter(const defLine& l, const char* marker) {
    return trimmed(l.restFrom(marker, std::strcmp(marker, "//") == 0 ? 3 : 2));
}

bool splitRule(defLine& l, const char* t, keysetRow& row) {
    if (!t || isLineEnd(t)) return false;
    row.src.clear();
    row.dst.clear();
    row.cmt.clear();
    if (startsWith(t, "//")) {
        // A note of its own among the rules: a row with its text in the
        // comment column and neither side, written back as a note, so that
        // a save keeps what the person wrote there. An empty one is none.
        row.cmt = commentAfter(l, t);
        return !row.cmt.empty();
    }
    const char* stop = nullptr;
    row.src = column(l, t, stop);
    if (!stop || std::strcmp(stop, "-->") != 0) return true;
    row.dst = column(l, l.next(), stop);
    if (stop && startsWith(stop, "//")) row.cmt = commentAfter(l, stop);
    return true;
}

}  // namespace

bool splitRuleLine(const char* line, keysetRow& row) {
    defLine l;
    l.set(line);
    return splitRule(l, l.first(), row);
}

bool readKeysetHeaders(const char* path, std::vector<keysetHeaderLine>& out) {
    out.clear();
    DOSFILE* f = dfopen(path, "r");
    if (!f) return false;
    std::string line;
    defLine l;
    bool inHeader = false, seenStart = false, first = false;
    while (readWholeLine(f, line)) {
        l.set(line);
        const char* t = l.first();
        if (!seenStart) {
            if (!isStart(t)) continue;
            seenStart = inHeader = first = true;
            continue;
        }
        if (!inHeader) {
            // Rule lines up to the next block; its "[start]" line is read as a
            // header line.
            if (!startsWith(t, "[start]")) continue;
            inHeader = first = true;
        }
        if (!t) continue;
        if (std::strcmp(t, "program:") == 0) {
            keysetHeaderLine h;
            h.program = true;
            const char* exe = l.next();
            if (!exe || isLineEnd(exe)) continue;
            h.exe = exe;
            h.text = trimmed(l.restAfter(exe));
            h.blockStart = first;
            first = false;
            out.push_back(std::move(h));
        } else if (std::strcmp(t, "name:") == 0) {
            keysetHeaderLine h;
            h.text = trimmed(l.restAfter(t));
            h.blockStart = first;
            first = false;
            out.push_back(std::move(h));
        } else if (isList(t)) {
            inHeader = false;
        }
    }
    dfclose(f);
    return true;
}

bool readKeyset(const char* path, const char* name, const char* exe, keysetFound& out, int which) {
    out = keysetFound{};
    DOSFILE* f = dfopen(path, "r");
    if (!f) return false;
    std::string line;
    defLine l;
    bool seenStart = false, inHeader = false, matching = false;
    std::string blockNam, blockExe, blockCmt;
    while (readWholeLine(f, line)) {
        l.set(line);
        const char* t = l.first();
        if (!seenStart && !isStart(t)) continue;
        if (startsWith(t, "[start]")) {
            // A block's missing lines read as empty, as the writer takes them.
            seenStart = inHeader = true;
            matching = false;
            blockNam.clear();
            blockExe.clear();
            blockCmt.clear();
            continue;
        }
        if (inHeader) {
            if (!t) continue;
            if (std::strcmp(t, "program:") == 0) {
                const char* e = l.next();
                blockExe = e && !isLineEnd(e) ? e : "";
                continue;
            }
            if (std::strcmp(t, "name:") == 0) {
                blockNam = trimmed(l.restAfter(t));
                continue;
            }
            if (std::strcmp(t, "comment:") == 0) {
                blockCmt = trimmed(l.restAfter(t), 1);
                if (blockCmt.size() > KEYSET_CMT_MAX) blockCmt.resize(KEYSET_CMT_MAX);
                continue;
            }
            if (!isList(t)) continue;
            inHeader = false;
            matching = false;
            if (blockNam == name && (!exe || !*exe || lstrcmpi(blockExe.c_str(), exe) == 0)) {
                const int k = out.matches++;
                matching = which < 0 || k == which;
            }
            if (matching) {
                out.matched = true;
                out.nam = name;
                out.exe = blockExe;
                out.cmt = blockCmt;
                out.rows.clear();
            }
            // The rest of the "list:" line is a rule line.
            if (!matching) continue;
            std::string rest = l.restAfter(t) + "\n";
            keysetRow row;
            if (splitRuleLine(rest.c_str(), row)) out.rows.push_back(std::move(row));
            continue;
        }
        if (!matching) continue;
        keysetRow row;
        if (splitRule(l, t, row)) out.rows.push_back(std::move(row));
    }
    dfclose(f);
    return true;
}
