// The message hook's cost, each measured against its baseline in the same
// run; the counter "ratio" is hook time over baseline time.
//  - a non-key message, against a hook that only calls the next hook;
//  - a key-down that starts no rule in key sets of 10 to 10,000 rules,
//    against a plain loop doing the same comparisons over the same records.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine.h"
#include "platform/driver.h"
#include "testsupport/enginestores.h"
#include "testsupport/tempdesk.h"

namespace {

using clk = std::chrono::steady_clock;
constexpr HWND TARGET = 0x0203;
constexpr int BATCH = 256;

LRESULT nextOnly(int code, WPARAM wParam, LPARAM lParam)
{
    return CallNextHookEx(hookKeyHdl, code, wParam, lParam);
}

void report(benchmark::State& state, double hookNs, double baseNs)
{
    const double calls = static_cast<double>(state.iterations()) * BATCH;
    state.counters["hook_ns"] = hookNs / calls;
    state.counters["baseline_ns"] = baseNs / calls;
    state.counters["ratio"] = baseNs > 0 ? hookNs / baseNs : 0;
}

void BM_nonKeyMessage(benchmark::State& state)
{
    MSG m{};
    m.hwnd = TARGET;
    m.message = WM_PAINT;
    double hookNs = 0, baseNs = 0;
    for (auto _ : state) {
        auto t0 = clk::now();
        for (int i = 0; i < BATCH; ++i)
            benchmark::DoNotOptimize(nextOnly(HC_ACTION, 0, reinterpret_cast<LPARAM>(&m)));
        auto t1 = clk::now();
        for (int i = 0; i < BATCH; ++i)
            benchmark::DoNotOptimize(HOOKKEYPROC(HC_ACTION, 0, reinterpret_cast<LPARAM>(&m)));
        auto t2 = clk::now();
        baseNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
        hookNs += std::chrono::duration<double, std::nano>(t2 - t1).count();
        state.SetIterationTime(std::chrono::duration<double>(t2 - t1).count());
    }
    report(state, hookNs, baseNs);
}
BENCHMARK(BM_nonKeyMessage)->UseManualTime();

// A key set of n rules, none starting with the typed key; the records and
// codes live outside the pools, which hold far fewer.
struct keySetOf {
    std::vector<keyCd> codes;
    std::vector<_convertKeyTableElement> rules;
    explicit keySetOf(int n) : codes(2 * static_cast<size_t>(n)), rules(static_cast<size_t>(n))
    {
        for (int i = 0; i < n; ++i) {
            codes[2 * i] = static_cast<keyCd>(0x0400 | (0x41 + i % 25));   // Ctrl + a letter
            codes[2 * i + 1] = 0x42;
            rules[i] = {2, &codes[2 * i], 1, &codes[2 * i + 1]};
        }
    }
};

void BM_keyDownStartingNoRule(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    keySetOf set(n);
    clearCnvKeyTbl();
    _convertKeyTableDirectry* d = cnvKeyTblDirArea->app();
    d->filNam = d->exeNam = d->proNam = d->keysetNam = const_cast<char*>("BENCH");
    d->elNo = 0;
    d->elPtr = set.rules.data();
    d->elCnt = static_cast<int16_t>(n);
    d->status = 1;
    initWinHashTable();
    const int home = ((TARGET >> 8) + (TARGET & 0xFF)) & 0x1FF;
    winHashTable[home] = {TARGET, 1, 0};

    MSG m{};
    m.hwnd = TARGET;
    m.message = WM_KEYDOWN;
    m.wParam = 'Z';
    m.lParam = 0x002C0001;   // scan code of Z
    const keyCd typed = 'Z';
    double hookNs = 0, baseNs = 0;
    DWORD time = 1;
    for (auto _ : state) {
        auto t0 = clk::now();
        for (int k = 0; k < BATCH; ++k) {
            int16_t result = -2;
            const keyCd seq[1] = {typed};
            for (int i = 0; i < n; ++i) {
                const _convertKeyTableElement& r = set.rules[i];
                const int cnt = r.srcCnt < 1 ? r.srcCnt : 1;
                bool same = true;
                for (int j = 0; j < cnt; ++j)
                    same = same && r.src[j] == seq[j];
                if (same)
                    result = static_cast<int16_t>(r.srcCnt == 1 ? i : -1);
            }
            benchmark::DoNotOptimize(result);
        }
        auto t1 = clk::now();
        for (int k = 0; k < BATCH; ++k) {
            m.message = WM_KEYDOWN;
            m.wParam = 'Z';
            m.lParam = 0x002C0001;
            m.time = ++time;
            benchmark::DoNotOptimize(HOOKKEYPROC(HC_ACTION, 0, reinterpret_cast<LPARAM>(&m)));
        }
        auto t2 = clk::now();
        baseNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
        hookNs += std::chrono::duration<double, std::nano>(t2 - t1).count();
        state.SetIterationTime(std::chrono::duration<double>(t2 - t1).count());
        if (keyCnt != 0 || m.wParam != 'Z')
            state.SkipWithError("the key did not pass unchanged");
    }
    report(state, hookNs, baseNs);
}
BENCHMARK(BM_keyDownStartingNoRule)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000)->UseManualTime();

}  // namespace

int main(int argc, char** argv)
{
    const std::string root = testsupport::bootTempDesktop("swivel-bench-hook");
    if (root.empty())
        return 1;
    useEngineAllocator();
    testsupport::makeEngineStores();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    testsupport::freeEngineStores();
    testsupport::shutdownTempDesktop(root);
    return 0;
}
