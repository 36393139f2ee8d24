#!/bin/sh
# Runs the game for 30 simulated seconds on a fresh data directory and checks its trace:
# progress lines that never go down and end at 100, the load-progress logs in order
# (printed at the debug level),
# "loaded" once, exit code 0. Extra arguments go to the game.
#   check_load_trace.sh GAME DATA_DIR [game arguments...]
set -eu
game=$1
dir=$2
shift 2
rm -rf "$dir"
mkdir -p "$dir"
out=$("$game" --seconds 30 --data-dir "$dir" --log-level debug "$@" 2>/dev/null)
printf '%s\n' "$out" | awk '
  /^progress / { p = $2 + 0; if (seen && p < last) { print "progress went down: " last " -> " p; bad = 1 }
                 last = p; seen = 1 }
  /^ldpr / { sub(/^ldpr /, ""); steps = steps (steps == "" ? "" : "|") $0 }
  /^loaded$/ { loaded++ }
  END {
    want = "wait load start|init analytics start|init analytics end|init texts start|static start|user info start|check stats start|user frnds start|init mobile start|init mobile end"
    if (steps != want) { print "load-progress logs: " steps; bad = 1 }
    if (last != 100) { print "last progress " last; bad = 1 }
    if (loaded != 1) { print "loaded printed " loaded + 0 " times"; bad = 1 }
    exit bad
  }'
# The profile made on the device is kept: a second run reads it back.
regtm() { sed -n 's/.*"reg_tm":\([0-9]*\).*/\1/p' "$dir/user_data.json"; }
grep -q '"level":1' "$dir/user_data.json" || { echo "no new user in user_data.json"; exit 1; }
first=$(regtm)
"$game" --seconds 2 --data-dir "$dir" --log-level none "$@" >/dev/null
second=$(regtm)
if [ -z "$first" ] || [ "$first" != "$second" ]; then echo "reg_tm changed: $first -> $second"; exit 1; fi
