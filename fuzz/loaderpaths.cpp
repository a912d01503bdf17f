// Fuzzes the loader's two ways through a rule line: the engine's own load
// (no observer: what lines it can are read in place in the file's read-ahead
// bytes) and a load told to an observer (every line the common way) must
// store the same key sets, the same rules with the same codes at the same
// places in the pool, and show the same boxes in the same order. The first
// byte shapes the file so that those lines come often and in every kind (a
// block already open, line ends as "\r\n", the text repeated across the
// read-ahead's end).
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine.h"
#include "fuzzdesk.h"
#include "platform/driver.h"
#include "testsupport/deffile.h"
#include "testsupport/loadtables.h"

namespace {

const char* kPath = "C:\\SWIVEL\\PATHS.DEF";
std::string hostFile;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    hostFile = fuzzdesk::loaderDesktop("swivel-fuzz-loaderpaths", kPath);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const uint8_t shape = data[0];
    std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    if ((shape & 1) != 0) {
        std::string crlf;
        for (char c : text)
            crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
        text = crlf;
    }
    if ((shape & 2) != 0)
        text = "[start]\r\nlist:\r\n" + text;
    if ((shape & 4) != 0 && !text.empty()) {
        const std::string once = text;
        while (text.size() < 4300)
            text += once;
    }
    testsupport::writeHostFile(hostFile, text);
    // The same pool to start from each time: room for a short line's codes
    // at first, and little enough that a longer file grows it on the way.
    const auto load = [](loadObserver* o) {
        freeCnvKeyElArea();
        cnvKeyElMax = 100;
        if (allocCnvKeyElArea() != 0)
            std::abort();
        const size_t from = emu::messageBoxes().size();
        loadDefineFiles(o);
        return testsupport::loadTables(from);
    };
    const std::string quick = load(nullptr);
    testsupport::silentObserver watch;
    if (load(&watch) != quick)
        std::abort();
    return 0;
}
