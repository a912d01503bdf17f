// From a real key press sent to the X window (XTest, as the X server delivers
// a key of the keyboard) until MEMO's character is drawn on that window: the
// desktop takes the key, the engine's hook sees it, MEMO draws the character
// and the front end puts the changed area on the window (and the server has
// done so). Measured with the engine converting for MEMO (the sample key set
// on) and, as the baseline in the same run, with the engine not started.
// Needs an X display: bench/run.sh starts a virtual one.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "benchratio.h"
#include "frontend.h"
#include "host/host.h"
#include "memo/memo.h"
#include "programs.h"
#include "root.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Bench {
    std::string root;
    x11::Frontend window;
    Display* keyboard = nullptr;   // a connection of its own, as a keyboard is
    swivel::Programs programs;
    HINSTANCE longMemo = 0;   // a second MEMO, with a long text
};
Bench* gBench = nullptr;

double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    size_t i = static_cast<size_t>(p * double(v.size() - 1) + 0.5);
    return v[std::min(i, v.size() - 1)];
}

// Runs the desktop until cond holds, or a second has passed.
template <typename Cond>
bool pumpUntil(Cond cond) {
    const auto end = Clock::now() + std::chrono::seconds(1);
    while (!cond()) {
        if (Clock::now() > end) return false;
        gBench->window.pump(1);
    }
    return true;
}

void setEngine(bool on) {
    Bench& b = *gBench;
    bool running = emu::programRunning(b.programs.swivel);
    if (running == on) return;
    if (!on) {
        emu::closeProgram(b.programs.swivel);
        return;
    }
    b.programs.swivel = emu::startProgram(host::kModulePath);
    emu::runUntilIdle();
    host::Request r;
    r.kind = host::Request::Activate;
    r.number = 1;   // the sample key set for MEMO
    PostMessage(host::window(), host::WM_HOST_REQUEST, 0, reinterpret_cast<LPARAM>(&r));
    emu::runUntilIdle();
}

std::string textOf(HINSTANCE memo) {
    const memo::State* st = memo::find(memo);
    return st ? st->edit.text : "";
}

// One key pressed on the X window, in seconds until MEMO's text has changed
// and the server has put what changed on the window; then its release,
// taken too. Negative when MEMO did not get it.
double keyOnWindow(unsigned keycode, HINSTANCE memo) {
    Bench& b = *gBench;
    const size_t before = textOf(memo).size();
    const uint64_t seen = b.window.keyEventsSeen();
    // As a person's key, never in the millisecond of the one before (the
    // window would hold it back to the next).
    for (const uint32_t last = emu::now(); emu::now() == last;) {
    }
    const auto t0 = Clock::now();
    XTestFakeKeyEvent(b.keyboard, keycode, True, CurrentTime);
    XFlush(b.keyboard);
    if (!pumpUntil([&] { return textOf(memo).size() != before; })) return -1;
    XSync(b.window.display(), False);   // the server has put the character on the window
    const double s = std::chrono::duration<double>(Clock::now() - t0).count();
    XTestFakeKeyEvent(b.keyboard, keycode, False, CurrentTime);
    XFlush(b.keyboard);
    pumpUntil([&] { return b.window.keyEventsSeen() >= seen + 2; });
    return s;
}

// The MEMO keys go to, asked of it as its user would by clicking it.
bool focusMemo(HINSTANCE memo) {
    const memo::State* st = memo::find(memo);
    if (!st) return false;
    PostMessage(st->main, memo::WM_MEMO_FOCUS, st->main, 0);
    return pumpUntil([&] {
        for (const emu::WindowView& v : emu::windowTree(memo))
            if (v.focus) return true;
        return false;
    });
}

// MEMO's text grown to n letters, as committed through the input method.
bool fillMemo(HINSTANCE memo, size_t n) {
    if (!focusMemo(memo)) return false;
    const size_t have = textOf(memo).size();
    if (have < n) emu::imeCommit(std::string(n - have, 'a'));
    return pumpUntil([&] { return textOf(memo).size() == n; });
}

unsigned keycodeOf(KeySym sym) { return XKeysymToKeycode(gBench->keyboard, sym); }

