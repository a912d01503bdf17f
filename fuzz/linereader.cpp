// Fuzzes the loader's line reader against the byte-by-byte reader it
// replaced: on any line (zero bytes, line feeds and blanks anywhere, bytes
// of an earlier line behind the terminator) the tokens, their lengths, the
// place after each and the line's bytes as cut must be the same, with a
// token given back now and then; and the line's bits must be those found
// byte by byte.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "linereader.h"

namespace {

// The reader as it was: the line's bytes scanned as each token is cut.
struct byteReader {
    char* pos;
    char* end;
    size_t len = 0;

    byteReader(char* line) : pos(line), end(line + std::strlen(line)) {}

    static bool isSep(char c) { return c == '\0' || c == ' ' || c == '\t' || c == '\n'; }

    char* next()
    {
        if (pos == nullptr)
            return nullptr;
        char* tok = pos;
        while (*tok == ' ' || *tok == '\t')
            ++tok;
        char* e = tok;
        if (*e == '\n')
            ++e;
        while (!isSep(*e))
            ++e;
        if (e == tok) {
            pos = nullptr;
            return nullptr;
        }
        len = static_cast<size_t>(e - tok);
        pos = e < end ? e + 1 : nullptr;
        *e = '\0';
        return tok;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    // The first byte: how many stored bytes (with the second, up to the
    // buffer's limit) and when to give a token back.
    const size_t stored = (static_cast<size_t>(data[0]) << 8 | data[1]) % kLineSiz;
    const uint8_t giveBack = data[0];
    data += 2;
    size -= 2;
    static char a[kLineBuf], b[kLineBuf];
    for (size_t i = 0; i < kLineBuf; ++i)
        a[i] = size != 0 ? static_cast<char>(data[i % size]) : 'x';
    a[stored] = '\0';
    std::memcpy(b, a, kLineBuf);

    lineBits bits, bytes;
    bits.scan(a, stored);
    bytes.scanBytes(a, stored);
    if (bits.len != bytes.len || bits.len != std::strlen(a))
        std::abort();
    for (size_t i = 0; i <= stored; ++i) {
        const uint64_t m = 1ull << (i & 63);
        if ((bits.sep[i >> 6] & m) != (bytes.sep[i >> 6] & m) || (bits.blank[i >> 6] & m) != (bytes.blank[i >> 6] & m))
            std::abort();
    }

    lineReader rd(a, bits);
    byteReader ref(b);
    for (int n = 0;; ++n) {
        char* t = rd.next();
        char* u = ref.next();
        if ((t == nullptr) != (u == nullptr))
            std::abort();
        if (t == nullptr)
            break;
        if (t - a != u - b || rd.len != ref.len)
            std::abort();
        if ((giveBack >> (n & 7) & 1) != 0) {
            rd.unread(t);
            if (rd.next() != t || rd.len != ref.len)
                std::abort();
        }
        if (rd.atEnd() != (ref.pos == nullptr) || (!rd.atEnd() && rd.afterLast() - a != ref.pos - b))
            std::abort();
    }
    if (rd.next() != nullptr || !rd.atEnd() || std::memcmp(a, b, stored + 1) != 0)
        std::abort();
    return 0;
}
