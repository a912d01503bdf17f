// Folder listings as DOS gives them: only names that fit 8.3, in upper case,
// matched against a pattern with DOS's wildcards.
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

#include "kernel.h"
#include "platform/win.h"

// Reads a whole folder when a search is opened, keeps the entries whose names pass shortName and
// the pattern, and sorts them. The DOSFIND holds that finished list and a place in it, so
// dfindnext only steps along and files added later do not appear. The caller owns the search and
// gives it back with dfindclose. Drive letters are found separately, by testing which roots
// resolve to a folder.
struct DOSFIND {
    std::vector<DOSFINDENTRY> entries;
    size_t next = 0;
};

namespace {

char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

// A name DOS can show: base of 1 to 8 bytes, an optional extension of up to 3,
// no second dot and no blank. Answers the upper-case name, or empty.
std::string shortName(const std::string& n) {
    // 12 is 8 + 1 + 3; the leading dot test also drops "." and "..".
    if (n.empty() || n.size() > 12 || n[0] == '.') return {};
    size_t dot = n.find('.');
    if (dot != std::string::npos && n.find('.', dot + 1) != std::string::npos) return {};
    size_t base = dot == std::string::npos ? n.size() : dot;
    size_t ext = dot == std::string::npos ? 0 : n.size() - dot - 1;
    if (base == 0 || base > 8 || ext > 3) return {};
    std::string out;
    bool trail = false;
    for (char ch : n) {
        auto c = static_cast<unsigned char>(ch);
        // A trail byte is copied untouched, as it may look like a small letter or a backslash.
        if (trail) {
            trail = false;
        } else if (IsDBCSLeadByte(c)) {
            trail = true;
        } else if (c <= ' ' || ch == '\\' || ch == '/' || ch == ':' || ch == '*' || ch == '?') {
            return {};
        } else {
            ch = upper(ch);
        }
        out += ch;
    }
    return out;
}

// One part (base or extension) against its pattern: '*' takes the rest, '?'
// one byte or nothing at the end; letters without regard to case.
bool matchPart(const std::string& name, const std::string& pat) {
    size_t i = 0;
    for (size_t p = 0; p < pat.size(); ++p) {
        // Whatever follows the '*' in this part is ignored.
        if (pat[p] == '*') return true;
        if (pat[p] == '?') {
            if (i < name.size()) ++i;
            continue;
        }
        if (i >= name.size() || upper(name[i]) != upper(pat[p])) return false;
        ++i;
    }
    return i == name.size();
}

void split(const std::string& s, std::string* base, std::string* ext) {
    size_t dot = s.find('.');
    *base = dot == std::string::npos ? s : s.substr(0, dot);
    *ext = dot == std::string::npos ? "" : s.substr(dot + 1);
}

// Base and extension are matched apart, so "*.*" also takes "README", while "*" alone takes only
// names without an extension.
bool matches(const std::string& name, const std::string& pattern) {
    std::string nb, ne, pb, pe;
    split(name, &nb, &ne);
    split(pattern, &pb, &pe);
    return matchPart(nb, pb) && matchPart(ne, pe);
}

}  // namespace

// Null means the folder could not be opened; a folder without a match gives a search with no
// entries.
DOSFIND* dfindopen(LPCSTR pattern) {
    std::string pat = pattern ? pattern : "";
    size_t cut = pat.find_last_of("\\/:");
    std::string folder = cut == std::string::npos ? "" : pat.substr(0, cut + 1);
    std::string mask = cut == std::string::npos ? pat : pat.substr(cut + 1);
    if (mask.empty()) mask = "*.*";
    // No folder means the root, and "C:" becomes "C:\" with the mask "*.*".
    if (folder.empty() || folder.back() == ':') folder += "\\";
    std::string host = emu::kernel::resolve(folder);
    DIR* d = host.empty() ? nullptr : opendir(host.c_str());
    if (!d) {
        emu::kernel::setError(DERR_NOENT);
        return nullptr;
    }
    auto* f = new DOSFIND;
    while (dirent* e = readdir(d)) {
        std::string name = shortName(e->d_name);
        if (name.empty() || !matches(name, mask)) continue;
        struct stat st;
        // An entry that cannot be examined, such as a link to nothing, is left out.
        if (stat((host + "/" + e->d_name).c_str(), &st) != 0) continue;
        // Zeroed first, because the copy below brings no terminating zero.
        DOSFINDENTRY entry{};
        std::copy(name.begin(), name.end(), entry.name);
        entry.attrib = S_ISDIR(st.st_mode) ? DA_SUBDIR : DA_ARCH;
        if ((st.st_mode & S_IWUSR) == 0) entry.attrib |= DA_RDONLY;
        entry.size = S_ISDIR(st.st_mode) ? 0 : static_cast<DWORD>(st.st_size);
        f->entries.push_back(entry);
    }
    closedir(d);
    // The host lists names in no set order.
    std::sort(f->entries.begin(), f->entries.end(), [](const DOSFINDENTRY& a, const DOSFINDENTRY& b) {
        return std::string(a.name) < std::string(b.name);
    });
    return f;
}

BOOL dfindnext(DOSFIND* f, DOSFINDENTRY* entry) {
    // At the end the caller's entry is left as it was.
    if (!f || !entry || f->next >= f->entries.size()) return FALSE;
    *entry = f->entries[f->next++];
    return TRUE;
}

void dfindclose(DOSFIND* f) { delete f; }

DWORD dgetdrives() {
    DWORD drives = 0;
    for (int i = 0; i < 26; ++i) {
        std::string host = emu::kernel::resolve(std::string(1, static_cast<char>('A' + i)) + ":\\");
        struct stat st;
        // Bit 0 is A: so C: and D: alone give 4 + 8 = 12.
        if (!host.empty() && stat(host.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) drives |= 1u << i;
    }
    return drives;
}
