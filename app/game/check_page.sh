#!/bin/sh
# Runs the social-network build in the scripted VK page against the loopback game server.
# The page hears of the adapter before the game is loaded; with the server naming the
# "social" advertising partner, the page is asked for an advert after that.
#   check_page.sh GAME SERVER_APP DATA_DIR PAGE_FILE
set -eu
game=$1
server_app=$2
. "$(dirname "$0")/check_server.sh"
dir=$3
page=$4
rm -rf "$dir"
mkdir -p "$dir/device"
log="$dir/server.log"
start_server "$log" --default info_server '{"user":{"level":1,"adv_partners":{"social":{}}}}' \
  --default info '{"user":{"level":1,"adv_partners":{"social":{}}}}'
"$game" --seconds 60 --data-dir "$dir/device" --log-level none --server "$url" --page "$page" >"$dir/out"
stop_server

fail() { echo "$1"; cat "$dir/out"; exit 1; }
init=$(grep -n -x 'page onAdapterInit' "$dir/out" | head -1 | cut -d: -f1)
loaded=$(grep -n -x 'loaded' "$dir/out" | head -1 | cut -d: -f1)
[ -n "$init" ] || fail "the page never heard of the adapter"
[ -n "$loaded" ] || fail "the game did not load"
[ "$init" -lt "$loaded" ] || fail "the page heard of the adapter only after the load"
advert=$(grep -n -x 'page invokeAd' "$dir/out" | head -1 | cut -d: -f1)
[ -n "$advert" ] || fail "the page was never asked for an advert"
[ "$advert" -gt "$init" ] || fail "an advert was asked for before the adapter was up"
