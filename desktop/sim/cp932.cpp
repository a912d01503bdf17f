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
        rest.erase(0, done + 1);
    }
    return out;
}

size_t cp932Valid(const std::string& cp932) {
    std::string out;
    return locallib::convertText("UTF-8", "CP932", cp932, &out);
}

}  // namespace sim
