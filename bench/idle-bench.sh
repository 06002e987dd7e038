#!/usr/bin/env bash
# The idle cost of the program beside a reference window (bench/ReferenceWindow.cpp: 200x200,
# translucent, repainting 20 times a second, no GL), each on its own Xvfb screen (1920x1080) with a
# window manager: process CPU, X server CPU and, with xcompmgr, the compositor's CPU (CPU time over
# wall time) and their sum, resident and anonymous memory, for 1, 3 and 6 distinct companions and 3
# of one character, each row with its ratios to the reference; start to first companion drawn; and
# the resident memory of 3 companions over time.
# Not a test: it prints figures.
#   bench/idle-bench.sh [build-dir]
# MB_BENCH_SETTLE seconds before measuring (15), MB_BENCH_SECONDS measured (60), MB_BENCH_RUNS
# (3, the median is shown), MB_BENCH_STARTS (5, the median is shown), MB_BENCH_SERIES seconds of
# the memory series (600), MB_BENCH_PARTS (any of "table walk start series"; "walk": 1 and 6
# companions idle and walking back and forth between two points through MB_WALK_BENCH, beside the
# reference, once per mode of MB_BENCH_MODES: "plain" without a compositor, "xcompmgr" with one;
# both by default), MB_BENCH_COMPOSITOR=1 runs xcompmgr beside the window manager in the other
# parts, MB_BENCH_DISPLAY the Xvfb display number to use (else the server picks a free one),
# MB_BENCH_TOOLS the folder of the bench programs (to measure an older build with this bench).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$top/build}" && pwd)
tools=$(cd "${MB_BENCH_TOOLS:-$build/bench}" && pwd)
settle=${MB_BENCH_SETTLE:-15}
seconds=${MB_BENCH_SECONDS:-60}
runs=${MB_BENCH_RUNS:-3}
starts=${MB_BENCH_STARTS:-5}
series=${MB_BENCH_SERIES:-600}
parts=${MB_BENCH_PARTS:-table walk start series}
modes=${MB_BENCH_MODES:-plain xcompmgr}
hz=$(getconf CLK_TCK)
# shellcheck source=bench/profile.sh
. "$top/bench/profile.sh"

ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
status_kib() { awk -v k="$2:" '$1 == k {print $2}' "/proc/$1/status"; }

