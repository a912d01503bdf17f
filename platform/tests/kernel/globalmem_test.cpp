/*
 * Checks the global memory handles, the procedure instances and the Windows directory call of the
 * emulated kernel. The tests go through the public calls and use the kernel's own counters to see
 * that nothing is leaked or changed by a failed call. Injected failures are counted down by the
 * calls they hit, and the fixture's reset gives each test a kernel without blocks left from the
 * one before.
 */
#include <cstring>
#include <vector>

#include "fixture.h"

namespace {

using GlobalMemory = KernelTest;

TEST_F(GlobalMemory, BlockLivesFromAllocToFree) {
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE | GMEM_ZEROINIT, 300);
    ASSERT_NE(h, 0);
    EXPECT_EQ(GlobalSize(h), 300u);
    auto* p = static_cast<unsigned char*>(GlobalLock(h));
    ASSERT_NE(p, nullptr);
    for (int i = 0; i < 300; ++i) ASSERT_EQ(p[i], 0) << "byte " << i;
    std::memset(p, 0x5A, 300);
    // A second lock sees the same bytes; unlocking answers whether a lock remains.
    auto* q = static_cast<unsigned char*>(GlobalLock(h));
    EXPECT_EQ(q, p);
    EXPECT_EQ(q[299], 0x5A);
    // Two locks are held, so the first unlock answers true because one remains, and the second
    // answers false.
    EXPECT_TRUE(GlobalUnlock(h));
    EXPECT_FALSE(GlobalUnlock(h));
    EXPECT_FALSE(GlobalUnlock(h)) << "unlocking an unlocked block";
    EXPECT_EQ(emu::kernel::globalBlockCount(), 1);
    EXPECT_EQ(GlobalFree(h), 0);
    EXPECT_EQ(emu::kernel::globalBlockCount(), 0);
    EXPECT_EQ(GlobalLock(h), nullptr);
    EXPECT_EQ(GlobalSize(h), 0u);
    EXPECT_EQ(GlobalFree(h), h) << "a second free fails";
}

TEST_F(GlobalMemory, InvalidHandlesChangeNothing) {
    HGLOBAL live = GlobalAlloc(GMEM_MOVEABLE, 16);
    ASSERT_NE(live, 0);
    // The candidates include numbers close to a live handle, which must not be rounded or masked
    // to it.
    for (HGLOBAL bad : {HGLOBAL(0), HGLOBAL(1), HGLOBAL(live + 1), HGLOBAL(live + 4), HGLOBAL(0xFFFF)}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(GlobalLock(bad), nullptr);
        EXPECT_FALSE(GlobalUnlock(bad));
        EXPECT_EQ(GlobalSize(bad), 0u);
        // A failed free hands back its argument. For handle 0 that equals the answer for success,
        // so the count after the loop has to confirm that nothing was freed.
        EXPECT_EQ(GlobalFree(bad), bad);
    }
    EXPECT_EQ(GlobalSize(live), 16u);
    EXPECT_EQ(emu::kernel::globalBlockCount(), 1);
}

TEST_F(GlobalMemory, RefusesEmptyAndHugeBlocks) {
    EXPECT_EQ(GlobalAlloc(GHND, 0), 0);
    // 0x01000000 bytes are 16 MB; such a request must fail cleanly and leave no block behind.
    EXPECT_EQ(GlobalAlloc(GHND, 0x01000000), 0);
    EXPECT_EQ(emu::kernel::globalBlockCount(), 0);
}

TEST_F(GlobalMemory, BlocksDoNotOverlapAndFreedHandlesComeBack) {
    std::vector<HGLOBAL> hs;
    for (int i = 0; i < 50; ++i) {
        HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, 100 + i);
        ASSERT_NE(h, 0);
        for (HGLOBAL o : hs) ASSERT_NE(o, h);
        // Block i is filled with the value i over its full 100 + i bytes, so any overlap shows up
        // as a foreign byte in the check at the end.
        std::memset(GlobalLock(h), i, 100 + i);
        GlobalUnlock(h);
        hs.push_back(h);
    }
    EXPECT_EQ(GlobalFree(hs[7]), 0);
    EXPECT_EQ(GlobalFree(hs[3]), 0);
    HGLOBAL again = GlobalAlloc(GMEM_MOVEABLE, 8);
    // Which of the two freed handles is reused first is left open.
    EXPECT_TRUE(again == hs[3] || again == hs[7]);
    EXPECT_EQ(GlobalSize(again), 8u);
    for (int i = 0; i < 50; ++i) {
        // These two were freed, and one of them may now belong to the 8-byte block.
        if (i == 3 || i == 7) continue;
        auto* p = static_cast<unsigned char*>(GlobalLock(hs[i]));
        ASSERT_NE(p, nullptr);
        for (int k = 0; k < 100 + i; ++k) ASSERT_EQ(p[k], i) << "block " << i << " byte " << k;
        GlobalUnlock(hs[i]);
    }
}

