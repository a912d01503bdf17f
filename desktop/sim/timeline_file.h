// The timeline as a PNG file, drawn with the desktop's system font.
#pragma once
#include <string>

#include "record.h"

namespace sim {

// Written whole or not at all; false with the reason.
bool writeTimeline(const std::string& path, const Recording& recording, std::string* why);

}  // namespace sim
