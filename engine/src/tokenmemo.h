// The codes of tokens already read, by their bytes: a file repeats the same
// few tokens, and a token's code depends only on its bytes and the layout's
// table, so each layout made starts the memory afresh. Filled and asked by
// tokenKeyCd.
#pragma once
#include <bit>
#include <cstddef>
#include <cstdint>

#include "swivellb.h"

// A token's words hold its first byte lowest.
static_assert(std::endian::native == std::endian::little);

constexpr uint32_t kMemoBits = 9;
constexpr uint32_t kMemoSlots = 1u << kMemoBits;
constexpr size_t kMemoText = 16;   // the longest token remembered

struct tokenMemo {
    uint64_t lo, hi;   // the token's bytes, zero-padded
    uint8_t len;       // 0: a slot never filled
    keyCd cd;
};
extern tokenMemo tokenMemos[kMemoSlots];

// The slot of a token of 1 to 16 bytes whose bytes, zero-padded, are the
// words lo and hi; a clash of slots only costs a fresh reading.
inline tokenMemo& memoSlot(size_t len, uint64_t lo, uint64_t hi)
{
    const uint64_t h = (lo ^ (hi * 0x9E3779B97F4A7C15ull) ^ len) * 0xC2B2AE3D27D4EB4Full;
    return tokenMemos[h >> (64 - kMemoBits)];
}

inline bool memoHolds(const tokenMemo& m, size_t len, uint64_t lo, uint64_t hi)
{
    return m.lo == lo && m.hi == hi && m.len == len;
}
