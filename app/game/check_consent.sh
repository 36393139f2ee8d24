#!/bin/sh
# On an empty data directory the stand-in terms dialog is asked and accepts before the game
# loads, and the consent step is stored in the preferences; a second run asks nothing.
#   check_consent.sh GAME DATA_DIR
set -eu
game=$1
dir=$2
rm -rf "$dir"
mkdir -p "$dir"
first=$("$game" --seconds 10 --data-dir "$dir" --log-level info 2>&1)
printf '%s\n' "$first" | grep -n -e '\[TermsDialog\] shown, accepting' -e '^loaded$' > "$dir/order" || true
[ "$(sed -n 1p "$dir/order" | cut -d: -f2-)" = "[info] [TermsDialog] shown, accepting" ] || { echo "no dialog before loaded"; cat "$dir/order"; exit 1; }
[ "$(sed -n 2p "$dir/order" | cut -d: -f2-)" = "loaded" ] || { echo "not loaded after the dialog"; cat "$dir/order"; exit 1; }
grep -q '"gdpr":1' "$dir/prefs.json" || { echo "no \"gdpr\" in the preferences"; cat "$dir/prefs.json"; exit 1; }
second=$("$game" --seconds 10 --data-dir "$dir" --log-level info 2>&1)
if printf '%s\n' "$second" | grep -q 'TermsDialog'; then echo "asked again"; exit 1; fi
printf '%s\n' "$second" | grep -q '^loaded$' || { echo "the second run did not load"; exit 1; }
