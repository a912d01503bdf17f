// The library's entry and exit. Everything the engine allocates lives in
// shareable global memory owned by the engine, not by the program in whose
// hook call the allocation happens to run: the foundation library is pointed
// at it here.
#include "lifecycle.h"
#include "locallib/llalloc.h"

namespace {

void* sharedAlloc(size_t bytes)
{
    if (bytes > 0xFFFFFFFFu)
        return nullptr;
    const HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, static_cast<DWORD>(bytes));
    if (h == 0)
        return nullptr;
    void* p = GlobalLock(h);
    if (p == nullptr)
        GlobalFree(h);
    return p;
}

void sharedFree(void* block)
{
    const HGLOBAL h = GlobalHandle(block);
    if (h == 0)
        return;
    GlobalUnlock(h);
    GlobalFree(h);
}

}  // namespace

void useEngineAllocator() { llSetAllocator(sharedAlloc, sharedFree); }

extern "C" int LIBMAIN(HINSTANCE, WORD, WORD, LPSTR)
{
    useEngineAllocator();
    return 1;
}

extern "C" int WEP(int) { return 1; }

#ifdef SWIVELLB_LIBRARY
// The shared library runs its entry when it is loaded and its exit when it
// is unloaded, as the platform's loader did.
__attribute__((constructor)) static void libraryLoaded() { LIBMAIN(0, 0, 0, nullptr); }
__attribute__((destructor)) static void libraryUnloaded() { WEP(0); }
#endif
