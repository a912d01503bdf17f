// The window and control style names a resource script may write.
#pragma once
#include <cstdint>
#include <string>

namespace rescomp {
bool styleValue(const std::string& name, uint32_t* value);
}
