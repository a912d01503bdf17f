// Fuzzes the definition-file loader on one desktop: any file content must
// load without reading or writing out of bounds, and leave tables whose every
// name is a string and every rule lies inside the pool.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine.h"
#include "fuzzdesk.h"
#include "platform/driver.h"
#include "testsupport/deffile.h"
#include "stores.h"
#include "testsupport/tempdesk.h"

namespace {

const char* kPath = "C:\\SWIVEL\\FUZZ.DEF";
std::string hostFile;

void check()
{
    const uint32_t rules = convertKeyTableArea->recCnt;
    if (cnvKeyElCnt > cnvKeyElMax)
        std::abort();
    for (uint32_t i = 0; i < cnvKeyTblDirArea->recCnt; ++i) {
        const _convertKeyTableDirectry* d = cnvKeyTblDirArea->getAdr(static_cast<long>(i));
        if (!d->filNam || !d->exeNam || !d->proNam || !d->keysetNam)
            std::abort();
        if (d->elCnt == 0)
            continue;
        if (d->elNo < 0 || static_cast<uint32_t>(d->elNo + d->elCnt) > rules || !d->elPtr)
            std::abort();
        for (int16_t k = 0; k < d->elCnt; ++k) {
            const _convertKeyTableElement& r = d->elPtr[k];
            if (r.srcCnt <= 0 || r.dstCnt <= 0 || r.src < cnvKeyElArea || r.dst < cnvKeyElArea ||
                r.src + r.srcCnt > cnvKeyElArea + cnvKeyElCnt ||
                r.dst + r.dstCnt > cnvKeyElArea + cnvKeyElCnt)
                std::abort();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    hostFile = fuzzdesk::loaderDesktop("swivel-fuzz-loader", kPath);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    testsupport::writeHostFile(hostFile, std::string(reinterpret_cast<const char*>(data), size));
    setDefineFile();
    check();
    return 0;
}
