#include "defline.h"

#include <cstring>

#include "locallib/etc.h"
#include "locallib/strtoken.h"

void defLine::set(const char* line) {
    len = std::strlen(line);
    if (len > DEF_LINE_MAX + 1) len = DEF_LINE_MAX + 1;
    std::memcpy(raw, line, len);
    // The tokens see "\n" as the line end whether the file has "\r\n" or not.
    if (len >= 2 && raw[len - 2] == '\r' && raw[len - 1] == '\n') {
        raw[len - 2] = '\n';
        --len;
    }
    raw[len] = '\0';
    std::memcpy(work, raw, len + 1);
}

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

std::string trimmed(const std::string& s, int mode) {
    std::string copy = s;
    if (copy.empty()) return copy;
    uint16_t n = static_cast<uint16_t>(copy.size() > 0xFFFF ? 0xFFFF : copy.size());
    char* p = cutSpace(copy.data(), &n, static_cast<int16_t>(mode));
    return std::string(p, n);
}

bool startsWith(const char* s, const char* prefix) {
    return s && std::strncmp(s, prefix, std::strlen(prefix)) == 0;
}
