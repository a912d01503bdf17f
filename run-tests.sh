#!/usr/bin/env bash
# Builds Swivel and runs every test twice: once as built, once under
# AddressSanitizer and UndefinedBehaviorSanitizer. Then runs each fuzz target
# briefly (when clang is there) and each benchmark once, as a smoke test.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup-debian.sh
. scripts/jobs.sh
jobs=$(swivel_jobs)

configure_and_build() {
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir" -j"$jobs"
}

echo "== Build and test"
configure_and_build build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo
ctest --test-dir build/release --output-on-failure --timeout 300 -j"$jobs"

echo "== Release build, as a packager builds it (warnings are errors)"
configure_and_build build/plain-release -DCMAKE_BUILD_TYPE=Release -DSWIVEL_BENCH=OFF

echo "== Build and test under AddressSanitizer and UndefinedBehaviorSanitizer"
configure_and_build build/sanitize -DCMAKE_BUILD_TYPE=Debug -DSWIVEL_SANITIZE=ON -DSWIVEL_BENCH=OFF
ASAN_OPTIONS=abort_on_error=1:detect_leaks=1:strict_string_checks=1 \
UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  ctest --test-dir build/sanitize --output-on-failure --timeout 300 -j"$jobs"

if command -v clang++ >/dev/null 2>&1; then
  echo "== Fuzz targets (a short run each)"
  CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DSWIVEL_FUZZ=ON -DSWIVEL_BENCH=OFF >/dev/null
  cmake --build build/fuzz -j"$jobs" --target fuzzers
  for f in build/fuzz/fuzz/fuzz_*; do
    [ -x "$f" ] || continue
    corpus=build/fuzz/corpus/$(basename "$f")
    mkdir -p "$corpus"
    seeds=fuzz/seeds/$(basename "$f" | sed 's/^fuzz_//')
    [ -d "$seeds" ] || seeds=
    echo "-- $(basename "$f")"
    "$f" -max_total_time="${SWIVEL_FUZZ_SECONDS:-20}" -rss_limit_mb=2048 "$corpus" $seeds 2>&1 | tail -n 3
  done
fi

if ls build/release/bench/bench_* >/dev/null 2>&1; then
  echo "== Benchmarks (a short run each)"
  for b in build/release/bench/bench_*; do
    "$b" --benchmark_min_time=0.05
  done
fi
if [ -x build/release/desktop/x11/bench_x11_latency ]; then
  echo "== Latency from a key on the X window to MEMO's character (a virtual display)"
  status=0
  desktop/x11/bench/run.sh build/release || status=$?
  [ "$status" -eq 0 ] || [ "$status" -eq 77 ] || exit "$status"
fi
echo "== All tests passed"