// The engine off (the baseline) and on, alternating in rounds of keys (which
// goes first alternating too), so that both meet the machine alike.
void keyToWindow(benchmark::State& state) {
    Bench& b = *gBench;
    constexpr int kKeysPerBlock = 50;
    const unsigned keys[] = {keycodeOf(XK_a), keycodeOf(XK_BackSpace)};
    std::vector<double> off, on;
    double offSec = 0, onSec = 0;
    size_t n = 0, round = 0;
    for (auto _ : state) {
        double blockSec[2] = {0, 0};
        for (int k = 0; k < 2; ++k) {
            const bool engine = ((round + k) % 2) != 0;
            setEngine(engine);
            for (int i = 0; i < kKeysPerBlock; ++i) {
                double s = keyOnWindow(keys[n++ % 2], b.programs.memo);
                if (s < 0) {
                    state.SkipWithError("MEMO did not get the key");
                    return;
                }
                (engine ? on : off).push_back(s * 1e6);
                blockSec[engine] += s;
            }
        }
        ++round;
        offSec += blockSec[0];
        onSec += blockSec[1];
        state.SetIterationTime(blockSec[1]);
    }
    state.counters["off_median_us"] = percentile(off, 0.5);
    state.counters["off_p99_us"] = percentile(off, 0.99);
    state.counters["on_median_us"] = percentile(on, 0.5);
    state.counters["on_p99_us"] = percentile(on, 0.99);
    state.counters["engine_adds_us"] = percentile(on, 0.5) - percentile(off, 0.5);
    benchratio::reportRatio(state, "off_ms", offSec, "ratio", onSec);
}
BENCHMARK(keyToWindow)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);

// Typing a letter at the end of MEMO's text of 100 letters (the baseline) and
// of 10,000: two MEMOs, one of each, taking turns. The letter is taken back
// with Backspace after each, so that the lengths stay.
void letterAtLength(benchmark::State& state) {
    Bench& b = *gBench;
    const HINSTANCE memos[] = {b.programs.memo, b.longMemo};
    const unsigned letter = keycodeOf(XK_a), backspace = keycodeOf(XK_BackSpace);
    std::vector<double> us[2];
    double sec[2] = {0, 0};
    size_t round = 0;
    for (auto _ : state) {
        for (int k = 0; k < 2; ++k) {
            const int which = int((round + k) % 2);
            focusMemo(memos[which]);
            double s = keyOnWindow(letter, memos[which]);
            if (s < 0 || keyOnWindow(backspace, memos[which]) < 0) {
                state.SkipWithError("MEMO did not get the key");
                return;
            }
            us[which].push_back(s * 1e6);
            sec[which] += s;
        }
        state.SetIterationTime(us[1].back() * 1e-6);
        ++round;
    }
    state.counters["at100_median_us"] = percentile(us[0], 0.5);
    state.counters["at10000_median_us"] = percentile(us[1], 0.5);
    benchratio::reportRatio(state, "at100_ms", sec[0], "ratio", sec[1]);
}
BENCHMARK(letterAtLength)->Iterations(300)->UseManualTime()->Unit(benchmark::kMicrosecond);

bool setUp(Bench& b) {
    std::string why;
    if (!x11::probeDisplay("", &why)) {
        std::fprintf(stderr, "bench_x11_latency: %s (bench/run.sh starts a virtual one)\n", why.c_str());
        return false;
    }
    std::string tmpl = (fs::temp_directory_path() / "swivel-latency.XXXXXX").string();
    if (!mkdtemp(tmpl.data())) return false;
    b.root = tmpl;
    emu::DesktopConfig cfg;
    cfg.root = b.root;
    cfg.realClock = true;
    cfg.keyStep = 0;
    if (!emu::bootDesktop(cfg) || !swivel::putSamples(&why)) return false;
    if (!b.window.open(x11::Options{}, &why) || !swivel::startPrograms(&b.programs, &why)) {
        std::fprintf(stderr, "bench_x11_latency: %s\n", why.c_str());
        return false;
    }
    b.longMemo = emu::startProgram(swivel::kMemoPath);
    emu::runUntilIdle();
    if (!fillMemo(b.longMemo, 10000) || !fillMemo(b.programs.memo, 100)) {
        std::fprintf(stderr, "bench_x11_latency: MEMO's texts not filled\n");
        return false;
    }
    b.keyboard = XOpenDisplay(nullptr);
    int ev = 0, err = 0, major = 0, minor = 0;
    if (!b.keyboard || !XTestQueryExtension(b.keyboard, &ev, &err, &major, &minor)) {
        std::fprintf(stderr, "bench_x11_latency: the X display has no XTest\n");
        return false;
    }
    // Keys go to the window, whatever the pointer does.
    XSync(b.window.display(), False);
    pumpUntil([] { return false; });
    XSetInputFocus(b.window.display(), b.window.window(), RevertToParent, CurrentTime);
    XSync(b.window.display(), False);
    b.window.pump(10);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    Bench b;
    gBench = &b;
    bool ok = setUp(b);
    if (ok) benchmark::RunSpecifiedBenchmarks();
    if (b.keyboard) XCloseDisplay(b.keyboard);
    if (!b.root.empty()) {
        emu::shutdownDesktop();
        std::error_code ec;
        fs::remove_all(b.root, ec);
    }
    benchmark::Shutdown();
    return ok ? 0 : 2;
}
