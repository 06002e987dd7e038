#!/usr/bin/env bash
# The idle cost of the program beside a reference window (bench/ReferenceWindow.cpp: 200x200,
# translucent, repainting 20 times a second, no GL), each on its own Xvfb screen (1920x1080) with a
# window manager, both at once so that each run's ratio compares the same minutes of a shared
# machine: process CPU, X server CPU and, with xcompmgr, the compositor's CPU (CPU time over wall
# time) and their sum, resident and anonymous memory, for 1, 3 and 6 distinct companions and 3 of
# one character, each row with the median of its runs' ratios to the reference and the load average;
# start to first companion drawn; and the resident memory of 3 companions over time.
# Not a test: it prints figures.
#   bench/idle-bench.sh [build-dir]
# MB_BENCH_SETTLE seconds before measuring (15), MB_BENCH_SECONDS measured (60), MB_BENCH_RUNS
# (3, the median is shown), MB_BENCH_STARTS (5, the median is shown), MB_BENCH_SERIES seconds of
# the memory series (600), MB_BENCH_PARTS (any of "table walk start series"; "walk": 1 and 6
# companions idle and walking back and forth between two points through MB_WALK_BENCH, beside the
# reference, once per mode of MB_BENCH_MODES: "plain" without a compositor, "xcompmgr" with one;
# both by default), MB_BENCH_COMPOSITOR=1 runs xcompmgr beside the window manager in the other
# parts, MB_BENCH_BASE another build folder whose program runs beside ours in every run (a table of
# ratios to it follows each table; its starts alternate with ours), MB_BENCH_DISPLAY the first of
# the three Xvfb display numbers to use (else the server picks free ones), MB_BENCH_TOOLS the folder
# of the bench programs (to measure an older build with this bench).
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
base=${MB_BENCH_BASE:+$(cd "$MB_BENCH_BASE" && pwd)}
hz=$(getconf CLK_TCK)
# shellcheck source=bench/profile.sh
. "$top/bench/profile.sh"

ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
status_kib() { awk -v k="$2:" '$1 == k {print $2}' "/proc/$1/status"; }
load1() { cut -d' ' -f1 /proc/loadavg; }

# Each program measured runs on a screen of its own, all of a row's programs at once: the reference
# window, the program and (with MB_BENCH_BASE) the other build share the same minutes of the machine.
# Slot i's display is MB_BENCH_DISPLAY + i, or a free one the server picks.
declare -a slot_display slot_helpers slot_xpid slot_cpid slot_pid slot_home
helpers_all=()
slot_up() {
  local s=$1 fd_file number
  fd_file=$(mktemp)
  if [ -n "${MB_BENCH_DISPLAY:-}" ]; then
    number=$((MB_BENCH_DISPLAY + s))
    if [ -e "/tmp/.X$number-lock" ]; then
      echo "display :$number is in use" >&2
      exit 1
    fi
    Xvfb ":$number" -screen 0 1920x1080x24 -wr -nolisten tcp >/dev/null 2>&1 &
    slot_xpid[s]=$!
    for _ in $(seq 100); do [ -S "/tmp/.X11-unix/X$number" ] && break; sleep 0.05; done
  else
    Xvfb -displayfd 3 -screen 0 1920x1080x24 -wr -nolisten tcp 3>"$fd_file" >/dev/null 2>&1 &
    slot_xpid[s]=$!
    for _ in $(seq 100); do [ -s "$fd_file" ] && break; sleep 0.05; done
    number=$(cat "$fd_file")
  fi
  rm -f "$fd_file"
  slot_display[s]=":$number"
  local pids="${slot_xpid[s]}"
  if command -v openbox >/dev/null; then
    DISPLAY=":$number" openbox >/dev/null 2>&1 &
    pids="$! $pids"
  fi
  slot_cpid[s]=""
  if [ -n "${MB_BENCH_COMPOSITOR:-}" ] && command -v xcompmgr >/dev/null; then
    DISPLAY=":$number" xcompmgr >/dev/null 2>&1 &
    slot_cpid[s]=$!
    pids="$! $pids"
  fi
  slot_helpers[s]=$pids
}
slot_down() {
  local s=$1 h
  for h in ${slot_helpers[s]}; do kill "$h" 2>/dev/null || true; done
  for h in ${slot_helpers[s]}; do wait "$h" 2>/dev/null || true; done
  slot_helpers[s]=""
}
# Starts BUILD's program on a fresh profile with the given companions in slot S (BUILD "-": the
# reference window).
#   slot_start S BUILD [companion ...]
slot_start() {
  local s=$1 from=$2
  shift 2
  slot_home[s]=""
  if [ "$from" = - ]; then
    DISPLAY=${slot_display[s]} "$tools/mossbell-reference" >/dev/null 2>&1 &
  else
    slot_home[s]=$(mktemp -d)
    write_profile "${slot_home[s]}" "$@"
    DISPLAY=${slot_display[s]} in_profile "${slot_home[s]}" "$from/mossbell" >/dev/null 2>&1 &
  fi
  slot_pid[s]=$!
}
slot_stop() {
  local s=$1
  kill "${slot_pid[s]:-}" 2>/dev/null || true
  wait "${slot_pid[s]:-}" 2>/dev/null || true
  [ -n "${slot_home[s]:-}" ] && rm -rf "${slot_home[s]}"
  slot_home[s]=""
}
# Whatever is still running when the bench ends or is stopped; the bench's own exit status stays.
cleanup() {
  local s
  for s in "${!slot_helpers[@]}"; do
    if [ -n "${slot_helpers[s]}" ]; then
      slot_stop "$s"
      slot_down "$s"
    fi
  done
  return 0
}
trap cleanup EXIT

