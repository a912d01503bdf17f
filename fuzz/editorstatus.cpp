// The editor's reading of its chosen key sets ("status%d" lines) from a
// settings file of arbitrary bytes, as the rebuild of the selection reads
// them: no crash, no read past a line, every field a string of the line; and
// a line the editor writes reads back as written.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fuzzdesk.h"
#include "platform/driver.h"
#include "settings.h"
#include "testsupport/deffile.h"

namespace {

std::string host;

void checkParsed(char* line, size_t len)
{
    settings::StatusLine st;
    if (!settings::parseStatusLine(line, &st))
        return;
    // The fields lie inside the line and end within it.
    for (const char* f : {st.exe, st.keyset}) {
        if (f < line || f > line + len || f + std::strlen(f) > line + len)
            std::abort();
    }
    if (*st.exe == '\0' || std::strchr(st.exe, ' ') != nullptr)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzdesk::desktop("swivel-fuzz-editorstatus");
    host = emu::hostPath("C:\\WINDOWS\\SWIVEL.INI");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    // The bytes as one line.
    std::string line = bytes.substr(0, bytes.find('\0'));
    line.resize(std::min<size_t>(line.size(), settings::kStatusValueSize - 1));
    std::string copy = line;
    checkParsed(copy.data(), copy.size());

    // The bytes as the settings file, read as the selection reads it.
    if (!testsupport::writeHostFile(host, "[SWIVEL]\r\n" + bytes))
        std::abort();
    for (int n = 0; n <= settings::kStatusReadLast; ++n) {
        char value[settings::kStatusValueSize];
        const int got = settings::readNumbered("status%d", n, value, sizeof value);
        if (got < 0 || got >= static_cast<int>(sizeof value) || value[got] != '\0')
            std::abort();
        if (got == 0)
            break;
        checkParsed(value, static_cast<size_t>(got));
    }

    // A line as written reads back: the program file name one token of the
    // line's first bytes, the key set name the rest of them.
    std::string exe, name;
    for (char c : line.substr(0, 12))
        if (c > ' ' && c != 0x7f) exe += c;
    for (char c : line.substr(std::min<size_t>(line.size(), 12)))
        if (c >= ' ' && c != 0x7f) name += c;
    if (exe.empty())
        return 0;
    char out[settings::kStatusValueSize];
    if (!settings::formatStatusLine(1, exe.c_str(), name.c_str(), out, sizeof out))
        return 0;
    settings::StatusLine st;
    if (!settings::parseStatusLine(out, &st) || st.runFlg != 1 || exe != st.exe)
        std::abort();
    return 0;
}
