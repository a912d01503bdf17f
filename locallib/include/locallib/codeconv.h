// Text from one character encoding to another through the C library's iconv,
// where text crosses the system's boundary: the build tools reading UTF-8
// sources, the simulator speaking to a person, the tests writing their files.
// The deliverables' own text never passes here: it is code page 932 throughout.
#pragma once
#include <iconv.h>

#include <cerrno>
#include <string>
#include <string_view>

namespace locallib {

// Converts in, from the encoding from to the encoding to, as far as it can,
// appending the result to *out; answers how many bytes of in were taken
// (in.size() when all of it). A byte sequence from cannot read, or a
// character to lacks, stops it there; an encoding iconv does not know takes
// nothing.
inline size_t convertText(const char* to, const char* from, std::string_view in, std::string* out) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return 0;
    char* src = const_cast<char*>(in.data());
    size_t left = in.size();
    char buf[256];
    while (left > 0) {
        char* dst = buf;
        size_t room = sizeof buf;
        const size_t r = iconv(cd, &src, &left, &dst, &room);
        out->append(buf, static_cast<size_t>(dst - buf));
        if (r == static_cast<size_t>(-1) && errno != E2BIG) break;
    }
    iconv_close(cd);
    return in.size() - left;
}

// The whole of in converted; false (and *out partly filled) when any of it
// cannot be.
inline bool convertWhole(const char* to, const char* from, std::string_view in, std::string* out) {
    out->clear();
    return convertText(to, from, in, out) == in.size();
}

}  // namespace locallib
