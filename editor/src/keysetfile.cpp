// The file is copied through in binary, so that its line ends, a closing
// Ctrl-Z and whatever else it holds outside the saved block reach the new
// file byte for byte; only the block written is the editor's own text.
#include "keysetfile.h"

#include <cstring>

#include "defline.h"
#include "locallib/freemem.h"
#include "locallib/lfile.h"
#include "platform/win.h"

namespace {

constexpr char ctrlZ = 0x1A;

bool put(DOSFILE* f, const char* data, size_t n) { return n == 0 || dfwrite(data, 1, n, f) == n; }
bool put(DOSFILE* f, const std::string& s) { return put(f, s.data(), s.size()); }

std::string upper(const std::string& s) {
    std::string u = s;
    AnsiUpper(u.data());
    return u;
}

// The search through the blocks of the file being copied.
struct blockSearch {
    std::string nam, exe;   // what is searched for, trimmed
    int which = 0;          // the matching block wanted, from 0
    int matches = 0;        // the matching blocks met so far
    bool inBlock = false, inHeader = false, done = false;
    bool replacing = false;  // in the rules of the block wanted
    long start = 0;          // the work file's position before the block's "[start]"
    std::string blockNam, blockExe;

    bool matchesKeyset() const { return blockNam == nam && lstrcmpi(blockExe.c_str(), exe.c_str()) == 0; }
    // Whether the block whose header has just been read is the one wanted:
    // its lines need not be copied, as the new block takes their place.
    bool wanted() const { return replacing && !done; }
    // Whether the block just ended is the one wanted.
    bool ended() {
        if (!inBlock || done || !matchesKeyset()) return false;
        return matches++ == which;
    }
    // One line's tokens: a block's start (true), or a header line taken in.
    bool line(defLine& l) {
        const char* t = l.first();
        if (!done && t && lstrcmpi(t, "[start]") == 0) return true;
        if (inHeader && !done && t) {
            if (lstrcmpi(t, "list:") == 0) {
                inHeader = false;
                replacing = matches == which && matchesKeyset();
            } else if (std::strcmp(t, "program:") == 0) {
                const char* e = l.next();
                blockExe = e && e[0] != '\n' ? e : "";
            } else if (std::strcmp(t, "name:") == 0) {
                blockNam = trimmed(l.restAfter(t));
            }
        }
        return false;
    }
    void begin(long at) {
        inBlock = inHeader = true;
        replacing = false;
        start = at;
        blockNam.clear();
        blockExe.clear();
    }
};

// Whether the line's first token may be "[start]".
bool mayStartBlock(const char* s, size_t n) {
    size_t i = 0;
    while (i < n && (s[i] == ' ' || s[i] == '\t')) ++i;
    return i < n && s[i] == '[';
}

// The line's text: up to a Ctrl-Z, which ends the file's text.
size_t textOf(const std::string& line, bool* ctrlZSeen) {
    const size_t z = line.find(ctrlZ);
    *ctrlZSeen = z != std::string::npos;
    return *ctrlZSeen ? z : line.size();
}

// The blocks of the file that match b's name and program.
int countMatches(const char* path, blockSearch b) {
    DOSFILE* f = dfopen(path, "rb");
    if (!f) return 0;
    std::string line;
    defLine l;
    bool z = false;
    while (!z && readWholeLine(f, line)) {
        const size_t n = textOf(line, &z);
        if (n == 0 || !(b.inHeader || mayStartBlock(line.data(), n))) continue;
        l.set(line.data(), n);
        if (b.line(l)) {
            b.ended();
            b.begin(0);
        }
    }
    b.ended();
    dfclose(f);
    return b.matches;
}

}  // namespace

bool keysetOrigin::isBlockOf(const char* file, const keysetBlock& ks) const {
    return !path.empty() && lstrcmpi(path.c_str(), file) == 0 && nam == trimmed(ks.nam) &&
           lstrcmpi(exe.c_str(), trimmed(ks.exe).c_str()) == 0;
}

int countKeysetBlocks(const char* path, const keysetBlock& ks) {
    blockSearch b;
    b.nam = trimmed(ks.nam);
    b.exe = trimmed(ks.exe);
    return countMatches(path, b);
}

std::string keysetWorkPath(const char* path, std::string* dir) {
    CsmallMemory256 d;
    cutBtmOfFil(d, path);
    if (dir) *dir = d.strPtr;
    const std::string base = std::string(d.strPtr) + "\\swivel.~w";
    if (!dexists((base + "k").c_str())) return base + "k";
    for (char n = '1'; n <= '9'; ++n)
        if (!dexists((base + n).c_str())) return base + n;
    return base + "k";
}

