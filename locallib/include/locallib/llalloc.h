// Where the foundation library takes its memory from. Each deliverable has its
// own copy of the library and may point it at its own allocator (the engine
// uses the platform's shareable global memory); the default is the C heap.
#pragma once
#include <cstddef>

using llAllocFn = void* (*)(size_t bytes);
using llFreeFn = void (*)(void* block);

void llSetAllocator(llAllocFn alloc, llFreeFn release);   // null, null: back to the C heap
void* llAlloc(size_t bytes);                               // null on failure
void llFree(void* block);                                  // null is ignored
