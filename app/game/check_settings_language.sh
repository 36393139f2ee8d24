#!/bin/sh
# A tap on the HUD's settings button opens the settings window over the HUD; in its language
# panel a tap on another language restarts the game in process with the new locale saved.
#   check_settings_language.sh GAME DATA_DIR SCRIPT
set -eu
game=$1
dir=$2
script=$3
rm -rf "$dir"
mkdir -p "$dir"
out=$("$game" --seconds 25 --seed 0 --data-dir "$dir" --log-level none --input "$script")
printf '%s\n' "$out" | grep -v '^progress' > "$dir/out"
grep -q '^window open SettingsWindow$' "$dir/out" || { echo "no settings window"; cat "$dir/out"; exit 1; }
# While it is open the HUD stays.
if sed -n '/^window open SettingsWindow$/,/^window closed SettingsWindow$/p' "$dir/out" | grep -q '^hud hidden$'; then
  echo "the settings window hid the HUD"; cat "$dir/out"; exit 1
fi
after=$(sed -n '/^window closed SettingsWindow$/,$p' "$dir/out")
printf '%s\n' "$after" | grep -q '^hud built$' || { echo "no restart"; cat "$dir/out"; exit 1; }
printf '%s\n' "$after" | grep -q '^map 1 objects ' || { echo "no map after the restart"; cat "$dir/out"; exit 1; }
grep -q '"locale":"it"' "$dir/prefs.json" || { echo "the new locale was not saved"; exit 1; }
