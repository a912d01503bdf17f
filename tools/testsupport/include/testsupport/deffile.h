// Definition files on the desktop's drives, as the editor leaves them.
#pragma once
#include <filesystem>
#include <fstream>
#include <string>

#include "testsupport/cp932.h"

namespace testsupport {

// Writes bytes as the whole of a host file, making its folders first.
// False when the file cannot be written.
inline bool writeHostFile(const std::string& hostFile, const std::string& bytes)
{
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(hostFile).parent_path(), ec);
    std::ofstream out(hostFile, std::ios::binary | std::ios::trunc);
    out << bytes;
    return static_cast<bool>(out);
}

// A definition file written in UTF-8 with "\n" line ends, as the editor
// writes it: code page 932, DOS lines.
inline std::string defFileBytes(const std::string& utf8)
{
    return dosLines(cp932(utf8));
}

}  // namespace testsupport
