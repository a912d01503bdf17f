/*
 * Turns the key sets built into the program from UTF-8 into code page 932 with DOS line ends and
 * writes them to a host file.
 */
#include "samples/sample.h"

#include <filesystem>

#include "frontend/hostfile.h"
#include "sim/cp932.h"

namespace sim {
extern const char kSampleDef[];
}

namespace samples {

bool writeSampleDef(const std::string& hostFile, std::string* why) {
    namespace fs = std::filesystem;
    std::string sjis;
    if (!sim::utf8ToCp932(sim::kSampleDef, &sjis)) {
        *why = "the sample key sets are not code page 932 text";
        return false;
    }
    std::string dos;
    for (char c : sjis) {
        // Dropping each "\r" and adding one before each "\n" gives the same result for either kind
        // of line end.
        if (c == '\r') continue;
        if (c == '\n') dos += '\r';
        dos += c;
    }
    if (!dos.empty() && dos.back() != '\n') dos += "\r\n";
    std::error_code ec;
    fs::create_directories(fs::path(hostFile).parent_path(), ec);
    return frontend::writeFileWhole(hostFile, dos.data(), dos.size(), why);
}

}  // namespace samples
