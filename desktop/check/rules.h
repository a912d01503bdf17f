// The stored key sets judged rule by rule, and against each other.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "check.h"
#include "loadrecord.h"

namespace check {

// names: the files as given, for the findings that point at another file.
// typed: the character each key types unshifted on the layout, for --explain.
void judgeKeySets(const std::vector<KeySet>& sets, const std::vector<std::string>& names,
                  bool explain, const std::array<char, 256>& typed, Result& out);

}  // namespace check
