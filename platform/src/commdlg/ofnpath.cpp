// Names, folders, filters and the record's result of the file dialogs.
#include "ofnpath.h"

#include <cctype>
#include <cstring>

namespace emu::commdlg {
namespace {

bool lead(char c) { return IsDBCSLeadByte(static_cast<BYTE>(c)); }
// Only for a byte known to start a character: the loops here step over lead and trail byte
// together before they ask.
bool separator(char c) { return c == '\\' || c == '/'; }

// The parts of a path between its separators, each as typed.
std::vector<std::string> parts(const std::string& s) {
    std::vector<std::string> out;
    std::string cur;
    for (size_t i = 0; i < s.size(); ++i) {
        // A double-byte character is copied whole. A lead byte that ends the text has no partner
        // and is kept as a single byte.
        if (lead(s[i]) && i + 1 < s.size()) {
            cur += s[i];
            cur += s[++i];
        } else if (separator(s[i])) {
            // Empty parts are kept, so "\A" gives "" and "A"; fullPath skips them.
            out.push_back(cur);
            cur.clear();
        } else {
            cur += s[i];
        }
    }
    out.push_back(cur);
    return out;
}

std::string upper(std::string s) {
    AnsiUpper(s.data());
    return s;
}

// Writes the size a text needs into the first WORD of a buffer too small for it.
void tellSize(LPSTR buffer, DWORD size, size_t need) {
    // The size takes two bytes, so a smaller buffer is left alone.
    if (!buffer || size < 2) return;
    // Low byte first: a need of 300 (0x012C) is stored as 0x2C, 0x01.
    buffer[0] = static_cast<char>(need & 0xFF);
    buffer[1] = static_cast<char>((need >> 8) & 0xFF);
}

}  // namespace

std::vector<FileType> parseFilter(LPCSTR filter) {
    std::vector<FileType> out;
    if (!filter) return out;
    // Each step passes a text and its NUL, so the list has to end in an empty text. A description
    // with no pattern after it ends the reading and is dropped.
    for (const char* p = filter; *p;) {
        std::string description = p;
        p += description.size() + 1;
        if (!*p) break;
        std::string patterns = p;
        p += patterns.size() + 1;
        out.push_back(FileType{description, patterns});
    }
    return out;
}

std::string trimmed(const std::string& s) {
    size_t a = s.find_first_not_of(" \t");
    if (a == std::string::npos) return "";
    size_t b = s.find_last_not_of(" \t");
    return s.substr(a, b - a + 1);
}

std::vector<std::string> splitPatterns(const std::string& patterns) {
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        // A plain byte search is enough: ';' is 0x3B, and trail bytes in code page 932 start at
        // 0x40.
        size_t semi = patterns.find(';', start);
        std::string p = trimmed(patterns.substr(start, semi == std::string::npos ? std::string::npos : semi - start));
        if (!p.empty()) out.push_back(p);
        if (semi == std::string::npos) break;
        start = semi + 1;
    }
    return out;
}

// For C:\DIR\A.TXT this is 7, for C:A.TXT it is 2; a path that ends in a separator gives its own
// size.
size_t nameStart(const std::string& path) {
    size_t start = 0;
    for (size_t i = 0; i < path.size(); ++i) {
        if (lead(path[i]) && i + 1 < path.size()) ++i;
        else if (separator(path[i]) || path[i] == ':') start = i + 1;
    }
    return start;
}

// The search begins at the last part, so a dot in a folder name does not count. "NAME" and "NAME."
// both give the path's size; withDefaultExtension tells them apart by the byte before it.
size_t extensionStart(const std::string& path) {
    size_t dot = std::string::npos;
    for (size_t i = nameStart(path); i < path.size(); ++i) {
        if (lead(path[i]) && i + 1 < path.size()) ++i;
        else if (path[i] == '.') dot = i;
    }
    return dot == std::string::npos ? path.size() : dot + 1;
}

bool hasWildcards(const std::string& path) {
    for (size_t i = nameStart(path); i < path.size(); ++i) {
        if (lead(path[i]) && i + 1 < path.size()) ++i;
        else if (path[i] == '*' || path[i] == '?') return true;
    }
    return false;
}

// Lengths are in bytes, so four double-byte characters fill the name. "." and ".." fail for want
// of a name, which is why fullPath deals with them first.
bool validName(const std::string& part, bool wildcards) {
    size_t name = 0, ext = 0;
    bool dot = false;
    for (size_t i = 0; i < part.size(); ++i) {
        // Unsigned, so that bytes from 0x80 up do not pass for control characters. The test
        // against ' ' also stops a NUL before strchr, which would find it as the end of its list.
        auto c = static_cast<unsigned char>(part[i]);
        size_t width = 1;
        if (lead(part[i])) {
            if (i + 1 >= part.size()) return false;
            width = 2;
            ++i;
        } else if (c == '.') {
            if (dot) return false;
            dot = true;
            continue;
        } else if (c <= ' ' || std::strchr("\"+,/:;<=>[\\]|", c) ||
                   (!wildcards && (c == '*' || c == '?'))) {
            return false;
        }
        (dot ? ext : name) += width;
    }
    return name >= 1 && name <= 8 && ext <= 3;
}

