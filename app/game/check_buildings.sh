#!/bin/sh
# Plays the first-catch script on a fresh data directory, then the buildings script on it:
# standing at the factory, the upgrade market and the currency changer opens each one's
# window, which the script's Escape closes, and a tap on the HUD's upgrades button opens the
# upgrades window.
#   check_buildings.sh GAME DATA_DIR FIRST_CATCH_SCRIPT BUILDINGS_SCRIPT
set -eu
game=$1
dir=$2
first=$3
script=$4
rm -rf "$dir"
mkdir -p "$dir"
"$game" --seconds 120 --seed 0 --data-dir "$dir" --log-level none --input "$first" > /dev/null
out=$("$game" --seconds 40 --seed 0 --data-dir "$dir" --log-level none --input "$script")
windows=$(printf '%s\n' "$out" | grep '^window ' || true)
echo "$windows"
# Each window opens and then closes, in the order the script visits them.
expected='FactoryWindow UpgradeMarketWindow CurrencyChangerWindow UpgradesWindow'
rest=$windows
for name in $expected; do
    rest=$(printf '%s\n' "$rest" | sed -n "/^window open $name\$/,\$p")
    [ -n "$rest" ] || { echo "no 'window open $name' in order"; exit 1; }
    rest=$(printf '%s\n' "$rest" | sed -n "/^window closed $name\$/,\$p")
    [ -n "$rest" ] || { echo "$name stayed open"; exit 1; }
done
