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
    bool inBlock = false, inHeader = false, done = false;
    long start = 0;          // the work file's position before the block's "[start]"
    std::string blockNam, blockExe;

    bool matches() const { return blockNam == nam && lstrcmpi(blockExe.c_str(), exe.c_str()) == 0; }
};

// Whether the line's first token may be "[start]".
bool mayStartBlock(const char* s) {
    while (*s == ' ' || *s == '\t') ++s;
    return *s == '[';
}

}  // namespace

std::string keysetWorkPath(const char* path, std::string* dir) {
    CsmallMemory256 d;
    cutBtmOfFil(d, path);
    if (dir) *dir = d.strPtr;
    return std::string(d.strPtr) + "\\swivel.~wk";
}

std::string keysetBlockText(const keysetBlock& ks) {
    std::string s = "[start]\r\nname: " + ks.nam + "\r\nprogram: " + upper(ks.exe) + "    " +
                    ks.proNam + "\r\ncomment: " + ks.cmt + "\r\nlist: \r\n";
    for (size_t i = 0; i < ks.src.size(); ++i) {
        const std::string src = trimmed(ks.src[i]);
        const std::string dst = i < ks.dst.size() ? trimmed(ks.dst[i]) : std::string();
        const std::string cmt = i < ks.keyCmt.size() ? trimmed(ks.keyCmt[i]) : std::string();
        // The blank bottom row, and a rule without either side, are no rules.
        if (src.empty() || dst.empty()) continue;
        s += src + "\t-->\t" + dst + "\t// " + cmt + "\r\n";
    }
    return s + "\r\n\r\n";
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
    bool ok = true;
    long tail = -1;          // where a Ctrl-Z ends the source's text
    bool lineOpen = false;   // the last byte copied is no line end
    char buf[DEF_LINE_MAX + 2];
    defLine l;

    // The block just ended is the key set's: its copy is dropped and the new
    // block takes its place.
    auto endBlock = [&] {
        if (!b.inBlock || b.done || !b.matches()) return true;
        b.done = out.blockFound = true;
        b.inHeader = false;
        return dfseek(work, b.start, SEEK_SET) == 0 && put(work, block);
    };

    while (ok) {
        if (!dfgets(buf, sizeof buf, src)) break;
        size_t n = std::strlen(buf);
        if (const char* z = static_cast<const char*>(std::memchr(buf, ctrlZ, n))) {
            const size_t read = n;
            n = static_cast<size_t>(z - buf);
            tail = dftell(src) - static_cast<long>(read - n);
            buf[n] = '\0';
        }
        // Rule lines are only looked at for the start of the next block.
        if (n > 0 && (b.inHeader || (!b.done && mayStartBlock(buf)))) {
            l.set(buf);
            const char* t = l.first();
            if (!b.done && t && lstrcmpi(t, "[start]") == 0) {
                ok = endBlock();
                if (!b.done) {
                    b.inBlock = b.inHeader = true;
                    b.start = dftell(work);
                    b.blockNam.clear();
                    b.blockExe.clear();
                }
            } else if (b.inHeader && !b.done && t) {
                if (lstrcmpi(t, "list:") == 0) {
                    b.inHeader = false;
                } else if (std::strcmp(t, "program:") == 0) {
                    const char* e = l.next();
                    b.blockExe = e && e[0] != '\n' ? e : "";
                } else if (std::strcmp(t, "name:") == 0) {
                    b.blockNam = trimmed(l.restAfter(t));
                }
            }
        }
        if (n > 0) {
            ok = ok && put(work, buf, n);
            lineOpen = buf[n - 1] != '\n';
        }
        if (tail >= 0) break;
    }
    if (ok) ok = endBlock();
    if (ok && !b.done && !deleteOnly) {
        // A last line without its line end would run into "[start]".
        if (lineOpen) ok = put(work, "\r\n", 2);
        ok = ok && put(work, block);
    }
    if (ok && tail >= 0) {
        // The Ctrl-Z and anything behind it stay at the end.
        ok = dfseek(src, tail, SEEK_SET) == 0;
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
        if (created) dremove(path);
        out.result = keysetSaveResult::cannotReplace;
        return out;
    }
    return out;
}
