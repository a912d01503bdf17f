#include "monitext.h"

std::vector<std::string> moniterChunks(const char* text, bool crlf) {
    std::vector<std::string> out;
    const char* p = text ? text : "";
    do {
        std::string chunk;
        while (*p && chunk.size() < MONITER_CHUNK) {
            if (*p == '\n') chunk += "\r\n";
            else chunk += *p;
            ++p;
        }
        if (!*p && crlf) chunk += "\r\n";
        if (!chunk.empty()) out.push_back(std::move(chunk));
    } while (*p);
    return out;
}
