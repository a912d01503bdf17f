// MEMO's cost of a typed letter against the size of its text, on the
// desktop swivel-sim drives: the driver's key events through the platform's
// queue to MEMO, which edits, invalidates and paints. Two MEMO windows side by
// side, one holding 99 letters and one 9,999 (in lines of 40); each repetition
// types one letter into each, in alternating order, and takes it out again
// untimed. "ratio_10000_per_100" is the 10,000th letter's time over the
// 100th's. At the end of the text (append) the letter lands where the caret
// is after typing; at the first line's end (first_line) it lands in the top
// line, in sight, with the whole text below it.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "benchratio.h"
#include "memo/memo.h"
#include "platform/driver.h"
#include "testsupport/tempdesk.h"

namespace {

using benchratio::clk;
using benchratio::sec;

const char kMemo[] = "C:\\APPS\\MEMO.EXE";

std::string letters(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) {
        if (i > 0 && i % 40 == 0) s += '\n';
        s += static_cast<char>('a' + i % 26);
    }
    return s;
}

struct memoWindow {
    HINSTANCE inst = 0;
    HWND hwnd = 0;
    POINT inside{};
};

void press(WORD vk, bool ctrl = false) {
    if (ctrl) emu::keyDown(VK_CONTROL);
    emu::keyDown(vk);
    emu::keyUp(vk);
    if (ctrl) emu::keyUp(VK_CONTROL);
    emu::runUntilIdle();
}

void focus(const memoWindow& w) {
    emu::mouseButton(w.inside, true, true);
    emu::mouseButton(w.inside, true, false);
    emu::runUntilIdle();
}

memoWindow startMemo(int x, int n) {
    memoWindow w;
    w.inst = emu::startProgram(kMemo);
    emu::runUntilIdle();
    w.hwnd = emu::topLevelWindows(w.inst).at(0);
    MoveWindow(w.hwnd, x, 0, 400, 560, TRUE);
    emu::runUntilIdle();
    w.inside = POINT{static_cast<int16_t>(x + 300), static_cast<int16_t>(500)};
    focus(w);
    emu::imeCommit(letters(n));
    emu::runUntilIdle();
    return w;
}

struct memoDesk {
    memoDesk() {
        root = testsupport::bootTempDesktop("swivel-bench-memo");
        if (root.empty()) std::abort();
        emu::registerProgram(kMemo, memo::WinMain);
        small = startMemo(0, 99);
        large = startMemo(400, 9999);
        if (memo::find(large.inst)->edit.text.size() != 9999 + 249) std::abort();
    }
    ~memoDesk() { testsupport::shutdownTempDesktop(root); }
    std::string root;
    memoWindow small, large;
};

memoDesk& desk() {
    static memoDesk d;
    return d;
}

// One letter typed into w, timed; taken out again untimed.
double typeOne(const memoWindow& w) {
    focus(w);
    const auto t0 = clk::now();
    press('X');
    const double s = sec(t0, clk::now());
    press(VK_BACK);
    return s;
}

void typedLetter(benchmark::State& state) {
    memoDesk& d = desk();
    const bool firstLine = state.range(0) != 0;
    for (const memoWindow* w : {&d.small, &d.large}) {
        focus(*w);
        press(VK_HOME, true);
        if (firstLine) press(VK_END);
        else press(VK_END, true);
    }
    double smallSec = 0, largeSec = 0;
    bool smallFirst = true;
    for (auto _ : state) {
        double a, b;
        if (smallFirst) {
            a = typeOne(d.small);
            b = typeOne(d.large);
        } else {
            b = typeOne(d.large);
            a = typeOne(d.small);
        }
        smallFirst = !smallFirst;
        smallSec += a;
        largeSec += b;
        state.SetIterationTime(b);
    }
    if (memo::find(d.large.inst)->edit.text.size() != 9999 + 249) state.SkipWithError("the text changed");
    state.counters["us_at_100"] = smallSec * 1e6 / static_cast<double>(state.iterations());
    state.counters["us_at_10000"] = largeSec * 1e6 / static_cast<double>(state.iterations());
    benchratio::reportRatio(state, "ms_at_100", smallSec, "ratio_10000_per_100", largeSec);
}
BENCHMARK(typedLetter)->ArgName("first_line")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
