#!/usr/bin/env bash
# The latency from a key on the X window to MEMO's character on it, on a
# virtual display of its own, the bench and its X server pinned to two CPUs
# of their own (SWIVEL_BENCH_CPUS, default 2,3) so that the engine-off and
# engine-on rounds, which alternate, meet the machine alike:
# run.sh [BUILD-DIR] [benchmark options].
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../../../build/release}
shift || true
exec taskset -c "${SWIVEL_BENCH_CPUS:-2,3}" \
  "$here/../tests/with-xvfb.sh" "$build/desktop/x11/bench_x11_latency" "$@"
