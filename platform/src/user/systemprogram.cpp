// The system's own programs, registered at every boot.
#include "systemprogram.h"

#include <utility>
#include <vector>

namespace emu::user {
namespace {

std::vector<std::pair<std::string, WinMainFn>>& programs() {
    static auto* v = new std::vector<std::pair<std::string, WinMainFn>>;   // kept across desktops
    return *v;
}

}  // namespace

void addSystemProgram(const std::string& dosModulePath, WinMainFn entry) {
    programs().emplace_back(dosModulePath, std::move(entry));
}

void registerSystemPrograms() {
    for (const auto& [path, entry] : programs()) registerProgram(path, entry);
}

}  // namespace emu::user
