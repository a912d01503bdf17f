// The load list as the settings file holds it. The profile functions read
// the whole file on every call, so reading thousands of entries key by key
// would cost the square of the list: the section is read once, here, with the
// profile file's own rules (first section of the name, keys and values
// trimmed, names without regard to case, the first of equal keys counts).
#include <cstdio>
#include <cstring>

#include "lifecycle.h"
#include "loader.h"
#include "swivellb_txt/texts.h"
#include "wintable.h"
#include "locallib/kanji.h"

namespace {

constexpr int LINE_SIZ = 1000;
constexpr int VALUE_SIZ = 200;   // as GetPrivateProfileString was asked for
constexpr int HASH_HEADS = 8192;

char* trim(char* s)
{
    while (*s == ' ' || *s == '\t')
        ++s;
    size_t n = std::strlen(s);
    while (n > 0 && (s[n - 1] == ' ' || s[n - 1] == '\t' || s[n - 1] == '\n' || s[n - 1] == '\r'))
        s[--n] = '\0';
    return s;
}

bool sameAscii(const char* a, const char* b, size_t n)
{
    for (size_t i = 0; i < n; ++i) {
        char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z')
            x = static_cast<char>(x - 'a' + 'A');
        if (y >= 'a' && y <= 'z')
            y = static_cast<char>(y - 'a' + 'A');
        if (x != y)
            return false;
    }
    return true;
}

// The number of a "LoadDefineFile%d" key, or -1 for any other key.
int32_t loadKeyNumber(const char* key)
{
    static const char prefix[] = "LoadDefineFile";
    const size_t n = sizeof prefix - 1;
    if (std::strlen(key) <= n || !sameAscii(key, prefix, n))
        return -1;
    const char* d = key + n;
    if (d[0] == '0' && d[1] != '\0')
        return -1;   // "%d" never writes a leading zero
    int32_t v = 0;
    for (; *d != '\0'; ++d) {
        if (*d < '0' || *d > '9' || v > LDDEF_KEY_MAX)
            return -1;
        v = v * 10 + (*d - '0');
    }
    return v < LDDEF_KEY_MAX ? v : -1;
}

template <typename T>
T* allocTemp(size_t n, HGLOBAL* h)
{
    *h = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, static_cast<DWORD>(n * sizeof(T)));
    T* p = *h != 0 ? static_cast<T*>(GlobalLock(*h)) : nullptr;
    if (p == nullptr && *h != 0) {
        GlobalFree(*h);
        *h = 0;
    }
    return p;
}

void freeTemp(HGLOBAL h)
{
    if (h != 0) {
        GlobalUnlock(h);
        GlobalFree(h);
    }
}

// A DOS path's hash without regard to case; second bytes of double-byte
// characters are taken as they are, as the comparison takes them.
uint32_t pathHash(const char* s)
{
    uint32_t h = 2166136261u;
    for (; *s != '\0'; ++s) {
        unsigned char c = static_cast<unsigned char>(*s);
        if (isKanjiSJis(c) && s[1] != '\0') {
            h = (h ^ c) * 16777619u;
            c = static_cast<unsigned char>(*++s);
        } else if (c >= 'a' && c <= 'z') {
            c = static_cast<unsigned char>(c - 'a' + 'A');
        }
        h = (h ^ c) * 16777619u;
    }
    return h;
}

}  // namespace

int32_t readLdDefLsFrom(const char* iniPath, CstringTable* list)
{
    DOSFILE* f = dfopen(iniPath, "r");
    if (f == nullptr)
        return -1;
    HGLOBAL slotHdl = 0;
    // The value of each key number, in the order of the numbers.
    auto* slot = allocTemp<int32_t>(LDDEF_KEY_MAX, &slotHdl);
    CstringTable values;
    int32_t highest = -1;
    if (slot != nullptr) {
        for (int i = 0; i < LDDEF_KEY_MAX; ++i)
            slot[i] = -1;
        char line[LINE_SIZ];
        bool inSection = false;
        bool sectionSeen = false;
        bool cut = false;
        while (readWholeLine(line, sizeof line, f, &cut) != nullptr) {
            char* t = trim(line);
            if (t[0] == '[') {
                if (inSection)
                    break;   // only the first section of the name counts
                char* end = std::strchr(t, ']');
                if (end != nullptr)
                    *end = '\0';
                char* name = trim(t + 1);
                inSection = !sectionSeen && std::strlen(name) == std::strlen(swivellb_txt::TXT_INI_SECTION) &&
                            sameAscii(name, swivellb_txt::TXT_INI_SECTION, std::strlen(name));
                sectionSeen = sectionSeen || inSection;
                continue;
            }
            if (!inSection || t[0] == ';')
                continue;
            char* eq = std::strchr(t, '=');
            if (eq == nullptr)
                continue;
            *eq = '\0';
            const int32_t n = loadKeyNumber(trim(t));
            if (n < 0 || slot[n] >= 0)
                continue;
            char* value = trim(eq + 1);
            if (std::strlen(value) >= VALUE_SIZ)
                value[VALUE_SIZ - 1] = '\0';
            slot[n] = values.cnt;
            values.app(value);
            if (n > highest)
                highest = n;
        }
    }
    dfclose(f);
    for (int32_t n = 0; slot != nullptr && n <= highest; ++n) {
        if (slot[n] < 0)
            continue;   // a gap: the entries after it are read all the same
        const char* v = values.getStr(static_cast<int16_t>(slot[n]));
        if (v != nullptr && v[0] != '\0')
            list->app(v);
    }
    freeTemp(slotHdl);
    return highest;
}

void uniqueLdDefLs(CstringTable* list)
{
    // Each file once, at its first place: paths are compared as DOS paths,
    // without regard to case.
    const int32_t cnt = list->cnt;
    if (cnt < 2)
        return;
    HGLOBAL headHdl = 0;
    HGLOBAL nextHdl = 0;
    auto* head = allocTemp<int16_t>(HASH_HEADS, &headHdl);
    auto* next = allocTemp<int16_t>(static_cast<size_t>(cnt), &nextHdl);
    if (head != nullptr && next != nullptr) {
        for (int i = 0; i < HASH_HEADS; ++i)
            head[i] = -1;
        CstringTable kept;
        for (int32_t i = 0; i < cnt && i <= 0x7FFF; ++i) {
            const char* s = list->getStr(static_cast<int16_t>(i));
            if (s == nullptr)
                continue;
            const uint32_t h = pathHash(s) % HASH_HEADS;
            bool seen = false;
            for (int16_t j = head[h]; j >= 0 && !seen; j = next[j])
                seen = strCmpISJis(kept.getStr(j), s) == 0;
            if (seen)
                continue;
            const auto k = static_cast<int16_t>(kept.cnt);
            kept.app(s);
            next[k] = head[h];
            head[h] = k;
        }
        if (kept.cnt != cnt) {
            list->clear();
            for (int32_t i = 0; i < kept.cnt; ++i)
                list->app(kept.getStr(static_cast<int16_t>(i)));
        }
    }
    freeTemp(headHdl);
    freeTemp(nextHdl);
}
