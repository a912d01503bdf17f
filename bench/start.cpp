// The engine's start with a long load list: reading the list from the
// settings file and loading every file of it, for 5,000 entries against
// 1,000 in the same run. Each file is listed twice (once in other letter
// case), so half the entries are duplicates loaded once. The ratio stays
// near 5 when the start is linear in the list.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "engine.h"
#include "platform/driver.h"
#include "testsupport/deffile.h"
#include "stores.h"
#include "testsupport/tempdesk.h"

namespace {

const char* kIni = "C:\\WINDOWS\\SWIVEL.INI";

std::string iniFor(int entries)
{
    std::string s = "[SWIVEL]\r\n";
    for (int i = 0; i < entries; ++i) {
        const int file = i / 2;
        std::string path = "C:\\DEFS" + std::to_string(entries) + "\\F" + std::to_string(file) + ".DEF";
        if (i % 2)
            for (char& c : path)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        s += "LoadDefineFile" + std::to_string(i) + "=" + path + "\r\n";
    }
    return s;
}

struct startDesk {
    startDesk()
    {
        root = testsupport::bootTempDesktop("swivel-bench-start");
        if (root.empty())
            std::abort();
        for (int n : {1000, 5000}) {
            for (int f = 0; f < n / 2; ++f) {
                const std::string path = "C:\\DEFS" + std::to_string(n) + "\\F" + std::to_string(f) + ".DEF";
                const std::string def = "[start]\r\nname: set" + std::to_string(f) +
                                        "\r\nprogram: APP.EXE    app\r\nlist: \r\nCtrl+J\t-->\tCtrl+A\r\n\r\n";
                if (!testsupport::writeHostFile(emu::hostPath(path), def))
                    std::abort();
            }
        }
        makeEngineStores();
        cnvKeyElMax = 8000;   // the pool's growth kept out of the measurement
        allocCnvKeyElArea();
    }
    ~startDesk()
    {
        freeEngineStores();
        testsupport::shutdownTempDesktop(root);
    }
    // One start's work: the list from the settings, then every file loaded.
    double start(int entries)
    {
        if (!testsupport::writeHostFile(emu::hostPath(kIni), iniFor(entries)))
            std::abort();
        using clock = std::chrono::steady_clock;
        const auto t0 = clock::now();
        ldDefLs->clear();
        readLdDefLs();
        setDefineFile();
        const auto t1 = clock::now();
        if (ldDefLs->cnt != entries / 2 || cnvKeyTblDirArea->recCnt != static_cast<uint32_t>(entries / 2 + 1))
            std::abort();   // each file once
        return std::chrono::duration<double>(t1 - t0).count();
    }
    std::string root;
};

void start5000VsStart1000(benchmark::State& state)
{
    static startDesk desk;
    double small = 0, large = 0;
    for (auto _ : state) {
        small += desk.start(1000);
        const double t = desk.start(5000);
        large += t;
        state.SetIterationTime(t);
    }
    state.counters["start1000_ms"] = small * 1e3 / static_cast<double>(state.iterations());
    state.counters["ratio_5000_per_1000"] = small > 0 ? large / small : 0;
}

}  // namespace

BENCHMARK(start5000VsStart1000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
