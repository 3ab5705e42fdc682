#!/usr/bin/env bash
# Measures how long the program takes to start and show its window, next to
# a plain Qt Widgets window with as many controls (bench/startup_probe_*):
# each probe runs from process start to the first paint of its window and
# exits. Runs both alternately, offscreen and under Xvfb, and prints the
# median of each and their ratio. Fails when the program takes more than 1.3
# times the plain window's time.
#   bench/startup.sh [build-dir] [runs]
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")
runs=${2:-21}
korvane="$build/bench/korvane_startup_probe"
minimal="$build/bench/minimal_startup_probe"
for p in "$korvane" "$minimal"; do [ -x "$p" ] || { echo "build $p first" >&2; exit 1; }; done
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}

# Median wall time in milliseconds of `runs` starts of each probe, alternating.
measure() {
  local platform=$1
  QT_QPA_PLATFORM=$platform python3 - "$runs" "$korvane" "$minimal" <<'PY'
import statistics, subprocess, sys, time
runs, programs = int(sys.argv[1]), sys.argv[2:]
times = {p: [] for p in programs}
for p in programs:  # warm the file cache
    subprocess.run([p], check=True, stderr=subprocess.DEVNULL)
for _ in range(runs):
    for p in programs:
        start = time.perf_counter()
        subprocess.run([p], check=True, stderr=subprocess.DEVNULL)
        times[p].append((time.perf_counter() - start) * 1000)
k, m = (statistics.median(times[p]) for p in programs)
print(f"{k:.1f} {m:.1f}")
PY
}

report() {
  local platform=$1 k m
  read -r k m < <(measure "$platform")
  awk -v p="$platform" -v k="$k" -v m="$m" 'BEGIN {
    r = k / m
    printf "%-9s korvane %7.1f ms   minimal %7.1f ms   ratio %.2f%s\n", p, k, m, r, (r > 1.3 ? "  (over 1.3)" : "")
    exit r > 1.3 }'
}

status=0
if [ "${3:-}" = "--xcb-only" ]; then
  report xcb || status=1
  exit $status
fi
report offscreen || status=1
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
  xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" "$build" "$runs" --xcb-only || status=1
elif [ -n "${DISPLAY:-}" ]; then
  report xcb || status=1
fi
exit $status
