// The message hook's cost, each figure against a baseline measured in the
// same run, reported as counters:
//  - passThrough: a message that is no key (WM_PAINT) through the engine's
//    hook, against a baseline hook that only calls CallNextHookEx; both are
//    called out of line through a pointer, and a next hook is installed
//    below them, so CallNextHookEx walks the chain. "ratio" is hook over
//    baseline.
//  - keyStartingNoRule / keyCompletingARule: one key-down in a key set of
//    n rules against the same key in a key set of 10 rules, the key sets
//    read by the loader from definition files; keyCompletingARule types
//    F5 F6 F7, which completes a three-key rule. The batches alternate in
//    the same run, each going first in turn: "ratio_n_per_10" is the cost
//    at n over the cost at 10,
//    "slope_ns_per_rule" what each further rule adds, "fixed_ns" the cost
//    per key of no rule at all. The "walk_" counters are the same key
//    through a key set of n rules that has no index (the walk over the
//    rules), showing what the index takes away, up to 10,000 rules (the
//    code pool holds no two key sets of more). The time reported per
//    iteration is that of all three batches; the counters are per key.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine.h"
#include "platform/driver.h"
#include "stores.h"
#include "testsupport/deffile.h"
#include "testsupport/tempdesk.h"

namespace {

using clk = std::chrono::steady_clock;
constexpr int BATCH = 255;   // whole three-key sequences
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

// The key sets, written as definition files and read by the engine's
// loader: n rules, all but one of them a Ctrl+letter that the keys typed here
// never start, and the three-key rule F5 F6 F7 --> Enter that the completing
// keys complete.
std::string keySetText(const char* name, int n)
{
    std::string s = "[start]\r\nname: " + std::string(name) + "\r\nprogram: " + name + ".EXE    bench\r\nlist:\r\n";
    static const char* const dst[] = {"Right", "Left", "Home", "End", "Enter"};
    for (int i = 0; i < n - 1; ++i)
        s += std::string("Ctrl+") + static_cast<char>('A' + i % 25) + "\t-->\t" + dst[i % 5] + "\r\n";
    s += "F5 F6 F7\t-->\tEnter\r\n";
    return s;
}

// The key sets of 10 and of n rules, and a second one of n (where the code
// pool, 65,535 codes, holds both), loaded from their files; hwnd's slot of
// the window table names the key set for it.
bool withWalk(int n) { return n <= 10000; }

bool loadKeySets(int n)
{
    const std::string small = "C:\\SWIVEL\\K10.DEF", large = "C:\\SWIVEL\\KN.DEF", walked = "C:\\SWIVEL\\KW.DEF";
    if (!testsupport::writeHostFile(emu::hostPath(small), keySetText("SMALL", 10)) ||
        !testsupport::writeHostFile(emu::hostPath(large), keySetText("LARGE", n)) ||
        !testsupport::writeHostFile(emu::hostPath(walked), keySetText("WALKED", n)))
        return false;
    freeCnvKeyElArea();
    cnvKeyElMax = 32000;
    if (allocCnvKeyElArea() != 0)
        return false;
    ldDefLs->clear();
    ldDefLs->app(small.c_str());
    ldDefLs->app(large.c_str());
    if (withWalk(n))
        ldDefLs->app(walked.c_str());
    setDefineFile();
    initWinHashTable();
    int found = 0;
    for (int16_t d = 0; d < static_cast<int16_t>(cnvKeyTblDirArea->recCnt); ++d) {
        _convertKeyTableDirectry* r = cnvKeyTblDirArea->getAdr(d);
        if (!r->keysetNam)
            continue;
        const std::string name = r->keysetNam;
        const HWND hwnd = name == "SMALL" ? SMALL : name == "LARGE" ? LARGE : name == "WALKED" ? WALKED : 0;
        if (!hwnd || r->elCnt != (hwnd == SMALL ? 10 : n))
            continue;
        r->status = 1;
        int slot = ((hwnd >> 8) + (hwnd & 0xFF)) & 0x1FF;
        while (winHashTable[slot].dirNo != WINHASH_EMPTY)
            slot = (slot + 1) & 0x1FF;
        winHashTable[slot] = {hwnd, d, 0};
        if (hwnd == WALKED) {
            // A count changed after indexing: this key set is walked.
            --r->elCnt;
            mkCnvKeyIdx();
            ++r->elCnt;
            if (cnvKeyIdxMade(r))
                return false;
        } else if (!cnvKeyIdxMade(r)) {
            return false;
        }
        ++found;
    }
    return found == (withWalk(n) ? 3 : 2);
}

// One batch of keys typed into hwnd, the keys taken in turn from vks; the
// output a conversion queues is dropped as though delivered, so that every
// key is matched anew.
double typeBatch(HWND hwnd, const std::vector<WPARAM>& vks, DWORD* time)
{
    MSG m{};
    const auto t0 = clk::now();
    for (int k = 0; k < BATCH; ++k) {
        m.hwnd = hwnd;
        m.message = WM_KEYDOWN;
        m.wParam = vks[static_cast<size_t>(k) % vks.size()];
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

void perKey(benchmark::State& state, const std::vector<WPARAM>& vks)
{
    const int n = static_cast<int>(state.range(0));
    if (!loadKeySets(n)) {
        state.SkipWithError("the key sets did not load as meant");
        return;
    }
    DWORD time = 1;
    double smallNs = 0, largeNs = 0, walkNs = 0;
    int turn = 0;
    for (auto _ : state) {
        // Each set goes first in turn, so that none always follows another
        // that pushed it out of the caches.
        double a = 0, b = 0, c = 0;
        const bool walk = withWalk(n);
        switch (turn++ % 3) {
        case 0:
            a = typeBatch(SMALL, vks, &time);
            b = typeBatch(LARGE, vks, &time);
            if (walk)
                c = typeBatch(WALKED, vks, &time);
            break;
        case 1:
            b = typeBatch(LARGE, vks, &time);
            if (walk)
                c = typeBatch(WALKED, vks, &time);
            a = typeBatch(SMALL, vks, &time);
            break;
        default:
            if (walk)
                c = typeBatch(WALKED, vks, &time);
            a = typeBatch(SMALL, vks, &time);
            b = typeBatch(LARGE, vks, &time);
        }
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
    if (!withWalk(n))
        return;
    const double walkSlope = n > 10 ? (walk - at10) / (n - 10) : 0;
    state.counters["walk_ns_at_n"] = walk;
    state.counters["walk_slope_ns_per_rule"] = walkSlope;
}

void keyStartingNoRule(benchmark::State& state) { perKey(state, {'Z'}); }
// F5 and F6 are held back, F7 completes the rule: the figure is per key.
void keyCompletingARule(benchmark::State& state) { perKey(state, {VK_F1 + 4, VK_F1 + 5, VK_F1 + 6}); }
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
