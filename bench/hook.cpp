// The message hook's cost, each figure against a baseline measured in the
// same run, reported as counters:
//  - passThrough: a message that is no key (WM_PAINT) through the engine's
//    hook, against a baseline hook that only calls CallNextHookEx; both are
//    called out of line through a pointer, and a next hook is installed
//    below them, so CallNextHookEx walks the chain. "ratio" is hook over
//    baseline.
//  - keyStartingNoRule / keyCompletingARule: one key-down in a key set of
//    n rules against the same key in a key set of 10 rules, alternated in
//    the same run: "ratio_n_per_10" is the cost at n over the cost at 10,
//    "slope_ns_per_rule" what each further rule adds, "fixed_ns" the cost
//    per key of no rule at all. The "walk_" counters are the same key
//    through a key set of n rules that has no index (the walk over the
//    rules), showing what the index takes away. The time reported per
//    iteration is that of all three batches; the counters are per key.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine.h"
#include "platform/driver.h"
#include "stores.h"
#include "testsupport/tempdesk.h"

namespace {

using clk = std::chrono::steady_clock;
constexpr int BATCH = 256;
constexpr HWND SMALL = 0x0203;   // the key set of 10 rules
constexpr HWND LARGE = 0x0305;   // the key set of n rules, indexed
constexpr HWND WALKED = 0x0407;  // the key set of n rules, no index

double ns(clk::time_point a, clk::time_point b)
{
    return std::chrono::duration<double, std::nano>(b - a).count();
}

// The hook below the measured ones: what CallNextHookEx reaches.
LRESULT nextHook(int, WPARAM, LPARAM lParam) { return lParam & 1; }

// The baseline: a hook that does nothing but pass the message on.
[[gnu::noinline]] LRESULT baselineHook(int code, WPARAM wParam, LPARAM lParam)
{
    return CallNextHookEx(hookKeyHdl, code, wParam, lParam);
}

void passThrough(benchmark::State& state)
{
    const HHOOK below = SetWindowsHookEx(WH_GETMESSAGE, nextHook, 0, 0);
    hookKeyHdl = SetWindowsHookEx(WH_GETMESSAGE, HOOKKEYPROC, 0, 0);
    if (below == 0 || hookKeyHdl == 0) {
        state.SkipWithError("no hook chain");
        return;
    }
    HOOKPROC volatile base = baselineHook;
    HOOKPROC volatile hook = HOOKKEYPROC;
    MSG m{};
    m.hwnd = SMALL;
    m.message = WM_PAINT;
    const auto lp = reinterpret_cast<LPARAM>(&m);
    double hookNs = 0, baseNs = 0;
    for (auto _ : state) {
        const HOOKPROC b = base, h = hook;
        const auto t0 = clk::now();
        for (int i = 0; i < BATCH; ++i)
            benchmark::DoNotOptimize(b(HC_ACTION, 0, lp));
        const auto t1 = clk::now();
        for (int i = 0; i < BATCH; ++i)
            benchmark::DoNotOptimize(h(HC_ACTION, 0, lp));
        const auto t2 = clk::now();
        baseNs += ns(t0, t1);
        hookNs += ns(t1, t2);
        state.SetIterationTime(ns(t1, t2) * 1e-9);
    }
    UnhookWindowsHookEx(hookKeyHdl);
    UnhookWindowsHookEx(below);
    hookKeyHdl = 0;
    const double calls = static_cast<double>(state.iterations()) * BATCH;
    state.counters["hook_ns"] = hookNs / calls;
    state.counters["baseline_ns"] = baseNs / calls;
    if (baseNs <= 0) {
        state.SkipWithError("the baseline measured nothing");
        return;
    }
    state.counters["ratio"] = hookNs / baseNs;
}
BENCHMARK(passThrough)->UseManualTime();

// A key set of n rules of two codes, none starting with a typed key (the
// first code holds Ctrl, never held here); the last rule's source is the
// key Y alone. Records and codes live outside the pools.
struct keySetOf {
    std::vector<keyCd> codes;
    std::vector<_convertKeyTableElement> rules;
    explicit keySetOf(int n) : codes(3 * static_cast<size_t>(n)), rules(static_cast<size_t>(n))
    {
        for (int i = 0; i < n; ++i) {
            keyCd* c = &codes[3 * static_cast<size_t>(i)];
            c[0] = static_cast<keyCd>(0x0400 | (0x41 + i % 25));   // Ctrl + a letter
            c[1] = static_cast<keyCd>(0x30 + (i / 25) % 200);
            c[2] = 0x42;
            rules[i] = {2, c, 1, c + 2};
        }
        codes[3 * static_cast<size_t>(n - 1)] = 0x59;   // Y
        rules[n - 1].srcCnt = 1;
    }
};

_convertKeyTableDirectry* addSet(keySetOf& set, HWND hwnd)
{
    _convertKeyTableDirectry* d = cnvKeyTblDirArea->app();
    d->filNam = d->exeNam = d->proNam = d->keysetNam = const_cast<char*>("BENCH");
    d->elNo = 0;
    d->elPtr = set.rules.data();
    d->elCnt = static_cast<int16_t>(set.rules.size());
    d->status = 1;
    const int16_t dirNo = static_cast<int16_t>(cnvKeyTblDirArea->recCnt - 1);
    int slot = ((hwnd >> 8) + (hwnd & 0xFF)) & 0x1FF;
    while (winHashTable[slot].dirNo != WINHASH_EMPTY)
        slot = (slot + 1) & 0x1FF;
    winHashTable[slot] = {hwnd, dirNo, 0};
    return d;
}

// One batch of the key vk typed into hwnd; the output a conversion queues
// is dropped as though delivered, so that every key is matched anew.
double typeBatch(HWND hwnd, WPARAM vk, DWORD* time)
{
    MSG m{};
    const auto t0 = clk::now();
    for (int k = 0; k < BATCH; ++k) {
        m.hwnd = hwnd;
        m.message = WM_KEYDOWN;
        m.wParam = vk;
        m.lParam = 0x00150001;
        m.time = ++*time;
        benchmark::DoNotOptimize(HOOKKEYPROC(HC_ACTION, 0, reinterpret_cast<LPARAM>(&m)));
        if (postMsgBufCnt != 0 || outputPending()) {
            clearOutput();
            postMsgBufCnt = postMsgBufPtr = 0;
        }
    }
    return ns(t0, clk::now());
}

void perKey(benchmark::State& state, WPARAM vk)
{
    const int n = static_cast<int>(state.range(0));
    keySetOf small(10), large(n), walked(n);
    clearCnvKeyTbl();
    initWinHashTable();
    addSet(small, SMALL);
    addSet(large, LARGE);
    _convertKeyTableDirectry* w = addSet(walked, WALKED);
    mkCnvKeyIdx();
    // A count changed after indexing: this key set is walked.
    --w->elCnt;
    mkCnvKeyIdx();
    ++w->elCnt;
    if (!cnvKeyIdxMade(cnvKeyTblDirArea->getAdr(2)) || cnvKeyIdxMade(w)) {
        state.SkipWithError("the index is not as meant");
        return;
    }
    DWORD time = 1;
    double smallNs = 0, largeNs = 0, walkNs = 0;
    for (auto _ : state) {
        const double a = typeBatch(SMALL, vk, &time);
        const double b = typeBatch(LARGE, vk, &time);
        const double c = typeBatch(WALKED, vk, &time);
        smallNs += a;
        largeNs += b;
        walkNs += c;
        // The whole iteration, so that the slow walk bounds the iterations.
        state.SetIterationTime((a + b + c) * 1e-9);
        if (keyCnt != 0)
            state.SkipWithError("a key was held");
    }
    const double keys = static_cast<double>(state.iterations()) * BATCH;
    const double at10 = smallNs / keys, atN = largeNs / keys, walk = walkNs / keys;
    state.counters["ns_at_10"] = at10;
    state.counters["ns_at_n"] = atN;
    if (smallNs <= 0) {
        state.SkipWithError("the baseline measured nothing");
        return;
    }
    const double slope = n > 10 ? (atN - at10) / (n - 10) : 0;
    state.counters["ratio_n_per_10"] = atN / at10;
    state.counters["slope_ns_per_rule"] = slope;
    state.counters["fixed_ns"] = at10 - 10 * slope;
    const double walkSlope = n > 10 ? (walk - at10) / (n - 10) : 0;
    state.counters["walk_ns_at_n"] = walk;
    state.counters["walk_slope_ns_per_rule"] = walkSlope;
}

void keyStartingNoRule(benchmark::State& state) { perKey(state, 'Z'); }
void keyCompletingARule(benchmark::State& state) { perKey(state, 'Y'); }
BENCHMARK(keyStartingNoRule)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000)->Arg(30000)->UseManualTime();
BENCHMARK(keyCompletingARule)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000)->Arg(30000)->UseManualTime();

}  // namespace

int main(int argc, char** argv)
{
    const std::string root = testsupport::bootTempDesktop("swivel-bench-hook");
    if (root.empty())
        return 1;
    useEngineAllocator();
    makeEngineStores();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    freeEngineStores();
    testsupport::shutdownTempDesktop(root);
    return 0;
}
