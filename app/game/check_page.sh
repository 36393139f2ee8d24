#!/bin/sh
# Runs the social-network build in the scripted VK page against the loopback game server.
# The page hears of the adapter before the game is loaded; with the server naming the
# "social" advertising partner, the page is asked for an advert after that.
#   check_page.sh GAME SERVER_APP DATA_DIR PAGE_FILE
set -eu
game=$1
server_app=$2
dir=$3
page=$4
rm -rf "$dir"
mkdir -p "$dir/device"
log="$dir/server.log"
: >"$log"
"$server_app" --default info_server '{"user":{"level":1,"adv_partners":{"social":{}}}}' \
  --default info '{"user":{"level":1,"adv_partners":{"social":{}}}}' >"$log" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT
tries=0
until grep -q '^game test server at ' "$log"; do
  tries=$((tries + 1))
  if [ "$tries" -gt 100 ]; then echo "the server did not start"; exit 1; fi
  sleep 0.1
done
url=$(sed -n 's/^game test server at //p' "$log")
"$game" --seconds 20 --data-dir "$dir/device" --log-level none --server "$url" --page "$page" >"$dir/out"
kill "$pid"
wait "$pid" || true
trap - EXIT

fail() { echo "$1"; cat "$dir/out"; exit 1; }
init=$(grep -n -x 'page onAdapterInit' "$dir/out" | head -1 | cut -d: -f1)
loaded=$(grep -n -x 'loaded' "$dir/out" | head -1 | cut -d: -f1)
[ -n "$init" ] || fail "the page never heard of the adapter"
[ -n "$loaded" ] || fail "the game did not load"
[ "$init" -lt "$loaded" ] || fail "the page heard of the adapter only after the load"
advert=$(grep -n -x 'page invokeAd' "$dir/out" | head -1 | cut -d: -f1)
[ -n "$advert" ] || fail "the page was never asked for an advert"
[ "$advert" -gt "$init" ] || fail "an advert was asked for before the adapter was up"
