// Definition-file text into key sets through the engine's own loader, then a
// stream of keys through the real hook, once with the key sets' index and
// once with the walk over the rules: the program must get the same messages
// and the monitor the same lines both ways, and every typed key must be
// accounted for, no key left down, no output left over, no key arrive that
// neither a rule nor the person made.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "testsupport/tempdesk.h"
#include "testsupport/typingcase.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    static const std::string root =
        testsupport::bootTempDesktop("swivel-fuzz-typing", typingcase::desktopConfig());
    if (root.empty())
        std::abort();
    std::atexit([] { testsupport::shutdownTempDesktop(root); });
    if (!typingcase::startWorld())
        std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    typingcase::tally t;
    typingcase::runCase(data, size, &t);
    if (t.faults != 0) {
        std::fprintf(stderr, "typing case fault: %s\n", t.firstFault.c_str());
        std::abort();
    }
    return 0;
}