TEST_F(GlobalMemory, GlobalHandleFindsTheBlockOfAPointer) {
    HGLOBAL a = GlobalAlloc(GMEM_MOVEABLE, 64);
    HGLOBAL b = GlobalAlloc(GMEM_MOVEABLE, 64);
    auto* pa = static_cast<char*>(GlobalLock(a));
    auto* pb = static_cast<char*>(GlobalLock(b));
    EXPECT_EQ(GlobalHandle(pa), a);
    EXPECT_EQ(GlobalHandle(pa + 33), a);
    // Offset 63 is the last byte of the 64-byte block; any address inside it must lead to the
    // handle.
    EXPECT_EQ(GlobalHandle(pa + 63), a);
    EXPECT_EQ(GlobalHandle(pb), b);
    int local = 0;
    EXPECT_EQ(GlobalHandle(&local), 0);
    EXPECT_EQ(GlobalHandle(nullptr), 0);
    GlobalUnlock(a);
    GlobalFree(a);
    EXPECT_EQ(GlobalHandle(pb + 1), b);
    EXPECT_NE(GlobalHandle(pa), a) << "a freed block is no longer found";
}

TEST_F(GlobalMemory, InjectedFailuresAnswerZeroAndChangeNothingElse) {
    // Allocating and freeing once shows which handle comes next, so the end of the test can tell
    // whether the failed calls used one up.
    HGLOBAL first = GlobalAlloc(GMEM_MOVEABLE, 10);
    ASSERT_EQ(GlobalFree(first), 0);
    emu::kernel::failGlobalAlloc(2);
    EXPECT_EQ(GlobalAlloc(GHND, 10), 0);
    EXPECT_EQ(GlobalAlloc(GHND, 10), 0);
    EXPECT_EQ(emu::kernel::globalBlockCount(), 0);
    HGLOBAL h = GlobalAlloc(GHND, 10);
    EXPECT_EQ(h, first) << "the failed calls took no handle";
    EXPECT_EQ(GlobalSize(h), 10u);
    EXPECT_EQ(emu::kernel::globalBlockCount(), 1);
}

TEST_F(GlobalMemory, ResetDropsBlocksAndInjections) {
    GlobalAlloc(GHND, 10);
    // Five failures are pending; if reset kept them, the allocation below would answer 0.
    emu::kernel::failGlobalAlloc(5);
    emu::kernel::reset(root);
    EXPECT_EQ(emu::kernel::globalBlockCount(), 0);
    EXPECT_NE(GlobalAlloc(GHND, 10), 0);
}

// A procedure instance is called without arguments, so the call is recorded in this global, which
// the test clears before use.
int calls = 0;
void countCall() { ++calls; }

TEST_F(GlobalMemory, ProcInstancesAreCallableAndCounted) {
    calls = 0;
    FARPROC p = MakeProcInstance(countCall, 1);
    ASSERT_NE(p, nullptr);
    p();
    EXPECT_EQ(calls, 1);
    // A second instance of the same function counts separately and needs its own free.
    FARPROC q = MakeProcInstance(countCall, 2);
    EXPECT_EQ(emu::kernel::procInstanceCount(), 2);
    FreeProcInstance(p);
    FreeProcInstance(q);
    EXPECT_EQ(emu::kernel::procInstanceCount(), 0);
    FreeProcInstance(q);   // no longer an instance: nothing happens
    EXPECT_EQ(emu::kernel::procInstanceCount(), 0);
    EXPECT_EQ(MakeProcInstance(nullptr, 1), nullptr);
}

TEST_F(GlobalMemory, InjectedProcInstanceFailure) {
    emu::kernel::failProcInstance(1);
    EXPECT_EQ(MakeProcInstance(countCall, 1), nullptr);
    EXPECT_EQ(emu::kernel::procInstanceCount(), 0);
    FARPROC p = MakeProcInstance(countCall, 1);
    EXPECT_NE(p, nullptr) << "only the next call fails";
    EXPECT_EQ(emu::kernel::procInstanceCount(), 1);
    FreeProcInstance(p);
}

TEST_F(GlobalMemory, WindowsDirectory) {
    char buf[32];
    std::memset(buf, 'x', sizeof buf);
    EXPECT_EQ(GetWindowsDirectory(buf, sizeof buf), 10);
    EXPECT_STREQ(buf, "C:\\WINDOWS");
    char small[10];
    std::memset(small, 'x', sizeof small);
    // The path has 10 characters. Success returns 10 without the NUL, while a buffer that is too
    // small returns 11 with it, so a 10-byte buffer fails by just one byte.
    EXPECT_EQ(GetWindowsDirectory(small, sizeof small), 11) << "the size it needs";
    EXPECT_EQ(small[0], 'x') << "too small a buffer is left alone";
    EXPECT_TRUE(std::filesystem::is_directory(c("WINDOWS")));
}

}  // namespace
