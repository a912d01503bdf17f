// Global memory: real blocks behind 16-bit handles. Handles are
// 0x1004, 0x1008, ... 0xFFFC (slot n is 0x1000 + 4n); a freed handle is
// given out again, the lowest first. Blocks never move, so a moveable block's
// address stays the same across locks.
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <set>
#include <vector>

#include "kernel.h"
#include "platform/driver.h"
#include "platform/win.h"

namespace emu::kernel {
namespace {

constexpr unsigned handleBase = 0x1000;
constexpr unsigned handleStep = 4;
constexpr unsigned maxSlots = (0xFFFC - handleBase) / handleStep;   // slots 1..maxSlots
constexpr DWORD maxBlock = 0x00FF0000;   // as large as Windows 3.1 would give in one piece
// A block asked for without GMEM_ZEROINIT starts with this filler, so that a
// program relying on zeroed memory shows it.
constexpr unsigned char filler = 0xCC;

struct Block {
    std::unique_ptr<unsigned char[]> data;
    DWORD size = 0;
    UINT flags = 0;
    int locks = 0;
};

struct Heap {
    std::mutex mutex;
    std::vector<Block> slots{1};   // slot 0 unused: handle 0 is never valid
    std::set<unsigned> freeSlots;
    std::map<uintptr_t, HGLOBAL> byAddress;
    int failures = 0;
    int live = 0;
};

Heap& heap() {
    static Heap h;
    return h;
}

Block* find(Heap& h, HGLOBAL handle) {
    if (handle < handleBase + handleStep || (handle - handleBase) % handleStep != 0) return nullptr;
    unsigned slot = (handle - handleBase) / handleStep;
    if (slot >= h.slots.size() || !h.slots[slot].data) return nullptr;
    return &h.slots[slot];
}

}  // namespace

void failGlobalAlloc(int count) {
    std::lock_guard<std::mutex> lock(heap().mutex);
    heap().failures = count > 0 ? count : 0;
}

int globalBlockCount() {
    std::lock_guard<std::mutex> lock(heap().mutex);
    return heap().live;
}

void resetMemory() {
    Heap& h = heap();
    std::lock_guard<std::mutex> lock(h.mutex);
    h.slots.clear();
    h.slots.resize(1);
    h.freeSlots.clear();
    h.byAddress.clear();
    h.failures = 0;
    h.live = 0;
}

}  // namespace emu::kernel

using emu::kernel::heap;

HGLOBAL GlobalAlloc(UINT flags, DWORD bytes) {
    auto& h = heap();
    std::lock_guard<std::mutex> lock(h.mutex);
    if (h.failures > 0) {
        --h.failures;
        return 0;
    }
    if (bytes == 0 || bytes > emu::kernel::maxBlock) return 0;
    unsigned slot;
    if (!h.freeSlots.empty()) {
        slot = *h.freeSlots.begin();
    } else if (h.slots.size() <= emu::kernel::maxSlots) {
        slot = static_cast<unsigned>(h.slots.size());
    } else {
        return 0;
    }
    std::unique_ptr<unsigned char[]> data(new (std::nothrow) unsigned char[bytes]);
    if (!data) return 0;
    std::memset(data.get(), (flags & GMEM_ZEROINIT) ? 0 : emu::kernel::filler, bytes);
    if (slot == h.slots.size()) h.slots.emplace_back();
    h.freeSlots.erase(slot);
    auto handle = static_cast<HGLOBAL>(emu::kernel::handleBase + slot * emu::kernel::handleStep);
    h.byAddress[reinterpret_cast<uintptr_t>(data.get())] = handle;
    auto& b = h.slots[slot];
    b.data = std::move(data);
    b.size = bytes;
    b.flags = flags;
    b.locks = 0;
    ++h.live;
    return handle;
}

void* GlobalLock(HGLOBAL handle) {
    auto& h = heap();
    std::lock_guard<std::mutex> lock(h.mutex);
    auto* b = emu::kernel::find(h, handle);
    if (!b) return nullptr;
    ++b->locks;
    return b->data.get();
}

// Nonzero while the block stays locked, as on Windows 3.1.
BOOL GlobalUnlock(HGLOBAL handle) {
    auto& h = heap();
    std::lock_guard<std::mutex> lock(h.mutex);
    auto* b = emu::kernel::find(h, handle);
    if (!b || b->locks == 0) return FALSE;
    --b->locks;
    return b->locks > 0 ? TRUE : FALSE;
}

HGLOBAL GlobalFree(HGLOBAL handle) {
    auto& h = heap();
    std::lock_guard<std::mutex> lock(h.mutex);
    auto* b = emu::kernel::find(h, handle);
    if (!b) return handle;
    h.byAddress.erase(reinterpret_cast<uintptr_t>(b->data.get()));
    *b = emu::kernel::Block{};
    h.freeSlots.insert((handle - emu::kernel::handleBase) / emu::kernel::handleStep);
    --h.live;
    return 0;
}

DWORD GlobalSize(HGLOBAL handle) {
    auto& h = heap();
    std::lock_guard<std::mutex> lock(h.mutex);
    auto* b = emu::kernel::find(h, handle);
    return b ? b->size : 0;
}

HGLOBAL GlobalHandle(const void* p) {
    auto& h = heap();
    std::lock_guard<std::mutex> lock(h.mutex);
    auto q = reinterpret_cast<uintptr_t>(p);
    auto it = h.byAddress.upper_bound(q);
    if (it == h.byAddress.begin()) return 0;
    --it;
    auto* b = emu::kernel::find(h, it->second);
    if (!b || q - it->first >= b->size) return 0;
    return it->second;
}
