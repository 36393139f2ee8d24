#!/bin/sh
# Plays an input script on a fresh data directory and checks that the player walked: the
# summary's position is off the spawn point and the saved profile holds it as "x" and "z";
# and that the HUD and the first tutorial window came and went.
#   check_walk.sh GAME DATA_DIR SCRIPT
set -eu
game=$1
dir=$2
script=$3
rm -rf "$dir"
mkdir -p "$dir"
out=$("$game" --seconds 20 --data-dir "$dir" --log-level none --input "$script")
line=$(printf '%s\n' "$out" | grep '^player x ' || true)
[ -n "$line" ] || { echo "no player line in: $out"; exit 1; }
echo "$line"
x=$(echo "$line" | awk '{print $3}')
z=$(echo "$line" | awk '{print $5}')
awk -v x="$x" -v z="$z" 'BEGIN { d = (x - 0) * (x - 0) + (z + 2) * (z + 2); exit !(d > 25) }' ||
    { echo "the player did not leave the spawn point: $line"; exit 1; }
grep -q '"player":{[^}]*"x":' "$dir/user_data.json" || { echo "no saved position in user_data.json"; exit 1; }
# The HUD is built, hides under the first tutorial hint and comes back when the script's tap
# closes it.
for expected in 'hud built' 'window open TutorHowToMoveWindow' 'hud hidden' 'window closed TutorHowToMoveWindow' \
                'hud shown'; do
    printf '%s\n' "$out" | grep -qx "$expected" || { echo "no line '$expected' in: $out"; exit 1; }
done
# A script that does not read stops the runner with a clear error.
printf '{"steps": [{"at": 1, "stick": "up"}]}' > "$dir/bad.json"
if "$game" --seconds 1 --data-dir "$dir" --input "$dir/bad.json" >/dev/null 2>"$dir/err.txt"; then
    echo "a bad script was accepted"; exit 1
fi
grep -q 'step 0: "stick" is not \[x, y\]' "$dir/err.txt" || { cat "$dir/err.txt"; exit 1; }
