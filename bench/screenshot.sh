#!/usr/bin/env bash
# Starts the program under Xvfb on a throw-away profile, waits, and saves a picture of the screen.
#   bench/screenshot.sh OUT.png [build-dir] [seconds]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
out=$(realpath -m "$1")
build=$(cd "${2:-$top/build}" && pwd)
wait_s=${3:-4}

if [ -z "${MB_SHOT_INNER:-}" ]; then
  # A white root shows what the pet leaves see-through.
  exec env MB_SHOT_INNER=1 xvfb-run -a -s "-screen 0 1600x900x24 -wr" "$0" "$out" "$build" "$wait_s"
fi

home=$(mktemp -d)
HOME=$home XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share XDG_CACHE_HOME=$home/.cache \
  "$build/mossbell" >/dev/null 2>&1 &
pid=$!
sleep "$wait_s"
"$build/bench/mossbell-screengrab" "$out"
kill $pid
wait $pid 2>/dev/null || true
rm -rf "$home"
echo "saved $out"
