// Fuzzes the key notation: any token read, and every code written back, must
// stay within its buffers; a key token never yields a literal or pause bit.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "engine.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    mkVkCodeToChr();   // the default layout answers without a desktop
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // One token as the loader hands it over: no blanks, zero-terminated,
    // in a buffer of exactly its own size.
    size_t n = 0;
    while (n < size && n < 999 && data[n] != ' ' && data[n] != '\t' && data[n] != '\n' &&
           data[n] != 0)
        ++n;
    char* tok = static_cast<char*>(std::malloc(n + 1));
    std::memcpy(tok, data, n);
    tok[n] = '\0';
    const bool sleep = n >= 6 && strncasecmp(tok, "<sleep", 6) == 0;
    const keyCd cd = symToVkCd(tok);
    std::free(tok);
    if (cd != 0 && cd != KEYCD_CHR && !sleep && (cd & 0xF800) != 0)
        std::abort();   // modifiers spilled into the kind bits

    char buf[32];
    keySymStr(buf, cd);
    if (std::strlen(buf) >= sizeof buf)
        std::abort();
    if (size >= 2) {
        vkCodeToSym(buf, static_cast<uint16_t>(data[0] | data[1] << 8));
        keySymStr(buf, static_cast<keyCd>(data[0] | data[1] << 8));
    }
    return 0;
}
