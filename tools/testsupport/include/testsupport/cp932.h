// Test text in code page 932, the only text the system reads and writes.
#pragma once
#include <cstddef>
#include <string>

#include "locallib/codeconv.h"

namespace testsupport {

// UTF-8 text as its code page 932 bytes. A text that cannot be converted
// comes back as a marker no test expects, so the comparison fails.
inline std::string cp932(const std::string& utf8)
{
    std::string out;
    return locallib::convertWhole("CP932", "UTF-8", utf8, &out) ? out : "<bad text>";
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
