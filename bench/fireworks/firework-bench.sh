#!/usr/bin/env bash
# The cost of the firework shows: every built-in show's slices offscreen, then a full-screen
# chrysanthemum on an Xvfb screen of 1920x1080 without and with a compositing manager (xcompmgr).
# Not a test: it prints figures.
#   bench/fireworks/firework-bench.sh [build-dir]
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$top/build}" && pwd)
bench="$build/bench/fireworks_bench"
home=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$home"
}
trap cleanup EXIT
run() {
  env HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" MB_SOUND_MUTE=1 "$@"
}

run env QT_QPA_PLATFORM=offscreen "$bench" slices

# MB_BENCH_DISPLAY: the display number to use; else the server picks a free one.
if [ -n "${MB_BENCH_DISPLAY:-}" ]; then
  Xvfb ":$MB_BENCH_DISPLAY" -screen 0 1920x1080x24 -wr -nolisten tcp >/dev/null 2>&1 &
  pids+=($!)
  for _ in $(seq 100); do [ -S "/tmp/.X11-unix/X$MB_BENCH_DISPLAY" ] && break; sleep 0.05; done
  display=":$MB_BENCH_DISPLAY"
else
  fd_file=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1920x1080x24 -wr -nolisten tcp 3>"$fd_file" >/dev/null 2>&1 &
  pids+=($!)
  for _ in $(seq 100); do [ -s "$fd_file" ] && break; sleep 0.05; done
  display=":$(cat "$fd_file")"
  rm -f "$fd_file"
fi

run env DISPLAY="$display" QT_QPA_PLATFORM=xcb "$bench" live chrysanthemum
xcompmgr -d "$display" >/dev/null 2>&1 &
pids+=($!)
sleep 1
run env DISPLAY="$display" QT_QPA_PLATFORM=xcb "$bench" live chrysanthemum
