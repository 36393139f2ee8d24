#!/bin/sh
# After the first-catch run (its saved tutorial step shows the shop), a tap on the HUD's
# shop button opens the bank, which Escape closes; a tap on a money counter's add button
# does the same.
#   check_bank.sh GAME DATA_DIR FIRST_CATCH_SCRIPT BANK_SCRIPT
set -eu
game=$1
dir=$2
first=$3
script=$4
rm -rf "$dir"
mkdir -p "$dir"
"$game" --seconds 120 --seed 0 --data-dir "$dir" --log-level none --input "$first" >/dev/null
step=$(sed -n 's/.*"tutor_step":\([0-9]*\).*/\1/p' "$dir/user_data.json")
[ -n "$step" ] && [ "$step" -ge 2 ] || { echo "tutorial step saved: '${step}', the shop needs 2"; exit 1; }
out=$("$game" --seconds 18 --seed 0 --data-dir "$dir" --log-level none --input "$script")
windows=$(printf '%s\n' "$out" | grep '^window ' || true)
echo "$windows"
# The start may show a window first (the script's first Escape closes it).
bank=$(printf '%s\n' "$windows" | grep 'BankWindow$' || true)
expected='window open BankWindow
window closed BankWindow
window open BankWindow
window closed BankWindow'
[ "$bank" = "$expected" ] || { echo "unexpected bank windows; expected:"; echo "$expected"; exit 1; }
