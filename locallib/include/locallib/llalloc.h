// Where the foundation library takes its memory from. Each deliverable has its
// own copy of the library and may point it at its own allocator (the engine
// uses the platform's shareable global memory); the default is the C heap.
#pragma once
#include <cstddef>

// The largest single block the library asks for (the platform's largest
// global block). Sizes are worked out in 64 bits and checked against it, so
// a growth that cannot be held fails instead of wrapping.
constexpr unsigned long LL_MAX_BLOCK = 0xFF0000;

using llAllocFn = void* (*)(size_t bytes);
using llFreeFn = void (*)(void* block);

void llSetAllocator(llAllocFn alloc, llFreeFn release);   // null, null: back to the C heap
void* llAlloc(size_t bytes);                               // null on failure
void llFree(void* block);                                  // null is ignored
