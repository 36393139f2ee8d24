#!/bin/sh
# Plays the first-catch script on a fresh data directory and checks that the play paid:
# the player ends with more money and experience than a fresh player has, the tutorial's
# first step is saved and the first zone is open.
#   check_first_catch.sh GAME DATA_DIR SCRIPT
set -eu
game=$1
dir=$2
script=$3
fresh="$dir/fresh"
play="$dir/play"
rm -rf "$dir"
mkdir -p "$fresh" "$play"
stock() { printf '%s\n' "$1" | grep '^player x ' || true; }
# What a fresh player owns, from a run that does not move.
base=$(stock "$("$game" --seconds 8 --data-dir "$fresh" --log-level none)")
[ -n "$base" ] || { echo "no player line on the fresh run"; exit 1; }
out=$("$game" --seconds 120 --seed 0 --data-dir "$play" --log-level none --input "$script")
line=$(stock "$out")
[ -n "$line" ] || { echo "no player line in: $out"; exit 1; }
echo "fresh:  $base"
echo "played: $line"
field() { echo "$1" | awk -v k="$2" '{ for (i = 1; i < NF; i++) if ($i == k) print $(i + 1) }'; }
for k in money experience; do
    awk -v a="$(field "$base" $k)" -v b="$(field "$line" $k)" 'BEGIN { exit !(b > a) }' ||
        { echo "$k did not grow: $(field "$base" $k) -> $(field "$line" $k)"; exit 1; }
done
step=$(sed -n 's/.*"tutor_step":\([0-9]*\).*/\1/p' "$play/user_data.json")
[ -n "$step" ] && [ "$step" -ge 1 ] || { echo "tutorial step saved: '${step}'"; exit 1; }
# The zone tour ends in the opened-zones window, which the script closes.
printf '%s\n' "$out" | grep -qx 'window open OpenZoneWindow' || { echo "no opened-zones window in: $out"; exit 1; }
printf '%s\n' "$out" | grep -qx 'window closed OpenZoneWindow' || { echo "the opened-zones window stayed open"; exit 1; }
zones=$(printf '%s\n' "$out" | grep '^zones open ' || true)
echo "$zones"
printf '%s\n' "$zones" | grep -qw 'Zone_Beach' || { echo "Zone_Beach is not open"; exit 1; }
# Unloaded at the home base: nothing but quest items may be left in the saved cargo.
grep -q '"cargo":0\.0*[,}]' "$play/user_data.json" || grep -q '"cargo":0[,}]' "$play/user_data.json" ||
    { echo "the cargo was not unloaded: $(grep -o '"cargo":[^,}]*' "$play/user_data.json")"; exit 1; }
