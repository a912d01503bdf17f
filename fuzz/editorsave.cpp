// The editor's save on a definition file of arbitrary bytes, zero bytes and
// over-long lines among them: every byte outside the saved block reaches the
// new file as it was. The new file is the old one with one stretch replaced
// by the block (or, when the file had no such block, with the block put in at
// the end of its text, after a line end the last line lacked); a delete
// takes one stretch out.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "fuzzdesk.h"
#include "keysetfile.h"
#include "platform/driver.h"
#include "platform/win.h"
#include "testsupport/deffile.h"

namespace {

constexpr const char kPath[] = "C:\\SWIVEL\\FUZZ.DEF";
std::string host;

std::string contents()
{
    std::ifstream in(host, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Whether now is old with old[p, q) replaced by put, for some p <= q.
bool isOneReplacement(const std::string& old, const std::string& now, const std::string& put)
{
    if (now.size() < put.size())
        return false;
    size_t prefix = 0;
    while (prefix < old.size() && prefix < now.size() && old[prefix] == now[prefix])
        ++prefix;
    size_t suffix = 0;
    while (suffix < old.size() && suffix < now.size() && old[old.size() - 1 - suffix] == now[now.size() - 1 - suffix])
        ++suffix;
    for (size_t p = now.find(put); p != std::string::npos && p <= prefix; p = now.find(put, p + 1)) {
        const size_t tail = now.size() - p - put.size();
        if (tail <= suffix && old.size() >= tail && old.size() - tail >= p)
            return true;
        if (put.empty())
            break;
    }
    return put.empty() && now.size() <= old.size() && prefix + suffix >= now.size();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzdesk::desktop("swivel-fuzz-editorsave");
    host = emu::hostPath(kPath);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    // The first byte picks the key set saved and how; the rest is the file.
    const uint8_t how = data[0];
    const std::string old(reinterpret_cast<const char*>(data + 1), size - 1);
    if (!testsupport::writeHostFile(host, old))
        std::abort();
    keysetBlock k;
    static const char* const names[] = {"A", "Emacs", "x y", ""};
    k.nam = names[how & 3];
    k.exe = (how & 4) ? "memo.exe" : "A.EXE";
    k.proNam = "p";
    k.src = {"F1", " "};
    k.dst = {"a", " "};
    k.keyCmt = {"", " "};
    k.which = (how & 8) ? 0 : -1;
    const bool deleteOnly = (how & 16) != 0;
    const keysetSaveOutcome r = saveKeysetFile(kPath, k, deleteOnly);
    if (r.result != keysetSaveResult::saved)
        std::abort();
    if (dexists(r.workPath.c_str()))
        std::abort();
    const std::string now = contents();
    const std::string block = deleteOnly ? std::string() : keysetBlockText(k);
    if (r.blockFound || deleteOnly) {
        if (!isOneReplacement(old, now, block))
            std::abort();
    } else if (!isOneReplacement(old, now, block) && !isOneReplacement(old, now, "\r\n" + block)) {
        std::abort();
    }
    return 0;
}
