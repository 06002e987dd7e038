#!/usr/bin/env bash
# Keeps the floors apart: core/ includes only core/, platform/ only core/ and platform/, no room
# of the program includes app/, the top floor (tests and benchmarks may), no two rooms include
# each other, and only the tests of core/ reach the store's settings object (core/SettingsProbe.h).
# An include is `#include "room/..."`; one without a folder names a file of the includer's own room.
#   scripts/check-layering.sh [--arrows] [TREE]
#   --arrows  also prints every folder-level include arrow (room -> room) with its number of include lines
set -euo pipefail

arrows=0
if [ "${1:-}" = "--arrows" ]; then
  arrows=1
  shift
fi
tree="${1:-$(dirname "$0")/..}"
cd "$tree"

# One line per include: "file<TAB>from-room<TAB>to-room<TAB>path". Build folders and the VCS are not sources.
includes=$(find . -mindepth 2 \( -path './build*' -o -path './.git' \) -prune -o -type f \
             \( -name '*.h' -o -name '*.cpp' -o -name '*.h.in' \) -print0 |
  xargs -0 -r grep -HE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' |
  awk -F: '{
    file = substr($1, 3)
    split(file, parts, "/")
    from = parts[1]
    line = substr($0, length($1) + 2)
    if (match(line, /"[^"]*"/) == 0) next
    path = substr(line, RSTART + 1, RLENGTH - 2)
    to = (index(path, "/") > 0) ? substr(path, 1, index(path, "/") - 1) : from
    print file "\t" from "\t" to "\t" path
  }')

if [ "$arrows" -eq 1 ]; then
  printf '%s\n' "$includes" | awk -F'\t' '$2 != $3 { n[$2 " -> " $3]++ } END { for (a in n) print a, n[a] }' |
    sort
fi

violations=$(printf '%s\n' "$includes" | awk -F'\t' '
  $2 == "core" && $3 != "core" { print $1 ": includes " $4 }
  $2 == "platform" && $3 != "core" && $3 != "platform" { print $1 ": includes " $4 }
  $3 == "app" && $2 != "app" && $2 != "tests" && $2 != "bench" { print $1 ": includes " $4 }
  $4 == "core/SettingsProbe.h" && $1 !~ /^tests\/core\// { print $1 ": includes " $4 }' | sort)

# Two rooms that include each other: one line per pair, naming a file on each side.
cycles=$(printf '%s\n' "$includes" | awk -F'\t' '
  $2 != $3 && !(($2, $3) in example) { example[$2, $3] = $1 " includes " $4 }
  END {
    for (pair in example) {
      split(pair, rooms, SUBSEP)
      if (rooms[1] < rooms[2] && ((rooms[2], rooms[1]) in example))
        print rooms[1] " <-> " rooms[2] ": " example[rooms[1], rooms[2]] "; " example[rooms[2], rooms[1]]
    }
  }' | sort)

if [ -n "$violations" ] || [ -n "$cycles" ]; then
  [ -z "$violations" ] || printf '%s\n' "$violations" >&2
  [ -z "$cycles" ] || { echo "rooms that include each other:"; printf '%s\n' "$cycles" | sed 's/^/  /'; } >&2
  echo "layering check failed: core/ may include only core/, platform/ only core/ and platform/, only app/, tests/ and bench/ include app/, only tests/core/ includes core/SettingsProbe.h, and no two rooms include each other" >&2
  exit 1
fi
