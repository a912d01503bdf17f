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
void lineBits::scan(const char* line, size_t stored)
{
    const __m128i space = _mm_set1_epi8(' ');
    const __m128i tab = _mm_set1_epi8('\t');
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i zero = _mm_setzero_si128();
    // Whole words of bits, so that none holds a bit left from a longer line.
    const size_t words = stored / 64 + 1;
    const size_t chunks = stored / 16 + 1;   // the terminator's chunk the last
    uint64_t zeros = 0;
    size_t zeroWord = kWords;
    for (size_t w = 0; w < words; ++w) {
        uint64_t s = 0, b = 0, z = 0;
        for (size_t k = 0; k < 4 && w * 4 + k < chunks; ++k) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line + w * 64 + k * 16));
            const __m128i bl = _mm_or_si128(_mm_cmpeq_epi8(v, space), _mm_cmpeq_epi8(v, tab));
            const __m128i nul = _mm_cmpeq_epi8(v, zero);
            const __m128i se = _mm_or_si128(bl, _mm_or_si128(_mm_cmpeq_epi8(v, lf), nul));
            s |= static_cast<uint64_t>(static_cast<uint16_t>(_mm_movemask_epi8(se))) << (k * 16);
            b |= static_cast<uint64_t>(static_cast<uint16_t>(_mm_movemask_epi8(bl))) << (k * 16);
            z |= static_cast<uint64_t>(static_cast<uint16_t>(_mm_movemask_epi8(nul))) << (k * 16);
        }
        sep[w] = s;
        blank[w] = b;
        if (zeroWord == kWords && z != 0) {
            zeroWord = w;
            zeros = z;
        }
    }
    // The terminator is a zero byte, so the first one is at stored at most.
    const size_t first = zeroWord * 64 + static_cast<size_t>(__builtin_ctzll(zeros));
    len = first < stored ? first : stored;
}
#else
void lineBits::scan(const char* line, size_t stored) { scanBytes(line, stored); }
#endif
