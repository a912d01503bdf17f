// From a key sent as xdotool sends it (XTest) to the character in the file a
// real xterm's cat writes: through the bridge with the engine converting the
// key (a key set for XTERM.EXE), through the bridge passing it on (a copy of
// xterm under another name, with no key set), and with no input method. The
// three take turns, block by block, over the same run; the median and the
// 99th percentile of each over 1,000 keys, and their ratios.
// usage: bench_xim_latency SWIVEL-XIM [benchmark options], on an X display.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "benchratio.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// Each terminal gets 1000 / 50 = 20 blocks, 3,000 keys over the three. kBlock has to divide kKeys
// evenly, or the last round would take the count past kKeys.
constexpr int kKeys = 1000;
constexpr int kBlock = 50;

// The label in what also names the terminal's file under gDir and appears in the error message, so
// the three must differ. ms holds one latency in milliseconds for each key.
struct Term {
    const char* what;
    pid_t pid = 0;
    Window window = 0;
    std::string file;
    std::vector<double> ms;
};

std::string gBridge;
std::string gDir;
pid_t gBridgePid = 0;
Display* gDpy = nullptr;
// The order matters: the benchmark reads these by index, 0 converting, 1 passing, 2 without an
// input method.
Term gTerms[3] = {{"converting", 0, 0, {}, {}}, {"passing", 0, 0, {}, {}}, {"none", 0, 0, {}, {}}};

// Returns the child's pid, or -1 when fork fails; main signals only pids above 0, since kill with
// -1 would reach every process it may signal.
pid_t spawn(const std::vector<std::string>& args, const std::vector<std::string>& env) {
    const pid_t pid = fork();
    if (pid != 0) return pid;
    // putenv keeps the pointer and makes no copy; the strings live until execvp replaces the
    // process.
    for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const int devnull = ::open("/dev/null", O_WRONLY);
    if (devnull >= 0) dup2(devnull, 2);
    execvp(argv[0], argv.data());
    // Reached only when execvp fails. _exit leaves without flushing the stdio buffers or running
    // the exit handlers inherited from the parent.
    _exit(127);
}

long sizeOf(const std::string& f) {
    struct stat st{};
    return stat(f.c_str(), &st) == 0 ? static_cast<long>(st.st_size) : -1;
}

// The condition is tested before the clock, so it runs at least once. The 20 microsecond sleep
// between tests bounds how finely a latency can be measured.
bool waitFor(const std::function<bool()>& done, double seconds) {
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (Clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::microseconds(20));
    }
    return true;
}

// Looks through the direct children of the root window only and returns 0 when none carries the
// pid, which lets startTerm poll it until the window appears.
Window windowOfPid(pid_t pid) {
    const Atom pidAtom = XInternAtom(gDpy, "_NET_WM_PID", False);
    Window root = DefaultRootWindow(gDpy), parent = 0, *kids = nullptr;
    unsigned n = 0;
    Window found = 0;
    if (!XQueryTree(gDpy, root, &root, &parent, &kids, &n)) return 0;
    for (unsigned i = 0; i < n && !found; ++i) {
        Atom type = 0;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        // Xlib hands back 32-bit property items as an array of longs, so the value is read as
        // unsigned long even where that is 64 bits wide.
        if (XGetWindowProperty(gDpy, kids[i], pidAtom, 0, 1, False, XA_CARDINAL, &type, &format,
                               &items, &after, &data) == Success && data && items == 1 &&
            static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data)) == pid)
            found = kids[i];
        if (data) XFree(data);
    }
    if (kids) XFree(kids);
    return found;
}

bool startTerm(Term& t, const std::string& exe, const char* modifiers, int x) {
    t.file = gDir + "/" + t.what;
    // The file must exist, empty, before keys are timed: a missing file has size -1, and its mere
    // creation would then look like a character arriving.
    std::ofstream(t.file).flush();
    // Raw mode passes each byte to cat at once; otherwise the terminal line would hold it until a
    // newline.
    t.pid = spawn({exe, "-geometry", "30x5+" + std::to_string(x) + "+0", "-e", "sh", "-c",
                   "stty raw -echo; exec cat > '" + t.file + "'"},
                  {std::string("XMODIFIERS=") + modifiers, "LC_ALL=C.UTF-8"});
    return waitFor([&] { return (t.window = windowOfPid(t.pid)) != 0; }, 10);
}

// The sync makes the server handle the focus change, and the pause lets the clients react to it,
// before a key is timed.
void focus(Term& t) {
    XSetInputFocus(gDpy, t.window, RevertToParent, CurrentTime);
    XSync(gDpy, False);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
}

// One key, press to the byte in the file; its release let through before the next.
double key(Term& t, unsigned keycode) {
    const long before = sizeOf(t.file);
    const auto t0 = Clock::now();
    XTestFakeKeyEvent(gDpy, keycode, True, CurrentTime);
    // Without the flush the event could stay in Xlib's buffer, as the wait below makes no X call
    // that would send it.
    XFlush(gDpy);
    if (!waitFor([&] { return sizeOf(t.file) > before; }, 5)) return -1;
    // Taken before the release and the pause, so neither counts in the latency.
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    XTestFakeKeyEvent(gDpy, keycode, False, CurrentTime);
    XFlush(gDpy);
    std::this_thread::sleep_for(std::chrono::milliseconds(3));
    return ms;
}

// Takes a copy, so sorting leaves the caller's samples in order; v must not be empty. With 1,000
// samples, 0.5 picks index 500 and 0.99 index 990; the min keeps p = 1 inside the array.
double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    const size_t i = std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())));
    return v[i];
}