std::string keysetBlockText(const keysetBlock& ks) {
    std::string s = "[start]\r\nname: " + ks.nam + "\r\nprogram: " + upper(ks.exe) + "    " +
                    ks.proNam + "\r\ncomment: " + ks.cmt + "\r\nlist: \r\n";
    // Built in place: a key set of thousands of rules is written at about
    // the cost of copying its text.
    size_t size = s.size() + 4;
    for (size_t i = 0; i < ks.src.size(); ++i) size += ks.src[i].size() + 12;
    for (const std::string& t : ks.dst) size += t.size();
    for (const std::string& t : ks.keyCmt) size += t.size();
    s.reserve(size);
    for (size_t i = 0; i < ks.src.size(); ++i) {
        const std::string_view src = trimmedView(ks.src[i]);
        const std::string_view dst = i < ks.dst.size() ? trimmedView(ks.dst[i]) : std::string_view();
        const std::string_view cmt = i < ks.keyCmt.size() ? trimmedView(ks.keyCmt[i]) : std::string_view();
        // A row of a comment alone is a note among the rules.
        if (src.empty() && dst.empty() && !cmt.empty()) {
            s.append("// ").append(cmt).append("\r\n");
            continue;
        }
        // The blank bottom row, and a rule without either side, are no rules.
        if (src.empty() || dst.empty()) continue;
        s.append(src).append("\t-->\t").append(dst).append("\t// ").append(cmt).append("\r\n");
    }
    return s.append("\r\n\r\n");
}

keysetSaveOutcome saveKeysetFile(const char* path, const keysetBlock& ks, bool deleteOnly) {
    keysetSaveOutcome out;
    out.workPath = keysetWorkPath(path, &out.dir);

    bool created = false;
    DOSFILE* src = dfopen(path, "rb");
    if (!src && !dexists(path)) {
        src = dfopen(path, "w+b");
        created = src != nullptr;
    }
    if (!src) {
        out.result = keysetSaveResult::cannotOpen;
        return out;
    }
    // A file that was read but may not be written is said so before any
    // work file is made.
    if (!created) {
        DOSFILE* probe = dfopen(path, "r+b");
        if (!probe && derrno() == DERR_ACCES) {
            dfclose(src);
            out.result = keysetSaveResult::readOnly;
            return out;
        }
        if (probe) dfclose(probe);
    }
    DOSFILE* work = dfopen(out.workPath.c_str(), "w+b");
    if (!work) {
        dfclose(src);
        if (created) dremove(path);
        out.result = keysetSaveResult::cannotMakeWork;
        return out;
    }

    const std::string block = deleteOnly ? std::string() : keysetBlockText(ks);
    blockSearch b;
    b.nam = trimmed(ks.nam);
    b.exe = trimmed(ks.exe);
    b.which = ks.which >= 0 ? ks.which : countMatches(path, b) - 1;
    bool ok = true;
    long tail = -1;          // where a Ctrl-Z ends the source's text
    bool lineOpen = false;   // the last byte copied is no line end
    std::string line;
    defLine l;

    // The block just ended is the key set's: its copy is dropped and the new
    // block takes its place.
    auto endBlock = [&] {
        if (!b.ended()) return true;
        b.done = out.blockFound = true;
        b.inHeader = false;
        return dfseek(work, b.start, SEEK_SET) == 0 && put(work, block);
    };

    while (ok && readWholeLine(src, line)) {
        bool z = false;
        const size_t n = textOf(line, &z);
        if (z) tail = dftell(src) - static_cast<long>(line.size() - n);
        // Rule lines are only looked at for the start of the next block.
        if (n > 0 && (b.inHeader || (!b.done && mayStartBlock(line.data(), n)))) {
            l.set(line.data(), n);
            if (b.line(l)) {
                ok = endBlock();
                if (!b.done) b.begin(dftell(work));
            }
        }
        if (n > 0 && !b.wanted()) {
            ok = ok && put(work, line.data(), n);
            lineOpen = line[n - 1] != '\n';
        }
        if (z) break;
    }
    if (ok) ok = endBlock();
    out.which = b.done ? b.which : b.matches;
    if (ok && !b.done && !deleteOnly) {
        // A last line without its line end would run into "[start]".
        if (lineOpen) ok = put(work, "\r\n", 2);
        ok = ok && put(work, block);
    }
    if (ok && tail >= 0) {
        // The Ctrl-Z and anything behind it stay at the end.
        ok = dfseek(src, tail, SEEK_SET) == 0;
        char buf[4096];
        for (size_t r; ok && (r = dfread(buf, 1, sizeof buf, src)) > 0;) ok = put(work, buf, r);
    }
    ok = ok && dftruncate(work) == 0;
    dfclose(src);
    ok = dfclose(work) == 0 && ok;
    if (!ok) {
        dremove(out.workPath.c_str());
        if (created) dremove(path);
        out.result = keysetSaveResult::cannotWrite;
        return out;
    }
    if (dreplace(out.workPath.c_str(), path) != 0) {
        // New contents that did not reach the disk are no edit to keep.
        const bool unsynced = derrno() == DERR_IO;
        if (unsynced) dremove(out.workPath.c_str());
        if (created) dremove(path);
        out.result = unsynced ? keysetSaveResult::cannotWrite : keysetSaveResult::cannotReplace;
        return out;
    }
    return out;
}