# One run of a row: the reference window, the program with the companions and, with MB_BENCH_BASE,
# the other build with them, measured over the same minutes. One line: for each of them "process-cpu-%
# xserver-cpu-% compositor-cpu-% resident-MiB anonymous-MiB" (the compositor's 0 without one), then
# the 1-minute load average at the end.
measure_once() {
  local builds=(- "$build") s n
  [ -n "$base" ] && builds+=("$base")
  n=${#builds[@]}
  for ((s = 0; s < n; s++)); do slot_up "$s"; done
  sleep 1
  for ((s = 0; s < n; s++)); do
    if [ "${builds[s]}" = - ]; then slot_start "$s" -; else slot_start "$s" "${builds[s]}" "$@"; fi
  done
  sleep "$settle"
  local -a t0 x0 c0 t1 x1 c1
  local w0 w1 line=""
  for ((s = 0; s < n; s++)); do
    t0[s]=$(ticks "${slot_pid[s]}"); x0[s]=$(ticks "${slot_xpid[s]}"); c0[s]=0
    [ -n "${slot_cpid[s]}" ] && c0[s]=$(ticks "${slot_cpid[s]}")
  done
  w0=$(date +%s.%N)
  sleep "$seconds"
  for ((s = 0; s < n; s++)); do
    t1[s]=$(ticks "${slot_pid[s]}"); x1[s]=$(ticks "${slot_xpid[s]}"); c1[s]=0
    [ -n "${slot_cpid[s]}" ] && c1[s]=$(ticks "${slot_cpid[s]}")
  done
  w1=$(date +%s.%N)
  for ((s = 0; s < n; s++)); do
    line+=$(awk -v t=$((t1[s] - t0[s])) -v x=$((x1[s] - x0[s])) -v c=$((c1[s] - c0[s])) -v hz="$hz" -v w0="$w0" \
      -v w1="$w1" -v rss="$(status_kib "${slot_pid[s]}" VmRSS)" -v anon="$(status_kib "${slot_pid[s]}" RssAnon)" \
      'BEGIN { w = w1 - w0
        printf "%.3f %.3f %.3f %.1f %.1f ", 100 * t / hz / w, 100 * x / hz / w, 100 * c / hz / w, rss / 1024, anon / 1024 }')
  done
  line+=$(load1)
  for ((s = 0; s < n; s++)); do slot_stop "$s"; slot_down "$s"; done
  echo "$line"
}
# The runs of a row, one line each (see measure_once).
measure() {
  local i
  for i in $(seq "$runs"); do measure_once "$@"; done | paste -sd'|'
}

# A table of rows, each cell the median over the runs and, in brackets, the median of each run's
# ratio to the reference window of the same minutes (for memory: to the reference's median); beside
# each row the reference's own median CPU and the load average at the end of its runs. With
# MB_BENCH_BASE a second table gives the ratios to the other build of the same minutes.
#   ratio_table TITLE HEADING:RUNS ...
ratio_table() {
  local title=$1
  shift
  printf '%s\n' "$@" | awk -v title="$title" -v base="$base" -v compositor="$([ -n "${MB_BENCH_COMPOSITOR:-}" ] && echo 1)" '
  function median(a, n,    i, j, t) {
    for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (a[j] < a[i]) { t = a[i]; a[i] = a[j]; a[j] = t }
    return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
  }
  # Column k (1 process, 2 X server, 3 compositor, 4 resident, 5 anonymous, 6 the CPU sum) of program p
  # (0 the reference, 1 ours, 2 the other build) in run r.
  function value(r, p, k) { return k == 6 ? f[r, p * 5 + 1] + f[r, p * 5 + 2] + f[r, p * 5 + 3] : f[r, p * 5 + k] }
  function med(p, k,    r, a) { for (r = 1; r <= n; r++) a[r] = value(r, p, k); return median(a, n) }
  function ratio(p, q, k,    r, a, m) {
    m = 0
    for (r = 1; r <= n; r++) { if (value(r, q, k) <= 0) return "-"; a[r] = value(r, p, k) / value(r, q, k); m++ }
    return sprintf("%.2fx", median(a, n))
  }
  function cell(p, q, k) { return sprintf(k <= 3 || k == 6 ? " %.2f%% (%s) |" : " %.1f (%s) |", med(p, k), k <= 3 || k == 6 ? ratio(p, q, k) : (med(q, k) > 0 ? sprintf("%.2fx", med(p, k) / med(q, k)) : "-")) }
  { split($0, part, ":"); head[NR] = part[1]; rows[NR] = part[2] }
  END {
    ncols = split(compositor ? "1 2 3 6 4 5" : "1 2 6 4 5", cols, " ")
    name[1] = "process CPU"; name[2] = "X server CPU"; name[3] = "xcompmgr CPU"; name[4] = "resident MiB"
    name[5] = "anonymous MiB"; name[6] = compositor ? "sum of CPU (process + X server + xcompmgr)" : "sum of CPU (process + X server)"
    for (against = 0; against <= (base != "" ? 1 : 0); against++) {
      line = "| " title " |"; rule = "|---|"
      for (i = 1; i <= ncols; i++) { line = line " " name[cols[i]] " |"; rule = rule "---|" }
      line = line (against ? " other build: process / X server" : " reference window: process / X server") (compositor ? " / xcompmgr" : "") " | load |"
      print line; print rule "---|---|"
      for (c = 1; c <= NR; c++) {
        n = split(rows[c], run, "|")
        for (r = 1; r <= n; r++) { m = split(run[r], v, " "); for (k = 1; k <= m; k++) f[r, k] = v[k]; load[r] = v[m] }
        q = against ? 2 : 0
        line = "| " head[c] " |"
        for (i = 1; i <= ncols; i++) line = line cell(1, q, cols[i])
        line = line sprintf(" %.2f%% / %.2f%%", med(q, 1), med(q, 2)) (compositor ? sprintf(" / %.2f%%", med(q, 3)) : "")
        lo = load[1]; hi = load[1]; for (r = 2; r <= n; r++) { if (load[r] < lo) lo = load[r]; if (load[r] > hi) hi = load[r] }
        print line sprintf(" | %.2f (%.2f-%.2f) |", median(load, n), lo, hi)
      }
      print against ? "(ours (median of each run'"'"'s ratio to " base " in the same minutes))" \
                    : "(ours (median of each run'"'"'s ratio to the reference window in the same minutes; 20 fps, no GL))"
    }
  }'
}

began=$(date +%s)
echo "idle bench: $build, Xvfb 1920x1080, $(command -v openbox >/dev/null && echo openbox || echo no window manager)$([ -n "${MB_BENCH_COMPOSITOR:-}" ] && echo ', xcompmgr'), settle ${settle} s, ${seconds} s measured, median of ${runs}"

if [[ " $parts " == *" table "* ]]; then
  one=$(measure corgi)
  three=$(measure corgi cat fox)
  six=$(measure corgi cat fox rabbit hamster red_panda)
  same=$(measure corgi corgi corgi)
  ratio_table "" "1 companion:$one" "3 distinct:$three" "6 distinct:$six" "3 of one:$same"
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
    idle_one=$(measure corgi)
    idle_six=$(measure "${six_pets[@]}")
    walk_one=$(MB_WALK_BENCH=1 measure corgi)
    walk_six=$(MB_WALK_BENCH=1 measure "${six_pets[@]}")
    echo "$([ "$mode" = xcompmgr ] && echo "with xcompmgr" || echo "without a compositor"):"
    ratio_table "idle and walking (goto legs back and forth)" "1 idle:$idle_one" \
      "6 distinct idle:$idle_six" "1 walking:$walk_one" "6 walking:$walk_six"
  done
  MB_BENCH_COMPOSITOR=$compositor_before
fi

if [[ " $parts " == *" start "* ]]; then
  slot_up 0
  # One start of BUILD's program: milliseconds to its first companion drawn.
  start_once() {
    local home t
    home=$(mktemp -d)
    write_profile "$home" corgi
    t=$(DISPLAY=${slot_display[0]} in_profile "$home" "$tools/mossbell-startwatch" 10000 "$1/mossbell" 2>/dev/null || echo fail)
    rm -rf "$home"
    echo "$t"
  }
  times=()
  base_times=()
  for _ in $(seq "$starts"); do
    times+=("$(start_once "$build")")
    [ -n "$base" ] && base_times+=("$(start_once "$base")")
  done
  slot_down 0
  # The median and the runs of a list of start times.
  start_line() {
    printf '%s\n' "${@:2}" | sort -n | awk -v n="$starts" -v what="$1" -v load="$(load1)" '{ v[NR] = $1 } END {
      line = ""; for (i = 1; i <= NR; i++) line = line (i > 1 ? " " : "") v[i]
      printf "%s: median %s ms (runs: %s), load %s\n", what, v[int((n + 1) / 2)], line, load }'
  }
  start_line "start to first companion drawn" "${times[@]}"
  [ -n "$base" ] && start_line "the same for $base, its starts alternating with ours" "${base_times[@]}"
