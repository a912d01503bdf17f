// Fuzzes swivel-check: any bytes give findings or a clean report, never a
// crash, and the checker agrees with the loader about the rules: the rules
// the engine stores are, key set by key set and code by code, the rules the
// checker saw kept, and every rule line it saw dropped is a finding.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "check.h"
#include "engine.h"
#include "loadrecord.h"
#include "stores.h"
#include "testsupport/tempdesk.h"

namespace {

std::string root;
std::string hostCopy;

void agree(const check::Recorder& rec)
{
    std::vector<const check::KeySet*> stored;
    for (const check::KeySet& k : rec.keysets) {
        if (k.stored)
            stored.push_back(&k);
    }
    // Record 0 is the engine's own entry for no conversion.
    if (cnvKeyTblDirArea->recCnt != stored.size() + 1)
        std::abort();
    uint32_t rules = 0;
    for (size_t i = 0; i < stored.size(); ++i) {
        const _convertKeyTableDirectry* d = cnvKeyTblDirArea->getAdr(static_cast<long>(i + 1));
        const check::KeySet& k = *stored[i];
        if (d->elCnt != static_cast<int16_t>(k.rules.size()) || k.exe != d->exeNam ||
            k.name != d->keysetNam)
            std::abort();
        for (int16_t r = 0; r < d->elCnt; ++r) {
            const _convertKeyTableElement& e = d->elPtr[r];
            const check::StoredRule& s = k.rules[static_cast<size_t>(r)];
            if (std::vector<keyCd>(e.src, e.src + e.srcCnt) != s.src ||
                std::vector<keyCd>(e.dst, e.dst + e.dstCnt) != s.dst)
                std::abort();
        }
        rules += static_cast<uint32_t>(d->elCnt);
    }
    if (convertKeyTableArea->recCnt != rules)
        std::abort();
    static const std::set<std::string> dropCodes = {"no-arrow", "empty-source", "empty-destination",
                                                    "bad-token", "long-line", "no-room"};
    int dropped = 0;
    for (const check::Finding& f : rec.findings) {
        if (dropCodes.count(f.code) != 0)
            ++dropped;
        if (f.line < 0)
            std::abort();
    }
    if (dropped != rec.droppedCount.at(0) ||
        static_cast<uint32_t>(rec.keptCount.at(0)) != rules)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    root = testsupport::bootTempDesktop("swivel-fuzz-check");
    if (root.empty() || makeEngineStores() != 0)
        std::abort();
    std::atexit([] { testsupport::shutdownTempDesktop(root); });
    hostCopy = root + "/GIVEN.DEF";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::ofstream(hostCopy, std::ios::binary | std::ios::trunc) << bytes;

    // The whole check, every rule explained, in both reports.
    check::Options o;
    o.explain = true;
    o.files = {hostCopy};
    const check::Result r = check::checkFiles(o);
    std::ostringstream out;
    check::printText(o, r, out);
    check::printJson(o, r, out);
    if (check::exitStatus(r) < 0 || check::exitStatus(r) > 2)
        std::abort();

    // The loader again, with the checker's recorder: the two agree.
    std::vector<check::LoadedFile> files(1);
    files[0].dosPath = "C:\\CHECK\\F1.DEF";
    files[0].bytes = bytes;
    check::Recorder rec(files, "jp106");
    check::loadFiles(files, rec);
    agree(rec);
    return 0;
}
