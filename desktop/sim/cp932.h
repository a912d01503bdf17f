// The boundary between this machine (UTF-8) and the emulated world (code page 932).
#pragma once
#include <string>

namespace sim {

// False when the text holds a character code page 932 cannot write.
bool utf8ToCp932(const std::string& utf8, std::string* cp932);
// Bytes that are no code page 932 text come out as \xNN.
std::string cp932ToUtf8(const std::string& cp932);
// How many bytes from the start are whole code page 932 characters: the
// text's size when all are.
size_t cp932Valid(const std::string& cp932);
// Whether the bytes are UTF-8 throughout (ASCII included).
bool isUtf8(const std::string& bytes);

}  // namespace sim
