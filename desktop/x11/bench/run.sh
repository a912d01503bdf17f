#!/usr/bin/env bash
# The latency from a key on the X window to MEMO's character on it, on a
# virtual display of its own: run.sh [BUILD-DIR] [benchmark options].
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../../../build/release}
shift || true
exec "$here/../tests/with-xvfb.sh" "$build/desktop/x11/bench_x11_latency" "$@"
