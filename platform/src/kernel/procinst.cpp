// Procedure instances. A far pointer is a native pointer here and every
// program shares the one address space, so the callable address is the
// procedure itself; each instance is still counted until freed.
#include <map>
#include <mutex>

#include "kernel.h"
#include "platform/driver.h"
#include "platform/win.h"

namespace emu::kernel {
namespace {

struct Instances {
    std::mutex mutex;
    std::map<FARPROC, int> live;
    int count = 0;
    int failures = 0;
};

Instances& instances() {
    static Instances i;
    return i;
}

}  // namespace

void failProcInstance(int count) {
    std::lock_guard<std::mutex> lock(instances().mutex);
    instances().failures = count > 0 ? count : 0;
}

int procInstanceCount() {
    std::lock_guard<std::mutex> lock(instances().mutex);
    return instances().count;
}

void resetProcInstances() {
    auto& i = instances();
    std::lock_guard<std::mutex> lock(i.mutex);
    i.live.clear();
    i.count = 0;
    i.failures = 0;
}

}  // namespace emu::kernel

FARPROC MakeProcInstance(FARPROC proc, HINSTANCE) {
    auto& i = emu::kernel::instances();
    std::lock_guard<std::mutex> lock(i.mutex);
    if (i.failures > 0) {
        --i.failures;
        return nullptr;
    }
    if (!proc) return nullptr;
    ++i.live[proc];
    ++i.count;
    return proc;
}

// Freeing an address that is no live instance changes nothing.
void FreeProcInstance(FARPROC proc) {
    auto& i = emu::kernel::instances();
    std::lock_guard<std::mutex> lock(i.mutex);
    auto it = i.live.find(proc);
    if (it == i.live.end()) return;
    if (--it->second == 0) i.live.erase(it);
    --i.count;
}

UINT GetWindowsDirectory(LPSTR buffer, UINT size) {
    static const char dir[] = "C:\\WINDOWS";
    constexpr UINT len = sizeof dir - 1;
    // Too small a buffer is left alone; the answer is the size it needs.
    if (!buffer || size < len + 1) return len + 1;
    for (UINT k = 0; k <= len; ++k) buffer[k] = dir[k];
    return len;
}
