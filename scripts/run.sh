#!/usr/bin/env bash
# Starts the stand-in server on loopback with the demo data (when it is built) and the companion against it.
set -euo pipefail
build_dir=${1:-build}
top=$(cd "$(dirname "$0")/.." && pwd)
server="$top/$build_dir/server/mossbell-server"
port=${MB_RUN_PORT:-5000}

if [ -x "$server" ]; then
  "$server" --data "$top/server/demo-data" --port "$port" &
  server_pid=$!
  trap 'kill $server_pid 2>/dev/null || true' EXIT
  export MB_SERVER_URL="http://127.0.0.1:$port"
  # The reachability check goes to the stand-in too, so a demo run talks to nothing outside.
  export MB_SERVICE_URL="http://127.0.0.1:$port"
  # So do the weather and the IP location, with the stand-in's demo key.
  export MB_WEATHER_HOST="http://127.0.0.1:$port"
  export MB_WEATHER_KEY="$(cat "$top/server/demo-data/weather/key.txt")"
  export MB_IPLOC_URL="http://127.0.0.1:$port/iplocation"
  # The stand-in signs its demo installers with its demo release key; trust it for this run only.
  export MB_RELEASE_KEY="$("$server" --release-public-key)"
  # And the chat and the diary's comments, with the key the demo data pins.
  export MB_CHAT_URL="http://127.0.0.1:$port/v1/chat/completions"
  export MB_CHAT_KEY="$(sed -n 's/.*"api_key": *"\([^"]*\)".*/\1/p' "$top/server/demo-data/chat/config.json")"
fi

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: running under xvfb-run."
  xvfb-run -a -s "-screen 0 1600x900x24" "$top/$build_dir/mossbell" "${@:2}"
else
  "$top/$build_dir/mossbell" "${@:2}"
fi
