// The engine's stores: made when the engine starts and freed when it ends,
// and by programs that use the engine's parts without starting it (the
// definition-file checker, the tests). Not among the library's exports.
#pragma once
#include <cstdint>

// The string pool, the key set directory, the rules, a code pool of 1,000
// codes and an empty load list, on the allocator set; the notation's tables
// of the layout made. 0 when the code pool was had (the other stores are
// made either way, and a load tries once more for the pool).
int16_t makeEngineStores();

// Frees what makeEngineStores made; the window table, which points into
// the directory, is emptied.
void freeEngineStores();
