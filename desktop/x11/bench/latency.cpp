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

#include "frontend.h"
#include "host/host.h"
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
    double baselineMedian = 0;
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

void keyToWindow(benchmark::State& state) {
    Bench& b = *gBench;
    const bool engine = state.range(0) != 0;
    setEngine(engine);
    const unsigned keys[] = {XKeysymToKeycode(b.keyboard, XK_a), XKeysymToKeycode(b.keyboard, XK_BackSpace)};
    std::vector<double> us;
    us.reserve(1000);
    size_t n = 0;
    for (auto _ : state) {
        unsigned kc = keys[n++ % 2];
        size_t before = swivel::memoText(b.programs).size();
        uint64_t seen = b.window.keyEventsSeen();
        auto t0 = Clock::now();
        XTestFakeKeyEvent(b.keyboard, kc, True, CurrentTime);
        XFlush(b.keyboard);
        if (!pumpUntil([&] { return swivel::memoText(b.programs).size() != before; })) {
            state.SkipWithError("MEMO did not get the key");
            break;
        }
        XSync(b.window.display(), False);   // the server has put the character on the window
        auto t1 = Clock::now();
        double s = std::chrono::duration<double>(t1 - t0).count();
        state.SetIterationTime(s);
        us.push_back(s * 1e6);
        XTestFakeKeyEvent(b.keyboard, kc, False, CurrentTime);
        XFlush(b.keyboard);
        pumpUntil([&] { return b.window.keyEventsSeen() >= seen + 2; });
    }
    if (us.empty()) return;
    double median = percentile(us, 0.5), p99 = percentile(us, 0.99);
    state.counters["median_us"] = median;
    state.counters["p99_us"] = p99;
    if (!engine) {
        b.baselineMedian = median;
    } else if (b.baselineMedian > 0) {
        state.counters["engine_adds_us"] = median - b.baselineMedian;
        state.counters["ratio"] = median / b.baselineMedian;
    }
}
// The baseline (the engine off) first, then the engine on.
BENCHMARK(keyToWindow)->ArgName("engine")->Arg(0)->Arg(1)->Iterations(1000)->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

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
