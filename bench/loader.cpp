// Loading a definition file of 10,000 rules, against reading the same file's
// lines through the platform's text files in the same run: the ratio is the
// loader's own cost per byte read.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "engine.h"
#include "platform/driver.h"
#include "testsupport/deffile.h"
#include "testsupport/enginestores.h"
#include "testsupport/tempdesk.h"

namespace {

const char* kPath = "C:\\SWIVEL\\BENCH.DEF";

// Ten key sets of 1,000 rules in the editor's form, with keys, pauses and text.
std::string benchFile()
{
    // About 2.4 codes a rule, so that the pool holds all of them in one block.
    const char* rules[] = {
        "Ctrl+J\t-->\tCtrl+A\t// line start\r\n",
        "Ctrl+Shift+K\t-->\tShift+End\t// select\r\n",
        "A B\t-->\tEnter\t// \r\n",
        "Alt+F1\t-->\t<sleep1.5>\t// wait\r\n",
        "Ctrl+K\t-->\t\x82\xa0\t// text\r\n",
    };
    std::string s;
    for (int b = 0; b < 10; ++b) {
        s += "[start]\r\nname: set" + std::to_string(b) + "\r\nprogram: APP" + std::to_string(b) +
             ".EXE    app\r\ncomment: bench\r\nlist: \r\n";
        for (int i = 0; i < 1000; ++i)
            s += rules[i % 5];
        s += "\r\n\r\n";
    }
    return s;
}

struct benchDesk {
    benchDesk()
    {
        root = testsupport::bootTempDesktop("swivel-bench-loader");
        if (root.empty() || !testsupport::writeHostFile(emu::hostPath(kPath), benchFile()))
            std::abort();
        testsupport::makeEngineStores();
        ldDefLs->app(kPath);
        setDefineFile();   // the pool grows once, outside the measurement
    }
    ~benchDesk()
    {
        testsupport::freeEngineStores();
        testsupport::shutdownTempDesktop(root);
    }
    std::string root;
};

// The baseline: every line of the file through the platform's text reader.
long readLines()
{
    char line[1000];
    long n = 0;
    DOSFILE* f = dfopen(kPath, "r");
    while (dfgets(line, sizeof line, f) != nullptr)
        n += line[0];
    dfclose(f);
    return n;
}

void loadVsRead(benchmark::State& state)
{
    static benchDesk desk;
    using clock = std::chrono::steady_clock;
    double readSec = 0, loadSec = 0;
    for (auto _ : state) {
        const auto t0 = clock::now();
        benchmark::DoNotOptimize(readLines());
        const auto t1 = clock::now();
        setDefineFile();
        const auto t2 = clock::now();
        readSec += std::chrono::duration<double>(t1 - t0).count();
        loadSec += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(std::chrono::duration<double>(t2 - t1).count());
    }
    uint32_t rules = 0;
    for (uint32_t i = 1; i < cnvKeyTblDirArea->recCnt; ++i)
        rules += static_cast<uint32_t>(cnvKeyTblDirArea->getAdr(static_cast<long>(i))->elCnt);
    state.counters["read_ms"] = readSec * 1e3 / static_cast<double>(state.iterations());
    state.counters["load_per_read"] = readSec > 0 ? loadSec / readSec : 0;
    state.counters["rules_held"] = rules;
    state.counters["codes"] = cnvKeyElCnt;
}

}  // namespace

BENCHMARK(loadVsRead)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
