// A line's separators as bits, found 16 bytes at a time where the machine
// compares that many at once, byte by byte elsewhere.
#include "linereader.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

inline bool isSepByte(unsigned char c) { return c == 0 || c == ' ' || c == '\t' || c == '\n'; }

}  // namespace

void lineBits::scanBytes(const char* line, size_t stored)
{
    const size_t words = stored / 64 + 1;
    len = stored;
    bool zeroSeen = false;
    for (size_t w = 0; w < words; ++w) {
        uint64_t s = 0, b = 0;
        for (size_t i = 0; i < 64; ++i) {
            const auto c = static_cast<unsigned char>(line[w * 64 + i]);
            const size_t at = w * 64 + i;
            if (isSepByte(c))
                s |= 1ull << i;
            if (c == ' ' || c == '\t')
                b |= 1ull << i;
            if (c == 0 && at < stored && !zeroSeen) {
                zeroSeen = true;
                len = at;
            }
        }
        sep[w] = s;
        blank[w] = b;
    }
}

#if defined(__SSE2__)
namespace {

// The bits of the 16 bytes at p: separators, and blanks.
inline void scan16(const char* p, uint64_t* s, uint64_t* b, int shift)
{
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i bl = _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8(' ')), _mm_cmpeq_epi8(v, _mm_set1_epi8('\t')));
    const __m128i end = _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('\n')), _mm_cmpeq_epi8(v, _mm_setzero_si128()));
    *s |= static_cast<uint64_t>(static_cast<uint32_t>(_mm_movemask_epi8(_mm_or_si128(bl, end)))) << shift;
    *b |= static_cast<uint64_t>(static_cast<uint32_t>(_mm_movemask_epi8(bl))) << shift;
}

}  // namespace

void lineBits::scan(const char* line, size_t stored)
{
    // Up to the terminator's 16 bytes; the buffer holds them.
    const size_t words = stored / 64 + 1;
    const size_t lastChunks = (stored % 64) / 16 + 1;
    for (size_t w = 0; w < words; ++w) {
        const char* p = line + w * 64;
        const size_t chunks = w + 1 < words ? 4 : lastChunks;
        uint64_t s = 0, b = 0;
        scan16(p, &s, &b, 0);
        if (chunks > 1)
            scan16(p + 16, &s, &b, 16);
        if (chunks > 2)
            scan16(p + 32, &s, &b, 32);
        if (chunks > 3)
            scan16(p + 48, &s, &b, 48);
        sep[w] = s;
        blank[w] = b;
    }
    // The first zero byte among the stored bytes ends the string: it is one
    // of the separators that are no blanks, as a line feed is (read as a line,
    // only the last byte).
    len = stored;
    for (size_t w = 0; w < words; ++w) {
        const size_t from = w * 64;
        uint64_t m = sep[w] & ~blank[w];
        if (stored - from < 64)
            m &= (1ull << (stored - from)) - 1;
        for (; m != 0; m &= m - 1) {
            const size_t at = from + static_cast<size_t>(__builtin_ctzll(m));
            if (line[at] == '\0') {
                len = at;
                return;
            }
        }
    }
}
#else
void lineBits::scan(const char* line, size_t stored) { scanBytes(line, stored); }
#endif
