#!/usr/bin/env bash
# The program's CPU (CPU time over wall time) over MB_BENCH_SECONDS (60) on the desktop backend under
# Xvfb with openbox: once idle, once while xdotool types and clicks on the bare root all along.
# Not a test: it prints figures.
#   bench/input-bench.sh [build-dir]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$top/build}" && pwd)
seconds=${MB_BENCH_SECONDS:-60}
hz=$(getconf CLK_TCK)
# shellcheck source=bench/profile.sh
. "$top/bench/profile.sh"

ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

fd_file=$(mktemp)
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$fd_file" >/dev/null 2>&1 &
xpid=$!
for _ in $(seq 100); do [ -s "$fd_file" ] && break; sleep 0.05; done
export DISPLAY=":$(cat "$fd_file")"
rm -f "$fd_file"
openbox >/dev/null 2>&1 &
wm=$!
home=$(mktemp -d)
trap 'kill "$pid" "$wm" "$xpid" 2>/dev/null || true; rm -rf "$home"' EXIT
sleep 1
write_profile "$home" corgi
MB_PLATFORM=desktop in_profile "$home" "$build/mossbell" >/dev/null 2>&1 &
pid=$!
sleep 10

measure() {
  local t0 t1 w0 w1
  t0=$(ticks "$pid")
  w0=$(date +%s.%N)
  "$@"
  w1=$(date +%s.%N)
  t1=$(ticks "$pid")
  awk -v t="$((t1 - t0))" -v hz="$hz" -v w0="$w0" -v w1="$w1" 'BEGIN {printf "%.2f%%", 100 * t / hz / (w1 - w0)}'
}
idle() { sleep "$seconds"; }
busy() {
  local end=$((SECONDS + seconds))
  while [ $SECONDS -lt $end ]; do
    xdotool type --delay 40 "the quick brown fox jumps over the lazy dog "
    xdotool mousemove 20 20 click --repeat 2 --delay 80 1 click 3
  done
}
echo "program CPU over ${seconds}s: idle $(measure idle), typing and clicking $(measure busy)"
