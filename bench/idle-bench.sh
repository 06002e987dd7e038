#!/usr/bin/env bash
# Idle cost of the running program under Xvfb: CPU time over wall time and resident memory over
# a measured window, with one and with three companions. Not a test: it prints figures.
#   bench/idle-bench.sh [build-dir] [seconds]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$top/build}" && pwd)
seconds=${2:-60}
warmup=${MB_BENCH_WARMUP:-5}
hz=$(getconf CLK_TCK)

if [ -z "${MB_BENCH_INNER:-}" ]; then
  exec env MB_BENCH_INNER=1 xvfb-run -a -s "-screen 0 1600x900x24" "$0" "$build" "$seconds"
fi

ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
rss_kib() { awk '/^VmRSS:/ {print $2}' "/proc/$1/status"; }

measure() {
  local label=$1 ini=$2
  local home
  home=$(mktemp -d)
  mkdir -p "$home/.config/栗墩墩"
  printf '%b' "$ini" > "$home/.config/栗墩墩/mossbell.ini"
  HOME=$home XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share XDG_CACHE_HOME=$home/.cache \
    MB_SERVER_URL=http://127.0.0.1:9 "$build/mossbell" >/dev/null 2>&1 &
  local pid=$!
  sleep "$warmup"
  local t0 w0 t1 w1 peak=0 now
  t0=$(ticks $pid)
  w0=$(date +%s.%N)
  for _ in $(seq "$seconds"); do
    sleep 1
    now=$(rss_kib $pid)
    [ "$now" -gt "$peak" ] && peak=$now
  done
  t1=$(ticks $pid)
  w1=$(date +%s.%N)
  local rss
  rss=$(rss_kib $pid)
  kill $pid
  wait $pid 2>/dev/null || true
  rm -rf "$home"
  awk -v l="$label" -v t=$((t1 - t0)) -v hz="$hz" -v w0="$w0" -v w1="$w1" -v rss="$rss" -v peak="$peak" 'BEGIN {
    wall = w1 - w0; cpu = t / hz;
    printf "%-16s cpu %.2f s over %.1f s wall = %.3f%% of one core, RSS %.1f MiB (peak %.1f MiB)\n",
           l, cpu, wall, 100 * cpu / wall, rss / 1024, peak / 1024 }'
}

measure "one companion" '[Slots]\nMigrated=true\nList=0\nPrimary=0\nSlot_0\\Pet=corgi\n'
measure "three companions" '[Slots]\nMigrated=true\nList=0, 1, 2\nPrimary=0\nSlot_0\\Pet=corgi\nSlot_1\\Pet=cat\nSlot_2\\Pet=fox\n'