fi

if [[ " $parts " == *" series "* ]] && [ "$series" -gt 0 ]; then
  slot_up 0
  slot_start 0 "$build" corgi cat fox
  sleep "$settle"
  # The series starts once start-up has stopped growing (resident within 1 % over 10 s, two minutes at
  # most), so what it shows is growth while idle, not the start-up's late work.
  settled=$settle
  prev=$(status_kib "${slot_pid[0]}" VmRSS)
  while [ "$settled" -lt $((settle + 120)) ]; do
    sleep 10
    settled=$((settled + 10))
    now=$(status_kib "${slot_pid[0]}" VmRSS)
    [ $(( (now > prev ? now - prev : prev - now) * 100 )) -le "$prev" ] && break
    prev=$now
  done
  echo "memory series starts ${settled} s after launch"
  step=$((series / 10))
  samples=()
  for i in $(seq 0 10); do
    samples+=("$((i * step)) $(status_kib "${slot_pid[0]}" VmRSS) $(status_kib "${slot_pid[0]}" RssAnon)")
    [ "$i" -lt 10 ] && sleep "$step"
  done
  slot_stop 0
  slot_down 0
  printf '%s\n' "${samples[@]}" | awk -v load="$(load1)" '
    NR == 1 { r0 = $2; a0 = $3 }
    { line = line sprintf(" %ds: %.1f/%.1f", $1, $2 / 1024, $3 / 1024); r = $2; a = $3 }
    END { printf "memory of 3 companions over time, resident/anonymous MiB:%s\n", line
          printf "change over the series: resident %+d KiB (%+.2f%%), anonymous %+d KiB (%+.2f%%), load %s\n", r - r0, 100 * (r - r0) / r0, a - a0, 100 * (a - a0) / a0, load }'
fi

echo "idle bench took $(( $(date +%s) - began )) s"
