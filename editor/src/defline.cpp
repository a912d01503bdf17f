#include "defline.h"

#include <cstring>

#include "locallib/etc.h"
#include "locallib/strtoken.h"
#include "platform/win.h"

bool readWholeLine(DOSFILE* f, std::string& line) {
    line.clear();
    char buf[1024];
    for (;;) {
        size_t n = 0;
        if (!dfgetsn(buf, sizeof buf, f, &n)) break;
        line.append(buf, n);
        // A short piece is the file's end (or its Ctrl-Z in text).
        if ((n > 0 && buf[n - 1] == '\n') || n < sizeof buf - 1) break;
    }
    return !line.empty();
}

void defLine::set(const char* line, size_t n) {
    // The tokens see "\n" as the line end whether the file has "\r\n" or
    // not, as a file read as text gives it.
    bool crlf = n >= 2 && line[n - 2] == '\r' && line[n - 1] == '\n';
    if (crlf) --n;
    if (const void* z = std::memchr(line, '\0', n)) {
        n = static_cast<size_t>(static_cast<const char*>(z) - line);
        crlf = false;
    }
    len = n > DEF_LINE_VIEW ? DEF_LINE_VIEW : n;
    std::memcpy(raw, line, len);
    if (crlf && len == n) raw[len - 1] = '\n';
    raw[len] = '\0';
    std::memcpy(work, raw, len + 1);
}

void defLine::set(const char* line) { set(line, std::strlen(line)); }

const char* defLine::first() {
    std::memcpy(work, raw, len + 1);
    return strToken(work, nullptr);
}

const char* defLine::next() { return strToken(nullptr, nullptr); }

std::string defLine::restFrom(const char* t, size_t n) const {
    size_t at = static_cast<size_t>(t - work) + n;
    if (at >= len) return {};
    std::string s(raw + at, len - at);
    if (!s.empty() && s.back() == '\n') s.pop_back();
    return s;
}

std::string defLine::restAfter(const char* t) const { return restFrom(t, std::strlen(t) + 1); }

std::string_view trimmedView(std::string_view s, int mode) {
    if (s.empty()) return s;
    uint16_t n = static_cast<uint16_t>(s.size() > 0xFFFF ? 0xFFFF : s.size());
    // cutSpace only moves the start and the count; it writes no byte.
    const char* p = cutSpace(const_cast<char*>(s.data()), &n, static_cast<int16_t>(mode));
    return {p, n};
}

std::string trimmed(const std::string& s, int mode) { return std::string(trimmedView(s, mode)); }

std::string listOrderKey(const std::string& text) {
    std::string k = text;
    for (size_t i = 0; i < k.size();) {
        const auto c = static_cast<unsigned char>(k[i]);
        if (IsDBCSLeadByte(c) && i + 1 < k.size()) {
            i += 2;
            continue;
        }
        if (c >= 'a' && c <= 'z') k[i] = static_cast<char>(c - 32);
        ++i;
    }
    return k;
}

bool startsWith(const char* s, const char* prefix) {
    return s && std::strncmp(s, prefix, std::strlen(prefix)) == 0;
}
