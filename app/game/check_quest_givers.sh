#!/bin/sh
# After the first-catch run (the first zone open), closes the full factory's window the
# start shows, walks to the main quest giver, closes its
# window with the back key, closes where that leads, then walks to the ship's giver: each
# giver opens its own window, and the main window's close searches the next child quest.
#   check_quest_givers.sh GAME DATA_DIR FIRST_CATCH_SCRIPT QUEST_SCRIPT
set -eu
game=$1
dir=$2
first=$3
script=$4
rm -rf "$dir"
mkdir -p "$dir"
"$game" --seconds 120 --seed 0 --data-dir "$dir" --log-level none --input "$first" >/dev/null
out=$("$game" --seconds 32 --seed 0 --data-dir "$dir" --log-level none --input "$script")
windows=$(printf '%s\n' "$out" | grep '^window ' || true)
echo "$windows"
expected='window open FactoryWindow
window closed FactoryWindow
window open MainQuestWindow
window closed MainQuestWindow
window open TargetDetectedWindow
window closed TargetDetectedWindow
window open ShipQuestWindow
window closed ShipQuestWindow
window open TargetDetectedWindow
window closed TargetDetectedWindow'
[ "$windows" = "$expected" ] || { echo "unexpected windows; expected:"; echo "$expected"; exit 1; }
