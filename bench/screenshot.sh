#!/usr/bin/env bash
# Starts the program under Xvfb on a throw-away profile, waits, and saves pictures of the screen.
#   bench/screenshot.sh OUT.png [build-dir] [seconds]
# MB_SHOT_PETS="corgi cat fox" puts those companions on the desktop (else the program's default);
# MB_SHOT_COUNT=N saves N pictures 0.25 s (MB_SHOT_GAP) apart as OUT-1.png .. OUT-N.png (animations move, so
# comparing two builds means comparing the sets of pictures); MB_SHOT_COMPOSITOR=1 runs xcompmgr.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
out=$(realpath -m "$1")
build=$(cd "${2:-$top/build}" && pwd)
wait_s=${3:-4}
count=${MB_SHOT_COUNT:-1}

if [ -z "${MB_SHOT_INNER:-}" ]; then
  # A white root shows what the pet leaves see-through.
  exec env MB_SHOT_INNER=1 xvfb-run -a -s "-screen 0 1600x900x24 -wr" "$0" "$out" "$build" "$wait_s"
fi

helpers=()
if command -v openbox >/dev/null; then
  openbox >/dev/null 2>&1 &
  helpers+=($!)
fi
if [ -n "${MB_SHOT_COMPOSITOR:-}" ]; then
  command -v xcompmgr >/dev/null || { echo "xcompmgr is not installed" >&2; exit 1; }
  xcompmgr >/dev/null 2>&1 &
  helpers+=($!)
fi
sleep 0.5

home=$(mktemp -d)
# shellcheck source=bench/profile.sh
. "$top/bench/profile.sh"
[ -n "${MB_SHOT_PETS:-}" ] && write_profile "$home" ${MB_SHOT_PETS}
in_profile "$home" "$build/mossbell" >/dev/null 2>&1 &
pid=$!
sleep "$wait_s"
if [ "$count" -le 1 ]; then
  "$build/bench/mossbell-screengrab" "$out"
  echo "saved $out"
else
  # The windows' places, so that each pet can be cut out of every picture and compared alone.
  xwininfo -root -tree > "${out%.png}-windows.txt"
  for i in $(seq "$count"); do
    "$build/bench/mossbell-screengrab" "${out%.png}-$i.png"
    sleep "${MB_SHOT_GAP:-0.25}"
  done
  echo "saved ${out%.png}-1.png .. ${out%.png}-$count.png"
fi
kill $pid
wait $pid 2>/dev/null || true
for h in "${helpers[@]}"; do kill "$h" 2>/dev/null || true; done
rm -rf "$home"
