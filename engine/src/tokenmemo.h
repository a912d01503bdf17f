// The codes of tokens already read, by their bytes: a file repeats the same
// few tokens, and a token's code depends only on its bytes and the layout's
// table, so each layout made starts the memory afresh. Filled by tokenKeyCd
// (the common way's reading), asked inline by the lines read in place.
#pragma once
#include <bit>
#include <cstddef>
#include <cstdint>

#include "engine.h"

// A token's words hold its first byte lowest, as the masks below take them.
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

// The words of a token of 1 to 16 bytes from the 16 bytes at its start:
// the bytes past it masked off, with no branch on the length.
inline void memoWords(size_t len, const uint64_t head[2], uint64_t* lo, uint64_t* hi)
{
    const size_t inLo = len < 8 ? len : 8;
    const size_t inHi = len - inLo;
    *lo = head[0] & (~0ull >> (64 - 8 * inLo));
    *hi = inHi != 0 ? head[1] & (~0ull >> (64 - 8 * inHi)) : 0;
}

// A remembered code only, of a token of 1 to 16 bytes given the 16 bytes
// from its start (whatever lies past its end there); 0 when it is not
// remembered.
inline keyCd memoCd(size_t len, const uint64_t head[2])
{
    uint64_t lo, hi;
    memoWords(len, head, &lo, &hi);
    const tokenMemo& m = memoSlot(len, lo, hi);
    return memoHolds(m, len, lo, hi) ? m.cd : 0;
}
