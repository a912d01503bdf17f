// The simulator's script reader on arbitrary bytes: it must answer a command
// list or the first wrong line, never crash or read out of bounds; a quoted
// string it reads must print back in a form it reads again to the same text.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<sim::Command> commands;
    sim::ScriptError error;
    if (sim::parseScript(text, &commands, &error)) {
        for (const sim::Command& c : commands) {
            if (c.line < 1)
                std::abort();
            if (!c.text.empty()) {
                std::vector<sim::Token> tokens;
                std::string why;
                if (!sim::tokenize(sim::quote(c.text), &tokens, &why) || tokens.size() != 1 ||
                    tokens[0].text != c.text)
                    std::abort();
            }
        }
    } else if (error.line < 1 || error.why.empty()) {
        std::abort();
    }
    return 0;
}
