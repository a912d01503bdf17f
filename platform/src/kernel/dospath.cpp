// DOS paths on the desktop's drives: drive X: is the folder root + "/X".
// Paths are split at '\' (and '/', which DOS accepts too) as the Japanese
// DOS splits them: a '\' that is the second byte of a character (the 0x5C
// of "ソ" or "表") belongs to the name. No component can carry a host
// separator ('/' is never a second byte); ".." stops at the drive's folder.
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <mutex>
#include <vector>

#include "kernel.h"
#include "platform/driver.h"
#include "platform/win.h"

namespace emu::kernel {
namespace {

std::mutex rootMutex;
std::string rootDir;
std::atomic<int> writeFailures{0};
std::atomic<int> writesBeforeFailure{0};
std::atomic<int> replaceFailures{0};
std::atomic<int> syncFailures{0};
std::atomic<int> lastError{0};

unsigned char fold(unsigned char c) { return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - 32) : c; }

// The name of an entry of dir matching name: the exact one, else the
// smallest of those equal without regard to case, else name itself.
std::string findEntry(const std::string& dir, const std::string& name) {
    struct stat st;
    if (lstat((dir + "/" + name).c_str(), &st) == 0) return name;
    DIR* d = opendir(dir.c_str());
    if (!d) return name;
    std::string best;
    while (dirent* e = readdir(d)) {
        std::string n = e->d_name;
        if (n == "." || n == "..") continue;
        if (sameName(n, name) && (best.empty() || n < best)) best = n;
    }
    closedir(d);
    return best.empty() ? name : best;
}

}  // namespace

bool sameName(const std::string& a, const std::string& b) {
    return a.size() == b.size() && lstrcmpi(a.c_str(), b.c_str()) == 0;
}

std::string resolve(const std::string& dosPath) {
    std::string root;
    {
        std::lock_guard<std::mutex> lock(rootMutex);
        root = rootDir;
    }
    if (root.empty() || dosPath.empty()) return {};
    char drive = 'C';
    std::string rest = dosPath;
    if (rest.size() >= 2 && rest[1] == ':') {
        auto c = static_cast<unsigned char>(fold(static_cast<unsigned char>(rest[0])));
        if (c < 'A' || c > 'Z') return {};
        drive = static_cast<char>(c);
        rest.erase(0, 2);
    }
    std::vector<std::string> parts;
    std::string part;
    auto endPart = [&] {
        if (part == "..") {
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        part.clear();
    };
    auto isTrail = [](unsigned char b) { return b >= 0x40 && b <= 0xFC && b != 0x7F; };
    for (size_t i = 0; i < rest.size(); ++i) {
        const char ch = rest[i];
        auto c = static_cast<unsigned char>(ch);
        if (IsDBCSLeadByte(c) && i + 1 < rest.size() && isTrail(static_cast<unsigned char>(rest[i + 1]))) {
            part += ch;
            part += rest[++i];
        } else if (c == '\\' || c == '/') {
            endPart();
        } else if (c == ':' || c < 0x20) {
            return {};
        } else {
            part += ch;
        }
    }
    endPart();
    std::string host = root + "/" + drive;
    for (const auto& p : parts) host += "/" + findEntry(host, p);
    return host;
}

std::string hostPath(const std::string& dosPath) { return resolve(dosPath); }

bool hostReadOnly(const std::string& host) {
    struct stat st;
    return stat(host.c_str(), &st) == 0 && (st.st_mode & S_IWUSR) == 0;
}

void failFileWrite(int count, int after) {
    writesBeforeFailure = after > 0 ? after : 0;
    writeFailures = count > 0 ? count : 0;
}

void failFileReplace(int count) { replaceFailures = count > 0 ? count : 0; }

void failFileSync(int count) { syncFailures = count > 0 ? count : 0; }

bool syncHostFile(int fd) {
    int n = syncFailures.load();
    while (n > 0) {
        if (syncFailures.compare_exchange_weak(n, n - 1)) {
            errno = EIO;
            return false;
        }
    }
    return fsync(fd) == 0;
}

bool takeReplaceFailure() {
    int n = replaceFailures.load();
    while (n > 0) {
        if (replaceFailures.compare_exchange_weak(n, n - 1)) return true;
    }
    return false;
}

bool takeWriteFailure() {
    if (writeFailures.load() <= 0) return false;
    int k = writesBeforeFailure.load();
    while (k > 0) {
        if (writesBeforeFailure.compare_exchange_weak(k, k - 1)) return false;
    }
    int n = writeFailures.load();
    while (n > 0) {
        if (writeFailures.compare_exchange_weak(n, n - 1)) return true;
    }
    return false;
}

void setError(int err) { lastError = err; }

void reset(const std::string& root) {
    std::string r = root;
    while (r.size() > 1 && r.back() == '/') r.pop_back();
    {
        std::lock_guard<std::mutex> lock(rootMutex);
        rootDir = r;
    }
    if (!r.empty()) {
        mkdir(r.c_str(), 0777);
        mkdir((r + "/C").c_str(), 0777);
        mkdir(resolve("C:\\WINDOWS").c_str(), 0777);
    }
    writeFailures = 0;
    writesBeforeFailure = 0;
    replaceFailures = 0;
    syncFailures = 0;
    lastError = 0;
    resetMemory();
    resetProcInstances();
    resetProfiles();
}

}  // namespace emu::kernel

int derrno() { return emu::kernel::lastError.load(); }
