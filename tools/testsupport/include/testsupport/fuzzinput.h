// Reading a fuzz target's input byte by byte: past its end every read is 0.
#pragma once
#include <cstddef>
#include <cstdint>

namespace testsupport {

struct fuzzInput {
    const uint8_t* p;
    size_t n;
    uint8_t byte()
    {
        if (n == 0)
            return 0;
        --n;
        return *p++;
    }
    uint16_t word() { return static_cast<uint16_t>(byte() | (byte() << 8)); }
    bool empty() const { return n == 0; }
};

}  // namespace testsupport
