// The editor's reader of definition files on arbitrary bytes: the header
// lines for the drop-downs and every key set they name, read without a
// crash, each rule row free of line ends, and every name listed for a block
// with its rules found by that name and program.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzzdesk.h"
#include "keysetread.h"
#include "platform/driver.h"
#include "testsupport/deffile.h"

namespace {

constexpr const char kPath[] = "C:\\SWIVEL\\FUZZ.DEF";
std::string host;

bool noLineEnd(const std::string& s) { return s.find('\n') == std::string::npos; }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzdesk::desktop("swivel-fuzz-editorread");
    host = emu::hostPath(kPath);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (!testsupport::writeHostFile(host, std::string(reinterpret_cast<const char*>(data), size)))
        std::abort();
    std::vector<keysetHeaderLine> lines;
    if (!readKeysetHeaders(kPath, lines))
        std::abort();
    std::string exe;
    for (const auto& h : lines) {
        if (h.blockStart)
            exe.clear();
        if (h.program) {
            exe = h.exe;
            continue;
        }
        keysetFound k;
        if (!readKeyset(kPath, h.text.c_str(), exe.c_str(), k))
            std::abort();
        if (k.matched && k.matches < 1)
            std::abort();
        for (const auto& r : k.rows)
            if (!noLineEnd(r.src) || !noLineEnd(r.dst) || !noLineEnd(r.cmt))
                std::abort();
        // Each block alike, asked for by its place, is found.
        for (int w = 0; w < k.matches && w < 4; ++w) {
            keysetFound one;
            if (!readKeyset(kPath, h.text.c_str(), exe.c_str(), one, w) || !one.matched)
                std::abort();
        }
    }
    return 0;
}
