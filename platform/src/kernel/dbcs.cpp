// Code page 932 text: the lead-byte test, walking characters, upper case and
// comparison without regard to case. Needed below USER (DOS names, profile
// keys) as well as by the programs, so it lives here.
#include "platform/win.h"

namespace {

unsigned char fold(unsigned char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - 32) : c;
}

unsigned char byteAt(LPCSTR s) { return static_cast<unsigned char>(*s); }

}  // namespace

BOOL IsDBCSLeadByte(BYTE b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

LPSTR AnsiNext(LPCSTR s) {
    if (!s || !*s) return const_cast<LPSTR>(s);
    // A lead byte cut off by the end of the string is a character of its own.
    return const_cast<LPSTR>(s + (IsDBCSLeadByte(byteAt(s)) && s[1] ? 2 : 1));
}

LPSTR AnsiPrev(LPCSTR start, LPCSTR s) {
    if (!start || !s || s <= start) return const_cast<LPSTR>(start);
    LPCSTR p = start;
    for (;;) {
        LPCSTR next = AnsiNext(p);
        if (next >= s || next == p) return const_cast<LPSTR>(p);
        p = next;
    }
}

LPSTR AnsiUpper(LPSTR s) {
    if (!s) return s;
    for (char* p = s; *p; p = AnsiNext(p))
        if (!IsDBCSLeadByte(byteAt(p))) *p = static_cast<char>(fold(byteAt(p)));
    return s;
}

int lstrcmpi(LPCSTR a, LPCSTR b) {
    if (!a || !b) return a == b ? 0 : (a ? 1 : -1);
    for (;;) {
        unsigned char x = byteAt(a), y = byteAt(b);
        if (IsDBCSLeadByte(x) && a[1]) {
            // Both bytes as they are: a trail byte is no letter.
            if (x != y) return x - y;
            if (byteAt(a + 1) != byteAt(b + 1)) return byteAt(a + 1) - byteAt(b + 1);
            a += 2;
            b += 2;
            continue;
        }
        if (fold(x) != fold(y)) return fold(x) - fold(y);
        if (!x) return 0;
        ++a;
        ++b;
    }
}
