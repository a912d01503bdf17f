#include "cp932.h"

#include <iconv.h>

#include <cerrno>
#include <cstdio>

namespace sim {
namespace {

// Converts as far as it can; answers where it stopped (the input's size when done).
size_t convert(const char* to, const char* from, const std::string& in, std::string* out) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return 0;
    char* src = const_cast<char*>(in.data());
    size_t left = in.size();
    char buf[256];
    while (left > 0) {
        char* dst = buf;
        size_t room = sizeof buf;
        size_t r = iconv(cd, &src, &left, &dst, &room);
        out->append(buf, static_cast<size_t>(dst - buf));
        if (r == static_cast<size_t>(-1) && errno != E2BIG) break;
    }
    iconv_close(cd);
    return in.size() - left;
}

}  // namespace

bool utf8ToCp932(const std::string& utf8, std::string* cp932) {
    cp932->clear();
    return convert("CP932", "UTF-8", utf8, cp932) == utf8.size();
}

std::string cp932ToUtf8(const std::string& cp932) {
    std::string out;
    std::string rest = cp932;
    while (!rest.empty()) {
        size_t done = convert("UTF-8", "CP932", rest, &out);
        if (done >= rest.size()) break;
        char hex[8];
        std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned char>(rest[done]));
        out += hex;
        rest.erase(0, done + 1);
    }
    return out;
}

size_t cp932Valid(const std::string& cp932) {
    std::string out;
    return convert("UTF-8", "CP932", cp932, &out);
}

bool isUtf8(const std::string& s) {
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (n == 0 || (n == 2 && c < 0xC2) || i + n > s.size()) return false;
        for (size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) >> 6) != 2) return false;
        i += n;
    }
    return true;
}

}  // namespace sim
