#!/usr/bin/env bash
# Starts an installed window under a virtual X server and checks that it found
# its sketches: the window (钢柱受压计算, under gb50017-2017 "Korvane 1.0 — GB
# 50017-2017") comes up and no error box (caption
# "Korvane", which the window shows for a sketch it cannot read) appears in
# its first seconds. A box's text, copied with Ctrl+C as users do, is printed.
#   check_window_sketches.sh [OPTIONS] DIR PROGRAM [ARG...]
#       starts PROGRAM ARG... in the working directory DIR
#   check_window_sketches.sh [OPTIONS] --launch ENTRY.desktop
#       starts a desktop entry with `gio launch`, which reads its Exec and Path
#       as a desktop does
# Options: --screenshot FILE saves the window; --expect-box turns the check
# around, for a start where the sketches are missing, so that the check is
# known to see a box when there is one.
set -euo pipefail
if [ -z "${KORVANE_IN_XVFB:-}" ]; then
  # A server of its own rather than xvfb-run -a: checks run one after another,
  # and xvfb-run neither waits for its server to end nor keeps the next one
  # from taking the same display while the last is still going. Xvfb names
  # a free display itself (-displayfd), keeps running when its last client
  # leaves (-noreset), and is stopped with SIGTERM and waited for.
  fifo=$(mktemp -u)
  mkfifo "$fifo"
  Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 1280x1024x24 3>"$fifo" 2>/dev/null &
  xvfb=$!
  display=""
  read -r -t 30 display <"$fifo" || true
  rm -f "$fifo"
  [ -n "$display" ] || { echo "FAIL: Xvfb did not start" >&2; kill "$xvfb" 2>/dev/null; exit 1; }
  rc=0
  env KORVANE_IN_XVFB=1 DISPLAY=":$display" "$0" "$@" || rc=$?
  kill -TERM "$xvfb" 2>/dev/null || true
  wait "$xvfb" 2>/dev/null || true
  exit "$rc"
fi

expect_box=0
shot=""
while [ $# -gt 0 ]; do
  case "$1" in
    --expect-box) expect_box=1 ;;
    --screenshot) shot=$(realpath -m "$2"); shift ;;
    *) break ;;
  esac
  shift
done
[ $# -ge 2 ] || { echo "usage: $0 [--expect-box] [--screenshot FILE] (DIR PROGRAM [ARG...] | --launch ENTRY)" >&2; exit 2; }

scratch=$(mktemp -d)
pid=""
cleanup() {
  if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; fi
  rm -rf "$scratch"
}
trap cleanup EXIT
mkdir -m 700 "$scratch/runtime"
export QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8 XDG_RUNTIME_DIR=$scratch/runtime
log=$scratch/stderr

if [ "$1" = --launch ]; then
  what="desktop entry $2"
  gio launch "$2" 2>"$log"
else
  what="$2 in $1"
  dir=$1
  shift
  (cd "$dir" && exec "$@") 2>"$log" &
  pid=$!
fi

find_window() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1 || true; }

# Up to 30 s for the window or a box; once the window is up, a box still has
# 2 s to follow (the window shows some boxes after its first paint).
main="" box="" settle=0
for _ in $(seq 150); do
  box=$(find_window '^Korvane$')
  [ -z "$box" ] || break
  main=$(find_window '^(钢柱受压计算|Korvane .* — GB 50017-2017$)')
  if [ -n "$main" ]; then
    settle=$((settle + 1))
    [ "$settle" -le 10 ] || break
  fi
  sleep 0.2
done

window=${box:-$main}
if [ -n "$window" ] && [ -z "$pid" ]; then
  pid=$(xdotool getwindowpid "$window" 2>/dev/null || true)
fi
if [ -n "$box" ]; then
  xdotool windowfocus --sync "$box" key ctrl+c
  sleep 0.3
  text=$(xclip -o -selection clipboard 2>/dev/null | sed -n '4p' || true)
  if [ "$expect_box" -eq 1 ]; then
    echo "error box as expected for $what: $text"
    exit 0
  fi
  echo "FAIL: $what shows an error box: $text" >&2
  exit 1
fi
if [ -z "$main" ]; then
  echo "FAIL: no window from $what within 30 s; its standard error:" >&2
  cat "$log" >&2
  exit 1
fi
if [ -n "$shot" ]; then import -window "$main" "$shot"; fi
if [ "$expect_box" -eq 1 ]; then
  echo "FAIL: $what shows no error box, though its sketches are missing" >&2
  exit 1
fi
echo "window of $what is up with its sketches${shot:+, screenshot $shot}"
