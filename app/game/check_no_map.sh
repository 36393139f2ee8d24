#!/bin/sh
# Runs a copy of the runner whose built-in resources hold an unreadable first map: the
# run must say why the map did not load, never print "loaded", and exit non-zero.
#   check_no_map.sh GAME ASSETS_DIR DATA_DIR
set -eu
game=$1
assets=$2
dir=$3
rm -rf "$dir"
mkdir -p "$dir/bin" "$dir/device"
cp "$game" "$dir/bin/game"
cp -R "$assets" "$dir/bin/assets"
printf '{"objects": [' >"$dir/bin/assets/Scenes/Map_1.json"
code=0
"$dir/bin/game" --seconds 30 --data-dir "$dir/device" --log-level none >"$dir/out" 2>"$dir/err" || code=$?
show() { echo "$1 (exit $code)"; cat "$dir/out" "$dir/err"; exit 1; }
[ "$code" -ne 0 ] || show "a run without its map exited 0"
grep -q '^loaded$' "$dir/out" && show "loaded printed without a map"
grep -q '^game: the first map did not load: .*Map_1' "$dir/err" || show "no reason given"
exit 0
