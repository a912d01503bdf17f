// Test text in code page 932, the only text the system reads and writes.
#pragma once
#include <iconv.h>

#include <cstddef>
#include <string>

namespace testsupport {

// UTF-8 text as its code page 932 bytes. A text that cannot be converted
// comes back as a marker no test expects, so the comparison fails.
inline std::string cp932(const std::string& utf8)
{
    iconv_t cd = iconv_open("CP932", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1))
        return "<no iconv>";
    std::string out(utf8.size() * 2 + 4, '\0');
    char* in = const_cast<char*>(utf8.data());
    size_t inLeft = utf8.size();
    char* o = out.data();
    size_t outLeft = out.size();
    const size_t r = iconv(cd, &in, &inLeft, &o, &outLeft);
    iconv_close(cd);
    if (r == static_cast<size_t>(-1))
        return "<bad text>";
    out.resize(out.size() - outLeft);
    return out;
}

// Text with "\n" line ends as DOS text, each line ended by "\r\n".
inline std::string dosLines(const std::string& text)
{
    std::string dos;
    dos.reserve(text.size() + text.size() / 16);
    for (char c : text) {
        if (c == '\n')
            dos += '\r';
        dos += c;
    }
    return dos;
}

}  // namespace testsupport
