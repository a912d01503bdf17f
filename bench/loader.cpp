// Loading definition files, each figure against a baseline in the same run:
//  - loadVsRead: loading a file of 10,000 rules, against reading the same
//    file's lines through the platform's text reader; "load_per_read" is the
//    loader's cost over the bare reading, at most 5 for both files: the
//    rules of the other benchmarks mixed (/0), and rules of three keys each
//    (/1).
//  - readerVsFgets: the platform's text reader (dfgets) over that file,
//    against the C library's fgets over the same host file;
//    "reader_per_fgets" is the one over the other, at most 1.5.
//  - growthVsOnePass: loading files of n rules into a code pool of 1,000
//    codes that must double on the way, against the same load into a pool
//    already large enough; "growth_per_one_pass" is the one over the other.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "benchratio.h"
#include "benchrules.h"
#include "engine.h"
#include "platform/driver.h"
#include "testsupport/deffile.h"
#include "stores.h"
#include "testsupport/tempdesk.h"

namespace {

using benchratio::clk;
using benchratio::sec;

// Ten key sets of rules/10 rules each.
std::string benchFile(int rules)
{
    std::string s;
    for (int b = 0; b < 10; ++b) {
        s += "[start]\r\nname: set" + std::to_string(b) + "\r\nprogram: APP" + std::to_string(b) +
             ".EXE    app\r\ncomment: bench\r\nlist: \r\n";
        for (int i = 0; i < rules / 10; ++i)
            s += benchrules::ruleLine(i);
        s += "\r\n\r\n";
    }
    return s;
}

std::string pathFor(int rules) { return "C:\\SWIVEL\\B" + std::to_string(rules) + ".DEF"; }

// Ten key sets of 1,000 rules of three keys each, such as "Ctrl+X F G --> Enter".
std::string threeKeyFile()
{
    static const char* const firsts[] = {"Ctrl+X", "Alt+Q", "Shift+F2", "Ctrl+Shift+K"};
    static const char* const dests[] = {"Enter", "Ctrl+End", "Shift+Home", "F5"};
    std::string s;
    for (int b = 0; b < 10; ++b) {
        s += "[start]\r\nname: three" + std::to_string(b) + "\r\nprogram: TRI" + std::to_string(b) +
             ".EXE    app\r\nlist: \r\n";
        for (int i = 0; i < 1000; ++i) {
            const char second[2] = {static_cast<char>('A' + i % 26), '\0'};
            const char third[2] = {static_cast<char>('A' + i / 26 % 26), '\0'};
            s += std::string(firsts[i % 4]) + " " + second + " " + third + "\t-->\t" + dests[i % 4] + "\t// \r\n";
        }
        s += "\r\n";
    }
    return s;
}

const char* const kThreeKeyPath = "C:\\SWIVEL\\THREE.DEF";

struct benchDesk {
    benchDesk()
    {
        root = testsupport::bootTempDesktop("swivel-bench-loader");
        if (root.empty())
            std::abort();
        for (int n : {1000, 3000, 10000, 20000})
            if (!testsupport::writeHostFile(emu::hostPath(pathFor(n)), benchFile(n)))
                std::abort();
        if (!testsupport::writeHostFile(emu::hostPath(kThreeKeyPath), threeKeyFile()))
            std::abort();
        makeEngineStores();
    }
    ~benchDesk()
    {
        freeEngineStores();
        testsupport::shutdownTempDesktop(root);
    }
    // The load list of one file and a pool of max codes, outside the measurement.
    void prepare(int rules, uint16_t max) { prepare(pathFor(rules), max); }
    void prepare(const std::string& path, uint16_t max)
    {
        ldDefLs->clear();
        ldDefLs->app(path.c_str());
        freeCnvKeyElArea();
        cnvKeyElMax = max;
        if (allocCnvKeyElArea() != 0)
            std::abort();
    }
    std::string root;
};

benchDesk& desk()
{
    static benchDesk d;
    return d;
}

uint32_t rulesHeld()
{
    uint32_t rules = 0;
    for (uint32_t i = 1; i < cnvKeyTblDirArea->recCnt; ++i)
        rules += static_cast<uint32_t>(cnvKeyTblDirArea->getAdr(static_cast<long>(i))->elCnt);
    return rules;
}

// Every line of the file through the platform's text reader.
long readLines(const std::string& path)
{
    char line[1000];
    long n = 0;
    DOSFILE* f = dfopen(path.c_str(), "r");
    while (dfgets(line, sizeof line, f) != nullptr)
        ++n;
    dfclose(f);
    return n;
}

// The same through the C library on the host file.
long fgetsLines(const std::string& host)
{
    char line[1000];
    long n = 0;
    FILE* f = std::fopen(host.c_str(), "rb");
    while (std::fgets(line, sizeof line, f) != nullptr)
        ++n;
    std::fclose(f);
    return n;
}

void loadVsRead(benchmark::State& state)
{
    const std::string path = state.range(0) == 0 ? pathFor(10000) : kThreeKeyPath;
    desk().prepare(path, 60000);
    double readSec = 0, loadSec = 0;
    for (auto _ : state) {
        const auto t0 = clk::now();
        benchmark::DoNotOptimize(readLines(path));
        const auto t1 = clk::now();
        setDefineFile();
        const auto t2 = clk::now();
        readSec += sec(t0, t1);
        loadSec += sec(t1, t2);
        state.SetIterationTime(sec(t1, t2));
    }
    state.counters["rules_held"] = rulesHeld();
    state.counters["goal_at_most"] = 5;
    benchratio::reportRatio(state, "read_ms", readSec, "load_per_read", loadSec);
}
BENCHMARK(loadVsRead)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void readerVsFgets(benchmark::State& state)
{
    desk();
    const std::string path = pathFor(10000);
    const std::string host = emu::hostPath(path);
    double readSec = 0, fgetsSec = 0;
    for (auto _ : state) {
        const auto t0 = clk::now();
        const long a = fgetsLines(host);
        const auto t1 = clk::now();
        const long b = readLines(path);
        const auto t2 = clk::now();
        if (a != b)
            state.SkipWithError("the two read different lines");
        fgetsSec += sec(t0, t1);
        readSec += sec(t1, t2);
        state.SetIterationTime(sec(t1, t2));
    }
    state.counters["goal_at_most"] = 1.5;
    benchratio::reportRatio(state, "fgets_ms", fgetsSec, "reader_per_fgets", readSec);
}
BENCHMARK(readerVsFgets)->UseManualTime()->Unit(benchmark::kMillisecond);

void growthVsOnePass(benchmark::State& state)
{
    const int rules = static_cast<int>(state.range(0));
    double oneSec = 0, growSec = 0;
    uint16_t grownTo = 0;
    for (auto _ : state) {
        desk().prepare(rules, 64000);
        const auto t0 = clk::now();
        setDefineFile();
        const auto t1 = clk::now();
        const uint32_t once = rulesHeld();
        desk().prepare(rules, 1000);
        const auto t2 = clk::now();
        setDefineFile();
        const auto t3 = clk::now();
        if (rulesHeld() != once || once != static_cast<uint32_t>(rules))
            state.SkipWithError("the loads differ");
        grownTo = cnvKeyElMax;
        oneSec += sec(t0, t1);
        growSec += sec(t2, t3);
        state.SetIterationTime(sec(t2, t3));
    }
    state.counters["pool_grown_to"] = grownTo;
    benchratio::reportRatio(state, "one_pass_ms", oneSec, "growth_per_one_pass", growSec);
}
BENCHMARK(growthVsOnePass)->Arg(1000)->Arg(3000)->Arg(10000)->Arg(20000)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
