// The sample key sets for MEMO, as a new desktop gets them.
#pragma once
#include <string>

namespace samples {

// Writes desktop/samples/SWIVEL.DEF (UTF-8 in the tree) to hostFile as code
// page 932 with DOS line ends, as every definition file is: whole or not at
// all (a temporary file renamed over it). False with the reason.
bool writeSampleDef(const std::string& hostFile, std::string* why);

}  // namespace samples
