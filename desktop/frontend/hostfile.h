// Files of this machine written whole or not at all: the bytes go to a
// temporary file beside the target, renamed over it once complete.
#pragma once
#include <cstddef>
#include <string>

namespace frontend {

// False with the reason ("cannot write PATH"), leaving any old file as it was.
bool writeFileWhole(const std::string& path, const void* data, size_t size, std::string* why);

}  // namespace frontend
