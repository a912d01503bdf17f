// The editor's key set commands as its menu runs them, on a desktop with the
// editor SWIVEL running, each against a baseline in the same run. The load
// list holds two files: SMALL.DEF with a key set of 12 rules and BIG.DEF with
// one of 5,000. Each repetition measures the baseline and both key sets, in
// an order that alternates.
//  - openVsLoad: the key settings view chosen (the command "ｷｰ設定"),
//    reading the key set into the grid, against the engine's load of the
//    files (setDefineFile); "open_per_load" is the 5,000-rule open over the
//    load, "open_12_per_load" the 12-rule one's.
//  - saveVsCopy: "上書き保存" (reading the rows back, writing the file
//    through its work file and the replacing rename, the editor's settings
//    and the engine's reload), against a copy of BIG.DEF line by line through
//    the DOS runtime into a work file that replaces its target as the save
//    does (synced, renamed); "save_per_copy", "save_12_per_copy".
//  - gridKey: Down and Up in the source column of the grid, each key from
//    the event to the repainted grid; "us_per_key" at 5,000 rows,
//    "us_per_key_12" and "ratio_per_12" beside it.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "benchratio.h"
#include "benchrules.h"
#include "editor.h"
#include "editor/swivel.h"
#include "platform/driver.h"
#include "swivellb.h"
#include "testsupport/deffile.h"
#include "testsupport/tempdesk.h"

namespace {

using benchratio::clk;
using benchratio::sec;

constexpr int kRules = 5000;
constexpr int kSmallRules = 12;
const char kEditor[] = "C:\\SWIVEL\\SWIVEL.EXE";
const char kBig[] = "C:\\SWIVEL\\BIG.DEF";
const char kSmall[] = "C:\\SWIVEL\\SMALL.DEF";
const char kCopyWork[] = "C:\\SWIVEL\\COPY.~WK";
const char kCopy[] = "C:\\SWIVEL\\COPY.DEF";

std::string keysetFile(const char* name, const char* exe, int rules) {
    std::string s = "[start]\r\nname: " + std::string(name) + "\r\nprogram: " + exe + "    " + name +
                    "\r\ncomment: bench\r\nlist: \r\n";
    for (int i = 0; i < rules; ++i) s += benchrules::ruleLine(i);
    return s;
}

[[noreturn]] void fail(const std::string& why) {
    std::fprintf(stderr, "bench_keysetfile: %s\n", why.c_str());
    std::abort();
}

HWND child(HWND frame, int id) {
    for (HWND h : emu::childWindows(frame))
        if (GetWindowWord(h, GWW_ID) == id) return h;
    return 0;
}

struct editorDesk {
    editorDesk() {
        root = testsupport::bootTempDesktop("swivel-bench-keysetfile");
        if (root.empty() || !testsupport::writeHostFile(emu::hostPath(kBig), keysetFile("big", "BIG.EXE", kRules)) ||
            !testsupport::writeHostFile(emu::hostPath(kSmall), keysetFile("small", "SMALL.EXE", kSmallRules)) ||
            !testsupport::writeHostFile(emu::hostPath(kCopy), ""))
            std::abort();
        WritePrivateProfileString("SWIVEL", "LoadDefineFile0", kSmall, "SWIVEL.INI");
        WritePrivateProfileString("SWIVEL", "LoadDefineFile1", kBig, "SWIVEL.INI");
        emu::registerProgram(kEditor, swivelWinMain);
        inst = emu::startProgram(kEditor);
        emu::runUntilIdle();
        for (HWND h : emu::topLevelWindows(inst)) {
            char cls[64];
            GetClassName(h, cls, sizeof cls);
            if (std::string(cls) == "Swivel_Main_Frame") frame = h;
        }
        if (!frame || !child(frame, ID_PROLB)) std::abort();
    }
    ~editorDesk() { testsupport::shutdownTempDesktop(root); }

    void command(WPARAM id) {
        PostMessage(frame, WM_COMMAND, id, 0);
        emu::runUntilIdle();
    }
    // The selection view with the program of the key set chosen, as a click
    // on its row leaves it.
    void choose(const char* program) {
        command(CM_SELECT);
        HWND programs = child(frame, ID_PROLB);
        const LRESULT row = SendMessage(programs, LB_FINDSTRING, static_cast<WPARAM>(-1),
                                        reinterpret_cast<LPARAM>(program));
        if (row < 0) fail(std::string("no program ") + program);
        RECT r;
        SendMessage(programs, LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r));
        POINT at{static_cast<int16_t>(r.left + 40), static_cast<int16_t>(r.top + 4)};
        ClientToScreen(programs, &at);
        // Past the double-click time: a click, not a double-click.
        emu::advanceClock(600);
        emu::mouseButton(at, true, true);
        emu::mouseButton(at, true, false);
        emu::runUntilIdle();
        if (SendMessage(programs, LB_GETCURSEL, 0, 0) != row) fail(std::string("the click did not choose ") + program);
    }
    // The key settings view of that program's key set, timed.
    double open(const char* program, int rules) {
        choose(program);
        const auto t0 = clk::now();
        command(CM_KEYSET);
        const double s = sec(t0, clk::now());
        const LRESULT shown = SendMessage(child(frame, ID_KEYSETSRCLB), LB_GETCOUNT, 0, 0);
        if (shown != rules + 1) fail(std::string(program) + ": " + std::to_string(shown) + " rows in the grid");
        return s;
    }
    double save() {
        const auto t0 = clk::now();
        command(CM_FILESAVE);
        return sec(t0, clk::now());
    }

