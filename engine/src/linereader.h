// A definition file's line cut into tokens the way the foundation library's
// tokenizer cuts them at blanks (a line feed after a blank is a token of its
// own). The line's separators are found once, as bits, so that no token is
// scanned byte by byte.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The loader's line buffer: lines of up to kLineSiz - 1 bytes, and room
// behind them for the scan's whole 16-byte steps.
constexpr size_t kLineSiz = 1000;
constexpr size_t kLineBuf = 1024;

// Where a line's separators (blank, tab, line feed, zero byte) and blanks
// (blank, tab) are, one bit a byte, up to and including its terminator.
struct lineBits {
    static constexpr size_t kWords = kLineBuf / 64;
    uint64_t sep[kWords];
    uint64_t blank[kWords];
    size_t len;   // up to the first zero byte: the line as a string

    // Over the stored bytes of line and the terminator behind them; line is a
    // buffer of kLineBuf bytes whose bytes are all set. Bits behind the
    // terminator are of whatever the buffer holds there and are never read.
    void scan(const char* line, size_t stored);
    // The same, byte by byte: what scan must agree with.
    void scanBytes(const char* line, size_t stored);
};

// Of the 64 bytes at p, one bit a byte: the blanks (blank, tab), and the
// control bytes but tab: those that may end a line (line feed, carriage
// return, Ctrl-Z) and those that make it one to be read otherwise (a zero
// byte, any other).
struct viewBits {
    uint64_t blank, ends;
};
#if defined(__SSE2__)
inline viewBits bitsOf64(const char* p)
{
    viewBits r{0, 0};
    // Step by step, unrolled: each with its own constant shift.
    const auto step = [&](int i) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * i));
        const __m128i tab = _mm_cmpeq_epi8(v, _mm_set1_epi8('\t'));
        const __m128i bl = _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8(' ')), tab);
        // Below a blank: the byte is its own maximum with 0x1F.
        const __m128i ctl = _mm_cmpeq_epi8(_mm_max_epu8(v, _mm_set1_epi8(0x1f)), _mm_set1_epi8(0x1f));
        const auto bits = [](__m128i m) { return static_cast<uint64_t>(static_cast<uint32_t>(_mm_movemask_epi8(m))); };
        r.blank |= bits(bl) << (16 * i);
        r.ends |= bits(_mm_andnot_si128(tab, ctl)) << (16 * i);
    };
    step(0);
    step(1);
    step(2);
    step(3);
    return r;
}
#else
inline viewBits bitsOf64(const char* p)
{
    viewBits r{0, 0};
    for (int i = 0; i < 64; ++i) {
        const auto c = static_cast<unsigned char>(p[i]);
        if (c == ' ' || c == '\t')
            r.blank |= 1ull << i;
        else if (c < 0x20)
            r.ends |= 1ull << i;
    }
    return r;
}
#endif

// The lowest set bit of words at or after bit from; one exists.
inline size_t firstBit(const uint64_t* words, size_t from, bool set)
{
    size_t w = from >> 6;
    uint64_t m = (set ? words[w] : ~words[w]) & (~0ull << (from & 63));
    while (m == 0) {
        ++w;
        m = set ? words[w] : ~words[w];
    }
    return (w << 6) + static_cast<size_t>(__builtin_ctzll(m));
}

// The reader keeps its own place in the line, since the key notation may use
// the foundation library's tokenizer: the byte after each token, or none at
// the line's end. Each token is cut where it ends, and its length is known as
// it is cut; the byte that ends a token is taken with it, so a line feed is a
// token only after a blank. The bits are of the line as read: only the
// reader's own cuts, made at separators, change it before a token is read.
//
// A line whose text fits one word of bits is read as its runs of token bytes,
// all found at once, so that no token waits on the one before it; a longer
// one, or one with a line feed before its end, token by token from where the
// last ended.
struct lineReader {
    static constexpr size_t kNone = ~static_cast<size_t>(0);
    char* start = nullptr;
    const lineBits* bits = nullptr;
    size_t pos = kNone;
    size_t end = 0;   // the line's terminator, as read, before any token was cut
    size_t len = 0;   // of the last token
    char* held = nullptr;   // a token given back, read again next
    bool runs = false;
    bool lfToken = false;   // runs: a line feed after a blank ends the line
    uint64_t firsts = 0;    // runs: the first byte of each token still to come
    uint64_t lasts = 0;     // runs: and its last byte

    lineReader() = default;
    lineReader(char* line, const lineBits& b) { reset(line, b); }
    lineReader(const lineReader&) = delete;
    lineReader& operator=(const lineReader&) = delete;

    // Field by field, never as a whole copy: a copy would read back wider
    // than the fields were just written, and wait for them.
    void reset(char* line, const lineBits& b)
    {
        start = line;
        bits = &b;
        pos = 0;
        end = b.len;
        len = 0;
        held = nullptr;
        lfToken = false;
        firsts = lasts = 0;
        // Runs need a line feed, if any, at the end alone (as a line is
        // read), where it is a token only after a blank.
        runs = end < 64 && (end < 2 || (b.sep[0] & ~b.blank[0] & ((1ull << (end - 1)) - 1)) == 0);
        if (!runs)
            return;
        const uint64_t text = ~b.sep[0] & ((1ull << end) - 1);
        firsts = text & ~(text << 1);
        lasts = text & ~(text >> 1);
        lfToken = end != 0 && line[end - 1] == '\n' && (end == 1 || (b.blank[0] >> (end - 2) & 1) != 0);
    }

    char* next()
    {
        if (held != nullptr) {
            char* tok = held;
            held = nullptr;
            return tok;
        }
        size_t t, e;
        if (runs) {
            if (firsts != 0) {
                t = static_cast<size_t>(__builtin_ctzll(firsts));
                e = static_cast<size_t>(__builtin_ctzll(lasts)) + 1;
                firsts &= firsts - 1;
                lasts &= lasts - 1;
            } else if (lfToken) {
                lfToken = false;
                t = end - 1;
                e = end;
            } else {
                pos = kNone;
                return nullptr;
            }
        } else {
            if (pos == kNone)
                return nullptr;
            t = firstBit(bits->blank, pos, false);
            e = t;
            if (start[e] == '\n')
                ++e;
            e = firstBit(bits->sep, e, true);
            if (e == t) {
                pos = kNone;
                return nullptr;
            }
        }
        // The token from t to its end e: its length, the place after it.
        len = e - t;
        pos = e < end ? e + 1 : kNone;
        start[e] = '\0';
        return start + t;
    }

    // The last token is read again as it was (its length kept).
    void unread(char* tok) { held = tok; }

    bool atEnd() const { return pos == kNone; }
    char* afterLast() const { return pos == kNone ? start + end : start + pos; }
};
