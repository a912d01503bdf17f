// Profile files and DOS paths on arbitrary bytes. A profile file of any
// content is read without a crash and without writing past the caller's
// buffer; a key written into it reads back as written; and no DOS path, of
// any bytes, leads outside the desktop's folder.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "fuzzdesk.h"
#include "platform/driver.h"
#include "platform/win.h"
#include "testsupport/tempdesk.h"

namespace {

std::string root;
std::string iniHost;
constexpr const char* kIni = "FUZZ.INI";

void checkBuffer(const char* buf, int size, int answered)
{
    // The answer counts the bytes written before the terminator.
    if (answered < 0 || answered >= size || buf[answered] != '\0')
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    root = fuzzdesk::desktop("swivel-fuzz-profile");
    iniHost = emu::hostPath("C:\\WINDOWS\\FUZZ.INI");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    // The same bytes as a DOS path stay on their drive.
    const std::string host = emu::hostPath(bytes.substr(0, bytes.find('\0')));
    if (!host.empty() && host.compare(0, root.size() + 1, root + "/") != 0)
        std::abort();

    std::ofstream(iniHost, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));

    // Guard bytes behind the buffer show a write past its end.
    char buf[64 + 8];
    std::memset(buf, 0x5A, sizeof buf);
    const int n = GetPrivateProfileString("SWIVEL", "LoadDefineFile0", "", buf, 64, kIni);
    checkBuffer(buf, 64, n);
    std::memset(buf, 0x5A, sizeof buf);
    GetPrivateProfileString("SWIVEL", nullptr, "", buf, 64, kIni);   // the key list
    GetPrivateProfileString(nullptr, nullptr, "", buf, 64, kIni);    // the section list
    for (size_t i = 64; i < sizeof buf; ++i)
        if (buf[i] != 0x5A)
            std::abort();
    GetPrivateProfileInt("SWIVEL", "VkToOem65", 7, kIni);

    if (WritePrivateProfileString("SWIVEL", "LoadDefineFile0", "C:\\SWIVEL\\SWIVEL.DEF", kIni)) {
        char back[64];
        GetPrivateProfileString("SWIVEL", "LoadDefineFile0", "", back, sizeof back, kIni);
        if (std::strcmp(back, "C:\\SWIVEL\\SWIVEL.DEF") != 0)
            std::abort();
    }
    return 0;
}