    std::string root;
    HINSTANCE inst = 0;
    HWND frame = 0;
};

editorDesk& desk() {
    static editorDesk d;
    return d;
}

double engineLoad() {
    const auto t0 = clk::now();
    setDefineFile();
    const double s = sec(t0, clk::now());
    // The two key sets after the directory's first record.
    _convertKeyTableDirectry* dir = nullptr;
    uint16_t cnt = 0;
    getCnvKeyTblInf(&dir, &cnt);
    int rules = 0;
    for (uint16_t i = 1; dir && i < cnt; ++i) rules += dir[i].elCnt;
    if (rules != kRules + kSmallRules) fail("the engine loaded " + std::to_string(rules) + " rules");
    return s;
}

// Every line of BIG.DEF into the work file, which then replaces the copy.
double copyFile() {
    const auto t0 = clk::now();
    DOSFILE* in = dfopen(kBig, "rb");
    DOSFILE* out = dfopen(kCopyWork, "wb");
    bool ok = in && out;
    char line[1002];
    while (ok && dfgets(line, sizeof line, in)) ok = dfputs(line, out) >= 0;
    if (in) dfclose(in);
    if (out) ok = dfclose(out) == 0 && ok;
    ok = ok && dreplace(kCopyWork, kCopy) == 0;
    const double s = sec(t0, clk::now());
    if (!ok) std::abort();
    return s;
}

void openVsLoad(benchmark::State& state) {
    editorDesk& d = desk();
    double loadSec = 0, bigSec = 0, smallSec = 0;
    int turn = 0;
    for (auto _ : state) {
        double big = 0;
        switch (turn++ % 3) {
        case 0:
            loadSec += engineLoad();
            big = d.open("big", kRules);
            smallSec += d.open("small", kSmallRules);
            break;
        case 1:
            big = d.open("big", kRules);
            smallSec += d.open("small", kSmallRules);
            loadSec += engineLoad();
            break;
        default:
            smallSec += d.open("small", kSmallRules);
            loadSec += engineLoad();
            big = d.open("big", kRules);
        }
        bigSec += big;
        state.SetIterationTime(big);
    }
    state.counters["open_12_ms"] = smallSec * 1e3 / static_cast<double>(state.iterations());
    if (loadSec > 0) state.counters["open_12_per_load"] = smallSec / loadSec;
    benchratio::reportRatio(state, "load_ms", loadSec, "open_per_load", bigSec);
}
BENCHMARK(openVsLoad)->UseManualTime()->Unit(benchmark::kMillisecond);

void saveVsCopy(benchmark::State& state) {
    editorDesk& d = desk();
    double copySec = 0, bigSec = 0, smallSec = 0;
    bool bigFirst = true;
    for (auto _ : state) {
        double big = 0, small = 0;
        auto saveBig = [&] {
            d.open("big", kRules);
            big = d.save();
        };
        auto saveSmall = [&] {
            d.open("small", kSmallRules);
            small = d.save();
        };
        if (bigFirst) {
            copySec += copyFile();
            saveBig();
            saveSmall();
        } else {
            saveSmall();
            saveBig();
            copySec += copyFile();
        }
        bigFirst = !bigFirst;
        bigSec += big;
        smallSec += small;
        state.SetIterationTime(big);
    }
    if (!emu::messageBoxes().empty()) state.SkipWithError("a save failed");
    state.counters["save_12_ms"] = smallSec * 1e3 / static_cast<double>(state.iterations());
    if (copySec > 0) state.counters["save_12_per_copy"] = smallSec / copySec;
    benchratio::reportRatio(state, "copy_ms", copySec, "save_per_copy", bigSec);
}
BENCHMARK(saveVsCopy)->UseManualTime()->Unit(benchmark::kMillisecond);

// Keys Down and Up in turn in the grid's source column, each timed.
double keys(editorDesk& d, const char* program, int rules) {
    d.open(program, rules);
    HWND src = child(d.frame, ID_KEYSETSRCLB);
    RECT r;
    GetWindowRect(src, &r);
    const POINT row{static_cast<int16_t>(r.left + 10), static_cast<int16_t>(r.top + 40)};
    emu::advanceClock(600);
    emu::mouseButton(row, true, true);
    emu::mouseButton(row, true, false);
    emu::runUntilIdle();
    constexpr int kKeys = 40;
    const auto t0 = clk::now();
    for (int i = 0; i < kKeys; ++i) {
        const WORD vk = i % 2 ? VK_UP : VK_DOWN;
        emu::keyDown(vk);
        emu::keyUp(vk);
        emu::runUntilIdle();
    }
    return sec(t0, clk::now()) / kKeys;
}

void gridKey(benchmark::State& state) {
    editorDesk& d = desk();
    double bigSec = 0, smallSec = 0;
    bool bigFirst = true;
    for (auto _ : state) {
        double big, small;
        if (bigFirst) {
            big = keys(d, "big", kRules);
            small = keys(d, "small", kSmallRules);
        } else {
            small = keys(d, "small", kSmallRules);
            big = keys(d, "big", kRules);
        }
        bigFirst = !bigFirst;
        bigSec += big;
        smallSec += small;
        state.SetIterationTime(big);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["us_per_key"] = bigSec * 1e6 / n;
    state.counters["us_per_key_12"] = smallSec * 1e6 / n;
    benchratio::reportRatio(state, "ms_per_key_12", smallSec, "ratio_per_12", bigSec);
}
BENCHMARK(gridKey)->UseManualTime()->Iterations(30)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
