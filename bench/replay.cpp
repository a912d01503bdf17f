// A day's typing replayed: a recording of 100,000 keys typed over an hour,
// written as swivel --record writes it, replayed by swivel-sim, whose clock
// does not wait. Reported: the replay's time over the hour it recorded (the
// goal: under a minute, a ratio under 1/60 = 0.0167), and over the replay of
// a tenth of it (10,000 keys over six minutes) in the same run, the two runs
// alternating in order; near 10 when the replay is linear in the keys.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "benchratio.h"
#include "session/script_writer.h"

namespace {

namespace fs = std::filesystem;

// keys presses over span ms, evenly: letters, a line end every 60 keys,
// Ctrl+F now and then, a greeting (literal text) and a paused destination
// (Ctrl+J: Enter, half a second, two spaces) every few hundred keys, so that
// keys wait behind the engine's pauses as they do in a day's typing.
std::string recording(int keys, uint32_t span) {
    const std::string path =
        (fs::temp_directory_path() / ("swivel-bench-replay-" + std::to_string(::getpid()) + "-" +
                                      std::to_string(keys) + ".sws"))
            .string();
    std::ofstream out(path, std::ios::binary);
    session::ScriptWriter w([&](const std::string& l) { out << l << '\n'; });
    w.begin("jp106", 800, 600);
    w.profile("SWIVEL.INI", "SWIVEL", "status0", "1 MEMO.EXE Emacs");
    w.start("C:\\SWIVEL\\SWIVEL.EXE");
    w.start("C:\\APPS\\MEMO.EXE");
    const uint32_t step = span / static_cast<uint32_t>(keys);
    uint32_t t = 0;
    w.at(t);
    for (int i = 0; i < keys; ++i) {
        // Each event a millisecond or more after the one before, as a
        // person's are.
        auto press = [&](const char* mod, const std::string& key) {
            if (mod) w.key(mod, true, false);
            w.at(t + 1);
            w.key(key, true, false);
            w.at(t + step / 3);
            w.key(key, false, false);
            w.at(t + step / 3 + 1);
            if (mod) w.key(mod, false, false);
        };
        if (i % 61 == 60) press(nullptr, "Enter");
        else if (i % 997 == 500) press("Ctrl", "J");
        else if (i % 499 == 250) press("Ctrl", "G");
        else if (i % 31 == 15) press("Ctrl", "F");
        else press(nullptr, std::string(1, static_cast<char>('A' + i % 26)));
        t += step;
        w.at(t);
    }
    out << "show caret MEMO.EXE\n";
    if (!out) std::abort();
    return path;
}

// Seconds the replay took; aborts unless it ran whole and typed every line.
double replay(const std::string& script, int keys) {
    const std::string transcript = script + ".out";
    const std::string cmd = std::string(SWIVEL_SIM) + " '" + script + "' > '" + transcript + "'";
    const auto t0 = benchratio::clk::now();
    const int status = std::system(cmd.c_str());
    const auto t1 = benchratio::clk::now();
    if (status != 0) {
        std::fprintf(stderr, "swivel-sim %s: status %d\n", script.c_str(), status);
        std::abort();
    }
    std::ifstream in(transcript);
    std::string line, last;
    while (std::getline(in, line)) last = line;
    // One line per Enter, Ctrl+J's included.
    if (last.rfind("line ", 0) != 0 || std::atoi(last.c_str() + 5) < keys / 61) {
        std::fprintf(stderr, "%s: the replay ends \"%s\"\n", script.c_str(), last.c_str());
        std::abort();
    }
    fs::remove(transcript);
    return benchratio::sec(t0, t1);
}

void replayAnHourOf100000Keys(benchmark::State& state) {
    constexpr int kKeys = 100000, kBase = 10000;
    constexpr uint32_t kHour = 3600 * 1000;
    const std::string day = recording(kKeys, kHour);
    const std::string tenth = recording(kBase, kHour / 10);
    double measured = 0, baseline = 0;
    bool baseFirst = true;
    for (auto _ : state) {
        double t = 0;
        if (baseFirst) baseline += replay(tenth, kBase);
        t = replay(day, kKeys);
        if (!baseFirst) baseline += replay(tenth, kBase);
        baseFirst = !baseFirst;
        measured += t;
        state.SetIterationTime(t);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["replay_100k_s"] = measured / n;
    state.counters["ratio_replay_per_hour"] = measured / n / 3600.0;
    benchratio::reportRatio(state, "replay_10k_ms", baseline, "ratio_100k_per_10k", measured);
    fs::remove(day);
    fs::remove(tenth);
}

}  // namespace

BENCHMARK(replayAnHourOf100000Keys)->UseManualTime()->Iterations(2)->Unit(benchmark::kSecond);
BENCHMARK_MAIN();
