// The engine's stores as its start makes them, for programs that drive the
// engine's parts without starting it (they link engine_core).
#pragma once
#include "engine.h"

namespace testsupport {

// The string pool, the key set directory, the rules, an empty load list and
// a code pool of 1000 codes, on whatever allocator is set; the notation's key
// names made. Returns allocCnvKeyElArea's result: 0 when the code pool was had.
inline int16_t makeEngineStores()
{
    cnvKeyStrArea = new CfreeMemoryAbsoluteAddress(1024);
    cnvKeyTblDirArea = new cnvKeyTblDirAreaRandomAccess;
    convertKeyTableArea = new convertKeyTableAreaRandomAccess;
    ldDefLs = new CstringTable;
    cnvKeyElMax = 1000;
    cnvKeyElCnt = 0;
    const int16_t r = allocCnvKeyElArea();
    mkVkCodeToChr();
    return r;
}

// Frees what makeEngineStores made.
inline void freeEngineStores()
{
    freeCnvKeyElArea();
    delete ldDefLs;
    delete convertKeyTableArea;
    delete cnvKeyTblDirArea;
    delete cnvKeyStrArea;
    ldDefLs = nullptr;
    convertKeyTableArea = nullptr;
    cnvKeyTblDirArea = nullptr;
    cnvKeyStrArea = nullptr;
    cnvKeyElMax = 1000;
}

}  // namespace testsupport
