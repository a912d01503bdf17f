// A test allocator behind llSetAllocator: counts the library's requests and
// frees, remembers their sizes and can be told to refuse every request.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "locallib/freemem.h"
#include "locallib/llalloc.h"

struct AllocProbe {
    static inline std::vector<size_t> sizes;   // every request, granted or not
    static inline int frees = 0;
    static inline bool failing = false;

    static void* alloc(size_t bytes)
    {
        sizes.push_back(bytes);
        return failing ? nullptr : std::malloc(bytes);
    }
    static void release(void* block)
    {
        ++frees;
        std::free(block);
    }
    static void reset()
    {
        sizes.clear();
        frees = 0;
        failing = false;
    }
    static size_t lastSize() { return sizes.empty() ? 0 : sizes.back(); }
};

// Every test starts with the probe installed and no failure on record.
class ProbeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AllocProbe::reset();
        llSetAllocator(AllocProbe::alloc, AllocProbe::release);
        resetStopKeyText();
    }
    void TearDown() override
    {
        llSetAllocator(nullptr, nullptr);
        AllocProbe::reset();
    }
};