void keyThroughBridge(benchmark::State& state) {
    const unsigned keycodeA = XKeysymToKeycode(gDpy, XStringToKeysym("a"));
    for (auto _ : state) {
        for (Term& t : gTerms) t.ms.clear();
        for (int done = 0; done < kKeys; done += kBlock)
            for (Term& t : gTerms) {
                focus(t);
                for (int i = 0; i < kBlock; ++i) {
                    const double ms = key(t, keycodeA);
                    if (ms < 0) {
                        // One lost key ends the whole run, before percentiles are taken from
                        // incomplete samples.
                        state.SkipWithError((std::string("no character from the ") + t.what + " xterm").c_str());
                        return;
                    }
                    t.ms.push_back(ms);
                }
            }
        // The reported time is the converting terminal's alone, in seconds: 1,000 keys of 2 ms
        // give 2.0.
        double total = 0;
        for (double ms : gTerms[0].ms) total += ms;
        state.SetIterationTime(total / 1e3);
    }
    const double med[3] = {percentile(gTerms[0].ms, 0.5), percentile(gTerms[1].ms, 0.5),
                           percentile(gTerms[2].ms, 0.5)};
    const double p99[3] = {percentile(gTerms[0].ms, 0.99), percentile(gTerms[1].ms, 0.99),
                           percentile(gTerms[2].ms, 0.99)};
    state.counters["conv_med_ms"] = med[0];
    state.counters["pass_med_ms"] = med[1];
    state.counters["noim_med_ms"] = med[2];
    state.counters["conv_p99_ms"] = p99[0];
    state.counters["pass_p99_ms"] = p99[1];
    state.counters["noim_p99_ms"] = p99[2];
    state.counters["engine_adds_med_ms"] = med[0] - med[1];
    state.counters["bridge_adds_med_ms"] = med[1] - med[2];
    // The engine against the bridge passing through, the bridge against no
    // input method.
    benchratio::reportRatio(state, "pass_ms", med[1] * 1e-3, "conv/pass", med[0] * 1e-3);
    // A zero divisor gives 0 instead of infinity. Medians of 1.2 ms passing and 0.8 ms without an
    // input method give 1.5.
    state.counters["pass/noim"] = med[2] > 0 ? med[1] / med[2] : 0;
    state.counters["conv/pass_p99"] = p99[1] > 0 ? p99[0] / p99[1] : 0;
    state.counters["pass/noim_p99"] = p99[2] > 0 ? p99[1] / p99[2] : 0;
}
// A single iteration already holds all the keys, and manual time keeps focus changes and pauses
// out of the result.
BENCHMARK(keyThroughBridge)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// Windows come and go while they are looked through.
int ignoreError(Display*, XErrorEvent*) { return 0; }

bool setUp() {
    gDpy = XOpenDisplay(nullptr);
    // Xlib's default handler would end the program when a window vanishes between being listed and
    // being asked for its pid.
    XSetErrorHandler(ignoreError);
    int ev = 0, err = 0, major = 0, minor = 0;
    if (!gDpy || !XTestQueryExtension(gDpy, &ev, &err, &major, &minor)) {
        std::fprintf(stderr, "bench_xim_latency: no X display with XTest\n");
        return false;
    }
    char tmpl[] = "/tmp/swivel-xim-bench-XXXXXX";
    if (!mkdtemp(tmpl)) return false;
    gDir = tmpl;
    fs::create_directories(gDir + "/root/C/SWIVEL");
    fs::create_directories(gDir + "/root/C/WINDOWS");
    // The key set turns a into b, one byte for one byte, so the file grows by one character in the
    // converting case too.
    std::ofstream(gDir + "/root/C/SWIVEL/XTERM.DEF")
        << "[start]\r\nname: Bench\r\nprogram: XTERM.EXE    xterm\r\ncomment: the bench\r\nlist:\r\n"
           "a\t-->\tb\r\n";
    std::ofstream(gDir + "/root/C/WINDOWS/SWIVEL.INI")
        << "[SWIVEL]\r\nLoadDefineFile0=C:\\SWIVEL\\XTERM.DEF\r\nstatus0=1 XTERM.EXE Bench\r\n";
    // The bridge starts first and gets a second to take its name on the display, before terminals
    // that ask for it by @im=swivel.
    gBridgePid = spawn({gBridge, "--root", gDir + "/root", "--layout", "us101"}, {});
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const std::string xterm = "/usr/bin/xterm";
    fs::copy_file(xterm, gDir + "/otherterm");
    fs::permissions(gDir + "/otherterm", fs::perms::owner_all);
    return startTerm(gTerms[0], xterm, "@im=swivel", 0) &&
           startTerm(gTerms[1], gDir + "/otherterm", "@im=swivel", 300) &&
           startTerm(gTerms[2], xterm, "@im=none", 600);
}

}  // namespace

int main(int argc, char** argv) {
    // Takes the benchmark's own options out of argv, which leaves the bridge's path as argv[1].
    benchmark::Initialize(&argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_xim_latency SWIVEL-XIM [benchmark options]\n");
        return 2;
    }
    gBridge = argv[1];
    const bool ok = setUp();
    if (ok) benchmark::RunSpecifiedBenchmarks();
    // Also runs after a failed setup. A terminal never started has pid 0, and kill with 0 would
    // signal this program's own process group.
    for (Term& t : gTerms)
        if (t.pid > 0) kill(t.pid, SIGTERM);
    if (gBridgePid > 0) kill(gBridgePid, SIGTERM);
    // Reaps every child before the directory they use is removed; wait returns -1 once none is
    // left.
    while (wait(nullptr) > 0) {
    }
    if (gDpy) XCloseDisplay(gDpy);
    std::error_code ec;
    if (!gDir.empty()) fs::remove_all(gDir, ec);
    benchmark::Shutdown();
    return ok ? 0 : 2;
}
