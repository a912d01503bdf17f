// The engine's stores made and freed in one place, for its start and end and
// for the programs that use its parts without starting it.
#include "stores.h"

#include "lifecycle.h"
#include "notation.h"
#include "tables.h"

int16_t makeEngineStores()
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

void freeEngineStores()
{
    freeCnvKeyElArea();
    delete ldDefLs;
    ldDefLs = nullptr;
    delete cnvKeyStrArea;
    cnvKeyStrArea = nullptr;
    delete cnvKeyTblDirArea;
    cnvKeyTblDirArea = nullptr;
    delete convertKeyTableArea;
    convertKeyTableArea = nullptr;
    cnvKeyElMax = 1000;
    // Windows still in the table point at directory records that are gone.
    initWinHashTable();
}
