// File-name parts of DOS paths. Separators are found byte by byte, as the
// DOS functions do: a trail byte with the value of '\' counts as one.
#include "locallib/lfile.h"

#include <cstring>

namespace {

// Index of the last ':' or '\' in path, or -1.
int32_t lastSeparator(const char* path)
{
    for (int32_t i = static_cast<int32_t>(std::strlen(path)) - 1; i >= 0; --i) {
        if (path[i] == ':' || path[i] == '\\')
            return i;
    }
    return -1;
}

}  // namespace

void getBtmOfFil(CsmallMemory256& out, const char* path)
{
    if (path == nullptr) {
        out.strCp(nullptr);
        return;
    }
    out.strCp(path + lastSeparator(path) + 1);
}

void cutBtmOfFil(CsmallMemory256& out, const char* path)
{
    const int32_t i = (path != nullptr) ? lastSeparator(path) : -1;
    if (i <= 0) {
        out.strCp(nullptr);   // no directory part, or only the root
        return;
    }
    out.strCp(path, i);
}
