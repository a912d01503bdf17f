/*
 * Converts text between UTF-8 and code page 932 through locallib, and checks whether bytes are
 * well formed in either encoding.
 */
#include "cp932.h"

#include <cerrno>
#include <cstdio>

#include "locallib/codeconv.h"

namespace sim {
bool utf8ToCp932(const std::string& utf8, std::string* cp932) {
    return locallib::convertWhole("CP932", "UTF-8", utf8, cp932);
}

std::string cp932ToUtf8(const std::string& cp932) {
    std::string out;
    std::string rest = cp932;
    while (!rest.empty()) {
        size_t done = locallib::convertText("UTF-8", "CP932", rest, &out);
        if (done >= rest.size()) break;
        char hex[8];
        std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned char>(rest[done]));
        out += hex;
        // Drops the converted part and the one bad byte, so every round shortens rest and the loop
        // ends.
        rest.erase(0, done + 1);
    }
    return out;
}

size_t cp932Valid(const std::string& cp932) {
    std::string out;
    return locallib::convertText("UTF-8", "CP932", cp932, &out);
}

bool isUtf8(const std::string& s) {
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        // 0xC0 and 0xC1 could only spell ASCII in two bytes. The size test keeps the loop below
        // inside the string.
        if (n == 0 || (n == 2 && c < 0xC2) || i + n > s.size()) return false;
        for (size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) >> 6) != 2) return false;
        i += n;
    }
    return true;
}

}  // namespace sim
