// The editor's key set files, each figure against a baseline in the same run:
//  - openVsLoad: reading a key set of 5,000 rules into the rows of the
//    editor's three rule columns, against the engine's load of the same
//    file; "open_per_load" is the one over the other.
//  - saveVsCopy: saving that key set back into its file (through the work
//    file and the replacing rename), against copying the file line by line
//    through the platform's DOS runtime; "save_per_copy".
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "benchratio.h"
#include "benchrules.h"
#include "engine.h"
#include "keysetfile.h"
#include "keysetread.h"
#include "platform/driver.h"
#include "testsupport/deffile.h"
#include "stores.h"
#include "testsupport/tempdesk.h"

namespace {

using benchratio::clk;
using benchratio::sec;

constexpr int kRules = 5000;
const char* kPath = "C:\\SWIVEL\\BIG.DEF";
const char* kCopy = "C:\\SWIVEL\\COPY.DEF";

// One key set of 5,000 rules between two small ones.
std::string benchFile() {
    std::string s = "; bench\r\n[start]\r\nname: before\r\nprogram: A.EXE  a\r\ncomment: \r\nlist: \r\n"
                    "F1\t-->\tF2\t// \r\n\r\n\r\n";
    s += "[start]\r\nname: big\r\nprogram: BIG.EXE    big\r\ncomment: bench\r\nlist: \r\n";
    for (int i = 0; i < kRules; ++i) s += benchrules::ruleLine(i);
    s += "\r\n\r\n[start]\r\nname: after\r\nprogram: Z.EXE  z\r\ncomment: \r\nlist: \r\nF3\t-->\tF4\t// \r\n";
    return s;
}

struct benchDesk {
    benchDesk() {
        root = testsupport::bootTempDesktop("swivel-bench-keysetfile");
        if (root.empty() || !testsupport::writeHostFile(emu::hostPath(kPath), benchFile())) std::abort();
        makeEngineStores();
        ldDefLs->clear();
        ldDefLs->app(kPath);
        freeCnvKeyElArea();
        cnvKeyElMax = 32000;
        if (allocCnvKeyElArea() != 0) std::abort();
    }
    ~benchDesk() {
        freeEngineStores();
        testsupport::shutdownTempDesktop(root);
    }
    std::string root;
};

benchDesk& desk() {
    static benchDesk d;
    return d;
}

// The key set as the grid holds it: rows with the blank bottom row.
keysetBlock asBlock(const keysetFound& k) {
    keysetBlock b;
    b.nam = k.nam;
    b.exe = k.exe;
    b.proNam = "big";
    b.cmt = k.cmt;
    for (const auto& r : k.rows) {
        b.src.push_back(r.src);
        b.dst.push_back(r.dst);
        b.keyCmt.push_back(r.cmt);
    }
    b.src.push_back(" ");
    b.dst.push_back(" ");
    b.keyCmt.push_back(" ");
    return b;
}

void openVsLoad(benchmark::State& state) {
    desk();
    double loadSec = 0, openSec = 0;
    size_t rows = 0;
    for (auto _ : state) {
        const auto t0 = clk::now();
        setDefineFile();
        const auto t1 = clk::now();
        keysetFound k;
        readKeyset(kPath, "big", "BIG.EXE", k);
        const auto t2 = clk::now();
        rows = k.rows.size();
        if (rows != static_cast<size_t>(kRules)) state.SkipWithError("the key set was not read whole");
        loadSec += sec(t0, t1);
        openSec += sec(t1, t2);
        state.SetIterationTime(sec(t1, t2));
    }
    state.counters["rows"] = static_cast<double>(rows);
    benchratio::reportRatio(state, "load_ms", loadSec, "open_per_load", openSec);
}
BENCHMARK(openVsLoad)->UseManualTime()->Unit(benchmark::kMillisecond);

// Every line of the file into another one, through the DOS runtime.
bool copyFile(const char* from, const char* to) {
    DOSFILE* in = dfopen(from, "rb");
    DOSFILE* out = dfopen(to, "wb");
    bool ok = in && out;
    char line[1002];
    while (ok && dfgets(line, sizeof line, in)) ok = dfputs(line, out) >= 0;
    if (in) dfclose(in);
    if (out) ok = dfclose(out) == 0 && ok;
    return ok;
}

void saveVsCopy(benchmark::State& state) {
    desk();
    keysetFound k;
    readKeyset(kPath, "big", "BIG.EXE", k);
    const keysetBlock b = asBlock(k);
    double copySec = 0, saveSec = 0;
    for (auto _ : state) {
        const auto t0 = clk::now();
        const bool copied = copyFile(kPath, kCopy);
        const auto t1 = clk::now();
        const bool saved = saveKeysetFile(kPath, b, false).result == keysetSaveResult::saved;
        const auto t2 = clk::now();
        if (!copied || !saved) state.SkipWithError("a copy or a save failed");
        copySec += sec(t0, t1);
        saveSec += sec(t1, t2);
        state.SetIterationTime(sec(t1, t2));
    }
    benchratio::reportRatio(state, "copy_ms", copySec, "save_per_copy", saveSec);
}
BENCHMARK(saveVsCopy)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
