#!/usr/bin/env bash
# The latency from a key to a real xterm's output through the bridge, on a
# virtual display of its own, pinned to two CPUs (SWIVEL_BENCH_CPUS, default
# 2,3) so that the three rounds, which alternate, meet the machine alike:
# run.sh [BUILD-DIR] [benchmark options].
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../../../build/release}
shift || true
exec taskset -c "${SWIVEL_BENCH_CPUS:-2,3}" \
  "$here/../../x11/tests/with-xvfb.sh" "$build/desktop/xim/bench_xim_latency" \
  "$build/desktop/xim/swivel-xim" "$@"