helpers=()
home=""
cpid=""
display_up() {
  local fd_file
  fd_file=$(mktemp)
  if [ -n "${MB_BENCH_DISPLAY:-}" ]; then
    Xvfb ":$MB_BENCH_DISPLAY" -screen 0 1920x1080x24 -wr -nolisten tcp >/dev/null 2>&1 &
    xpid=$!
    for _ in $(seq 100); do [ -S "/tmp/.X11-unix/X$MB_BENCH_DISPLAY" ] && break; sleep 0.05; done
    echo "$MB_BENCH_DISPLAY" >"$fd_file"
  else
    Xvfb -displayfd 3 -screen 0 1920x1080x24 -wr -nolisten tcp 3>"$fd_file" >/dev/null 2>&1 &
    xpid=$!
    for _ in $(seq 100); do [ -s "$fd_file" ] && break; sleep 0.05; done
  fi
  export DISPLAY=":$(cat "$fd_file")"
  rm -f "$fd_file"
  helpers=("$xpid")
  if command -v openbox >/dev/null; then
    openbox >/dev/null 2>&1 &
    helpers+=($!)
  fi
  cpid=""
  if [ -n "${MB_BENCH_COMPOSITOR:-}" ] && command -v xcompmgr >/dev/null; then
    xcompmgr >/dev/null 2>&1 &
    cpid=$!
    helpers+=("$cpid")
  fi
  sleep 1
}
display_down() {
  local i
  for ((i = ${#helpers[@]} - 1; i >= 0; i--)); do kill "${helpers[i]}" 2>/dev/null || true; done
  for h in "${helpers[@]}"; do wait "$h" 2>/dev/null || true; done
  helpers=()
}
# Starts the program on a fresh profile with the given companions (none: the reference window).
start_program() {
  if [ $# -eq 0 ]; then
    "$tools/mossbell-reference" >/dev/null 2>&1 &
  else
    home=$(mktemp -d)
    write_profile "$home" "$@"
    in_profile "$home" "$build/mossbell" >/dev/null 2>&1 &
  fi
  pid=$!
}
stop_program() {
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  [ -n "$home" ] && rm -rf "$home"
  home=""
}

# One run: "process-cpu-% xserver-cpu-% compositor-cpu-% resident-MiB anonymous-MiB" (the
# compositor's 0 without one).
measure_once() {
  display_up
  start_program "$@"
  sleep "$settle"
  local t0 x0 c0=0 w0 t1 x1 c1=0 w1
  t0=$(ticks "$pid"); x0=$(ticks "$xpid"); [ -n "$cpid" ] && c0=$(ticks "$cpid"); w0=$(date +%s.%N)
  sleep "$seconds"
  t1=$(ticks "$pid"); x1=$(ticks "$xpid"); [ -n "$cpid" ] && c1=$(ticks "$cpid"); w1=$(date +%s.%N)
  local rss anon
  rss=$(status_kib "$pid" VmRSS); anon=$(status_kib "$pid" RssAnon)
  stop_program
  display_down
  awk -v t=$((t1 - t0)) -v x=$((x1 - x0)) -v c=$((c1 - c0)) -v hz="$hz" -v w0="$w0" -v w1="$w1" -v rss="$rss" \
    -v anon="$anon" 'BEGIN { w = w1 - w0
      printf "%.3f %.3f %.3f %.1f %.1f\n", 100 * t / hz / w, 100 * x / hz / w, 100 * c / hz / w, rss / 1024, anon / 1024 }'
}
# The median of every column over the runs.
measure() {
  local i
  for i in $(seq "$runs"); do measure_once "$@"; done | awk -v n="$runs" '
    { for (c = 1; c <= 5; c++) v[c, NR] = $c }
    END {
      for (c = 1; c <= 5; c++) {
        for (i = 1; i <= n; i++) s[i] = v[c, i]
        for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (s[j] < s[i]) { t = s[i]; s[i] = s[j]; s[j] = t }
        printf "%s%s", (c > 1 ? " " : ""), (n % 2 ? s[(n + 1) / 2] : (s[n / 2] + s[n / 2 + 1]) / 2)
      }
      print ""
    }'
}

# A table of rows "process-cpu-% xserver-cpu-% compositor-cpu-% resident-MiB anonymous-MiB" below
# the reference window measured in the same run, each cell with its ratio to the reference's; the
# compositor's column when one ran, and the sum of the CPU columns.
#   ratio_table TITLE REFERENCE HEADING:ROW ...
ratio_table() {
  local title=$1 ref=$2
  shift 2
  printf '%s\n' "$@" | awk -v title="$title" -v ref="$ref" -v compositor="$([ -n "${MB_BENCH_COMPOSITOR:-}" ] && echo 1)" '
  function values(text, v) { split(text, v, " "); v[6] = v[1] + v[2] + v[3] }
  function cell(v, k) {
    return sprintf(k <= 3 || k == 6 ? " %.2f%% (%s) |" : " %.1f (%s) |", v[k], r[k] > 0 ? sprintf("%.2fx", v[k] / r[k]) : "-")
  }
  { split($0, part, ":"); head[NR] = part[1]; row[NR] = part[2] }
  END {
    values(ref, r)
    n = split(compositor ? "1 2 3 6 4 5" : "1 2 6 4 5", cols, " ")
    name[1] = "process CPU"; name[2] = "X server CPU"; name[3] = "xcompmgr CPU"; name[4] = "resident MiB"
    name[5] = "anonymous MiB"; name[6] = compositor ? "sum of CPU (process + X server + xcompmgr)" : "sum of CPU (process + X server)"
    line = "| " title " |"; rule = "|---|"
    for (i = 1; i <= n; i++) { line = line " " name[cols[i]] " |"; rule = rule "---|" }
    print line; print rule
    line = "| reference window (20 fps, no GL) |"
    for (i = 1; i <= n; i++) line = line sprintf(cols[i] <= 3 || cols[i] == 6 ? " %.2f%% |" : " %.1f |", r[cols[i]])
    print line
    for (c = 1; c <= NR; c++) {
      values(row[c], v)
      line = "| " head[c] " |"
      for (i = 1; i <= n; i++) line = line cell(v, cols[i])
      print line
    }
    print "(ours (ratio to the reference window in the same run))" }'
}

began=$(date +%s)
echo "idle bench: $build, Xvfb 1920x1080, $(command -v openbox >/dev/null && echo openbox || echo no window manager)$([ -n "${MB_BENCH_COMPOSITOR:-}" ] && echo ', xcompmgr'), settle ${settle} s, ${seconds} s measured, median of ${runs}"

if [[ " $parts " == *" table "* ]]; then
  ref=$(measure)
  one=$(measure corgi)
  three=$(measure corgi cat fox)
  six=$(measure corgi cat fox rabbit hamster red_panda)
  same=$(measure corgi corgi corgi)
  ratio_table "" "$ref" "1 companion:$one" "3 distinct:$three" "6 distinct:$six" "3 of one:$same"
fi

if [[ " $parts " == *" walk "* ]]; then
  six_pets=(corgi cat fox rabbit hamster red_panda)
  compositor_before=${MB_BENCH_COMPOSITOR:-}
  for mode in $modes; do
    if [ "$mode" = xcompmgr ]; then
      command -v xcompmgr >/dev/null || { echo "xcompmgr is not installed: mode skipped" >&2; continue; }
      MB_BENCH_COMPOSITOR=1
    else
      MB_BENCH_COMPOSITOR=
    fi
    ref=$(measure)
    idle_one=$(measure corgi)
    idle_six=$(measure "${six_pets[@]}")
    walk_one=$(MB_WALK_BENCH=1 measure corgi)
    walk_six=$(MB_WALK_BENCH=1 measure "${six_pets[@]}")
    echo "$([ "$mode" = xcompmgr ] && echo "with xcompmgr" || echo "without a compositor"):"
    ratio_table "idle and walking (goto legs back and forth)" "$ref" "1 idle:$idle_one" \
      "6 distinct idle:$idle_six" "1 walking:$walk_one" "6 walking:$walk_six"
  done
  MB_BENCH_COMPOSITOR=$compositor_before
fi

if [[ " $parts " == *" start "* ]]; then
  display_up
  times=()
  for _ in $(seq "$starts"); do
    home=$(mktemp -d)
    write_profile "$home" corgi
    t=$(in_profile "$home" "$tools/mossbell-startwatch" 10000 "$build/mossbell" 2>/dev/null || echo fail)
    rm -rf "$home"
    home=""
    times+=("$t")
  done
  display_down
  printf '%s\n' "${times[@]}" | sort -n | awk -v n="$starts" '{ v[NR] = $1 } END {
    line = ""; for (i = 1; i <= NR; i++) line = line (i > 1 ? " " : "") v[i]
    printf "start to first companion drawn: median %s ms (runs: %s)\n", v[int((n + 1) / 2)], line }'
fi

if [[ " $parts " == *" series "* ]] && [ "$series" -gt 0 ]; then
  display_up
  start_program corgi cat fox
  sleep "$settle"
  step=$((series / 10))
  samples=()
  for i in $(seq 0 10); do
    samples+=("$((i * step)) $(status_kib "$pid" VmRSS) $(status_kib "$pid" RssAnon)")
    [ "$i" -lt 10 ] && sleep "$step"
  done
  stop_program
  display_down
  printf '%s\n' "${samples[@]}" | awk '
    NR == 1 { r0 = $2; a0 = $3 }
    { line = line sprintf(" %ds: %.1f/%.1f", $1, $2 / 1024, $3 / 1024); r = $2; a = $3 }
    END { printf "memory of 3 companions over time, resident/anonymous MiB:%s\n", line
          printf "change over the series: resident %+d KiB (%+.2f%%), anonymous %+d KiB (%+.2f%%)\n", r - r0, 100 * (r - r0) / r0, a - a0, 100 * (a - a0) / a0 }'
fi

echo "idle bench took $(( $(date +%s) - began )) s"
