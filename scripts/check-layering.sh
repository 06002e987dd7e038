#!/usr/bin/env bash
# Keeps the floors apart: core/ includes only core/, platform/ only core/ and platform/, no room
# of the program includes app/, the top floor (tests and benchmarks may), no two rooms include
# each other, no files of one room include each other, and only the tests of core/ reach the store's
# settings object (core/SettingsProbe.h).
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

# Include loops between the files of one room. A header and the sources that implement it are one
# unit: X.h, and X.cpp or XSomething.cpp of its folder that include it (the longest such X wins).
# Each loop is printed as its units, then the include lines between them.
loops=$(printf '%s\n' "$includes" | awk -F'\t' '
  function stem(path) { sub(/\.h\.in$|\.h$|\.cpp$/, "", path); return path }
  function dir(path) { sub(/\/[^\/]*$/, "", path); return path }
  # Tarjan: every strongly connected set of more than one unit is a loop.
  function visit(v,    i, w, set, n) {
    index_of[v] = low[v] = ++counter
    stack[++top] = v
    on_stack[v] = 1
    for (i = 1; i <= degree[v]; i++) {
      w = next_unit[v, i]
      if (!(w in index_of)) {
        visit(w)
        if (low[w] < low[v]) low[v] = low[w]
      } else if (on_stack[w] && index_of[w] < low[v]) {
        low[v] = index_of[w]
      }
    }
    if (low[v] != index_of[v]) return
    set = ""; n = 0
    do {
      w = stack[top--]
      on_stack[w] = 0
      member[w] = v
      set = w (n++ ? " " : "") set
    } while (w != v)
    if (n > 1) found[v] = set
  }
  $2 == $3 {
    target = (index($4, "/") > 0) ? $4 : dir($1) "/" $4
    file[++lines] = $1
    to[lines] = stem(target)
    to_path[lines] = target
    u = stem($1)
    if ($1 ~ /\.cpp$/ && dir(to[lines]) == dir(u) && index(u, to[lines]) == 1 &&
        length(to[lines]) > length(owner[$1]))
      owner[$1] = to[lines]
  }
  END {
    for (i = 1; i <= lines; i++) {
      src = file[i]
      u = (src in owner) ? owner[src] : stem(src)
      t = to[i]
      if (u == t || ((u, t) in edge)) continue
      edge[u, t] = src " includes " to_path[i]
      next_unit[u, ++degree[u]] = t
      units[u] = units[t] = 1
    }
    for (u in units)
      if (!(u in index_of)) visit(u)
    for (v in found) {
      print "  " found[v]
      for (pair in edge) {
        split(pair, ends, SUBSEP)
        if ((ends[1] in member) && (ends[2] in member) && member[ends[1]] == v && member[ends[2]] == v)
          print "    " edge[pair]
      }
    }
  }')

if [ -n "$violations" ] || [ -n "$cycles" ] || [ -n "$loops" ]; then
  [ -z "$violations" ] || printf '%s\n' "$violations" >&2
  [ -z "$cycles" ] || { echo "rooms that include each other:"; printf '%s\n' "$cycles" | sed 's/^/  /'; } >&2
  [ -z "$loops" ] || { echo "include loops between the files of a room:"; printf '%s\n' "$loops"; } >&2
  echo "layering check failed: core/ may include only core/, platform/ only core/ and platform/, only app/, tests/ and bench/ include app/, only tests/core/ includes core/SettingsProbe.h, no two rooms include each other, and no files of one room include each other" >&2
  exit 1
fi
