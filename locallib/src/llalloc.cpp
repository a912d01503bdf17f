// Memory source of the foundation library. Every block the library owns is
// taken and given back here, so a deliverable can route the library to its
// own memory (the engine: shareable global memory owned by the engine, not by
// whichever program its hook happens to run in).
#include "locallib/llalloc.h"

#include <cstdlib>

namespace {

void* heapAlloc(size_t bytes) { return std::malloc(bytes); }
void heapFree(void* block) { std::free(block); }

llAllocFn allocFn = heapAlloc;
llFreeFn freeFn = heapFree;

}  // namespace

void llSetAllocator(llAllocFn alloc, llFreeFn release)
{
    // A block must go back to the allocator it came from, so the pair is
    // changed only as a whole; half a pair means the C heap for both.
    if (alloc == nullptr || release == nullptr) {
        allocFn = heapAlloc;
        freeFn = heapFree;
        return;
    }
    allocFn = alloc;
    freeFn = release;
}

void* llAlloc(size_t bytes)
{
    // A zero-byte request still yields a block of its own, never a null that
    // would read as a failure.
    return allocFn(bytes != 0 ? bytes : 1);
}

void llFree(void* block)
{
    if (block != nullptr)
        freeFn(block);
}
