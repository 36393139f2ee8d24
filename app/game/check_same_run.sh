#!/bin/sh
# Plays one script with one seed twice on fresh data directories, the second run slowed
# (sharing one processor with a busy loop), and checks that both end the same: a
# simulated run reads simulated time, not the machine's speed.
#   check_same_run.sh GAME DATA_DIR SCRIPT
set -eu
game=$1
dir=$2
script=$3
rm -rf "$dir"
mkdir -p "$dir/a" "$dir/b"
ends() { printf '%s\n' "$1" | grep -E '^(player|zones open) ' || true; }
a=$(ends "$("$game" --seconds 120 --seed 1 --data-dir "$dir/a" --log-level none --input "$script")")
# Slowed: on one processor beside a busy loop (taskset, where there is one), at the same
# priority, so about half as fast: niced, a sanitizer build took minutes.
pin=
command -v taskset >/dev/null 2>&1 && pin="taskset -c 0"
$pin sh -c 'while :; do :; done' &
busy=$!
trap 'kill $busy 2>/dev/null || true' EXIT
b=$(ends "$($pin "$game" --seconds 120 --seed 1 --data-dir "$dir/b" --log-level none --input "$script")")
kill $busy 2>/dev/null || true
echo "run:    $a"
echo "slowed: $b"
[ -n "$a" ] || { echo "no player line"; exit 1; }
[ "$a" = "$b" ] || { echo "the runs differ"; exit 1; }
