// The resource script reader on arbitrary bytes (as code page 932 lines):
// it either compiles the script or reports one error with its line, and
// never reads past its input.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "rescomp/script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> lines(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == '\n')
            lines.emplace_back();
        else
            lines.back() += static_cast<char>(data[i]);
    }
    rescomp::Script script;
    std::string error;
    if (rescomp::parseScript(lines, "fuzz.res.txt", &script, &error)) {
        std::string source = rescomp::emitSource(script, "FUZZ", "fuzz.res.txt");
        if (source.empty()) __builtin_trap();
    } else if (error.rfind("fuzz.res.txt:", 0) != 0) {
        __builtin_trap();
    }
    return 0;
}
