#include "programname.h"

#include <unistd.h>

#include <climits>

#include "cp932.h"

namespace xim {

std::string dosNameOfExecutable(const std::string& path) {
    std::string base = path.substr(path.find_last_of('/') + 1);
    // An executable replaced while running reads back with this after it.
    const std::string deleted = " (deleted)";
    if (base.size() > deleted.size() && base.compare(base.size() - deleted.size(), deleted.size(), deleted) == 0)
        base.resize(base.size() - deleted.size());
    std::string name;
    if (base.empty() || !sim::utf8ToCp932(base, &name)) return kUnknownProgram;
    // A key set's program line is one word: a blank in the name cannot be named.
    bool lead = false;
    for (char& c : name) {
        const auto b = static_cast<unsigned char>(c);
        if (lead) {
            lead = false;
            continue;
        }
        if ((b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC)) lead = true;
        else if (b <= ' ') return kUnknownProgram;
        else if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    const std::string ext = ".EXE";
    if (name.size() <= ext.size() || name.compare(name.size() - ext.size(), ext.size(), ext) != 0) name += ext;
    return name;
}

std::string executableOfProcess(unsigned pid) {
    if (pid == 0) return "";
    char buf[PATH_MAX];
    const std::string link = "/proc/" + std::to_string(pid) + "/exe";
    const ssize_t n = readlink(link.c_str(), buf, sizeof buf - 1);
    if (n <= 0) return "";
    return std::string(buf, static_cast<size_t>(n));
}

}  // namespace xim
