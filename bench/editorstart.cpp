// The editor's start with a definition file of many programs, one key set
// each: the engine's load, the program list, the key settings view's name
// and program drop-downs (the start shows that view once), for 32,000
// programs against 3,200 in the same run, alternating. The ratio stays near
// 10 when the start is linear in the number of programs.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "benchratio.h"
#include "editor/swivel.h"
#include "platform/driver.h"
#include "platform/win.h"
#include "testsupport/deffile.h"
#include "testsupport/tempdesk.h"

namespace {

using benchratio::clk;
using benchratio::sec;

constexpr const char kEditor[] = "C:\\SWIVEL\\SWIVEL.EXE";

// Programs in an order that is not the list's, so that no list is filled
// in its own order by chance.
std::string defFor(int programs) {
    std::string s;
    for (int i = 0; i < programs; ++i) {
        const int k = static_cast<int>((static_cast<long long>(i) * 7919) % programs);
        const std::string exe = "P" + std::to_string(k) + ".EXE";
        s += "[start]\r\nname: set" + std::to_string(k) + "\r\nprogram: " + exe + "    prog" + std::to_string(k) +
             "\r\ncomment: \r\nlist: \r\nCtrl+J\t-->\tHome\t// \r\n\r\n\r\n";
    }
    return s;
}

struct startDesk {
    startDesk() {
        root = testsupport::bootTempDesktop("swivel-bench-editorstart");
        if (root.empty()) std::abort();
        emu::registerProgram(kEditor, swivelWinMain);
        for (int n : {3200, 32000})
            if (!testsupport::writeHostFile(emu::hostPath(path(n)), defFor(n))) std::abort();
    }
    ~startDesk() { testsupport::shutdownTempDesktop(root); }
    static std::string path(int n) { return "C:\\DEFS\\P" + std::to_string(n) + ".DEF"; }
    // One start, until the editor waits for the person; then it is closed.
    double start(int programs) {
        WritePrivateProfileString("SWIVEL", nullptr, nullptr, "SWIVEL.INI");
        WritePrivateProfileString("SWIVEL", "LoadDefineFile0", path(programs).c_str(), "SWIVEL.INI");
        const auto t0 = clk::now();
        HINSTANCE inst = emu::startProgram(kEditor, "", SW_SHOWNORMAL);
        emu::runUntilIdle();
        const auto t1 = clk::now();
        if (!inst || !emu::programRunning(inst)) std::abort();
        emu::closeProgram(inst);
        emu::runUntilIdle();
        return sec(t0, t1);
    }
    std::string root;
};

void start32000VsStart3200(benchmark::State& state) {
    static startDesk desk;
    double smallSec = 0, bigSec = 0;
    for (auto _ : state) {
        smallSec += desk.start(3200);
        const double big = desk.start(32000);
        bigSec += big;
        state.SetIterationTime(big);
    }
    benchratio::reportRatio(state, "start3200_ms", smallSec, "start32000_per_start3200", bigSec);
}
BENCHMARK(start32000VsStart3200)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