// Builds the path as a stack of parts: those of dir first, then each typed part pushed, or popped
// by "..". From C:\DIR, "..\a.txt" gives C:\A.TXT. *out is written only on success.
bool fullPath(const std::string& dir, const std::string& typed, bool wildcards, std::string* out) {
    std::string t = trimmed(typed);
    if (t.empty() || dir.size() < 2 || dir[1] != ':') return false;
    char drive = static_cast<char>(std::toupper(static_cast<unsigned char>(dir[0])));
    std::string base = dir.substr(2);
    if (t.size() >= 2 && t[1] == ':' && std::isalpha(static_cast<unsigned char>(t[0]))) {
        char d = static_cast<char>(std::toupper(static_cast<unsigned char>(t[0])));
        // No current folder is known for another drive, so its root is used: from C:\DIR,
        // "D:A.TXT" is D:\A.TXT, but "C:A.TXT" is C:\DIR\A.TXT.
        if (d != drive) base = "\\";
        drive = d;
        t.erase(0, 2);
    }
    if (!t.empty() && separator(t[0])) base = "\\";
    std::vector<std::string> kept;
    std::vector<std::string> given = parts(t);
    for (const std::string& p : parts(base))
        if (!p.empty()) kept.push_back(p);
    for (size_t i = 0; i < given.size(); ++i) {
        const std::string& p = given[i];
        // Covers doubled and trailing separators, and a bare "C:", which leaves the folder itself.
        if (p.empty() || p == ".") continue;
        if (p == "..") {
            if (kept.empty()) return false;
            kept.pop_back();
            continue;
        }
        // Wildcards are taken in the last part only; "A*\" fails, because the empty part after the
        // separator is the last one.
        bool last = i + 1 == given.size();
        if (!validName(p, wildcards && last)) return false;
        kept.push_back(upper(p));
    }
    std::string path(1, drive);
    path += ":\\";
    for (size_t i = 0; i < kept.size(); ++i) path += (i ? "\\" : "") + kept[i];
    *out = path;
    return true;
}

std::string folderOf(const std::string& path) {
    size_t n = nameStart(path);
    std::string dir = path.substr(0, n);
    if (dir.size() > 3 && separator(dir.back())) dir.pop_back();
    return dir;
}

std::string inFolder(const std::string& dir, const std::string& name) {
    if (!dir.empty() && separator(dir.back())) return dir + name;
    return dir + "\\" + name;
}

std::string withDefaultExtension(const std::string& path, LPCSTR defExt) {
    size_t ext = extensionStart(path);
    if (ext == path.size() && ext > 0 && path[ext - 1] == '.') return path.substr(0, ext - 1);
    if (ext < path.size() || !defExt || !*defExt) return path;
    std::string e = defExt;
    if (e[0] == '.') e.erase(0, 1);
    std::string cut;
    // Copies whole characters while they fit in three bytes: "TEXT" becomes "TEX", and after "AB"
    // a double-byte character is left out rather than split.
    for (size_t i = 0; i < e.size() && cut.size() < 3; ++i) {
        if (lead(e[i])) {
            if (cut.size() + 2 > 3 || i + 1 >= e.size()) break;
            cut += e.substr(i++, 2);
        } else {
            cut += e[i];
        }
    }
    return cut.empty() ? path : path + "." + upper(cut);
}

DWORD storeResult(OPENFILENAME* ofn, const std::string& path) {
    size_t start = nameStart(path);
    std::string title = path.substr(start);
    // lpstrFile is required, while lpstrFileTitle may be null. Both are checked before either is
    // written, so the record does not end up half filled.
    bool fileFits = ofn->lpstrFile && ofn->nMaxFile >= path.size() + 1;
    bool titleFits = !ofn->lpstrFileTitle || ofn->nMaxFileTitle >= title.size() + 1;
    if (!fileFits || !titleFits) {
        if (!fileFits) tellSize(ofn->lpstrFile, ofn->nMaxFile, path.size() + 1);
        if (!titleFits) tellSize(ofn->lpstrFileTitle, ofn->nMaxFileTitle, title.size() + 1);
        return FNERR_BUFFERTOOSMALL;
    }
    std::memcpy(ofn->lpstrFile, path.c_str(), path.size() + 1);
    if (ofn->lpstrFileTitle) std::memcpy(ofn->lpstrFileTitle, title.c_str(), title.size() + 1);
    // For C:\DIR\A.TXT the offsets are 7 and 9; without an extension the second one points at the
    // closing NUL.
    ofn->nFileOffset = static_cast<UINT>(start);
    ofn->nFileExtension = static_cast<UINT>(extensionStart(path));
    return 0;
}

}  // namespace emu::commdlg
