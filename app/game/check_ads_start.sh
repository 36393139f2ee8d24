#!/bin/sh
# Runs the game against the loopback game server, whose profile names the mobile ads
# partner with a native unit, and an SDK script whose start-up lists three adapters (the
# answer late and from a worker thread). The run prints one start-up "ad" line per
# adapter, in the script's order, and the partner's one native load after it.
#   check_ads_start.sh GAME SERVER_APP DATA_DIR
set -eu
game=$1
server_app=$2
. "$(dirname "$0")/check_server.sh"
dir=$3
rm -rf "$dir"
mkdir -p "$dir/device"
cat >"$dir/sdk.json" <<'JSON'
{"ads": {"init": {"answer": "success", "frames": 30, "thread": "worker"},
         "adapters": {"net.one": "ready", "net.two": "not_ready", "net.three": "ready"},
         "native": {"answer": "failure", "message": "no fill"}},
 "consent": {"status": "granted"}}
JSON
log="$dir/server.log"
start_server "$log" --default info_server '{"user":{"level":1,"adv_partners":{"admob":{"ga_nbanner":"native-unit"}}}}'
"$game" --seconds 30 --data-dir "$dir/device" --log-level none --server "$url" --sdk "$dir/sdk.json" >"$dir/out"
stop_server

fail() { echo "$1"; cat "$dir/out"; exit 1; }
grep '^ad admob Adapter: ' "$dir/out" >"$dir/adapters" || fail "no start-up ad line"
printf '%s\n' 'ad admob Adapter: net.one is initialized.' 'ad admob Adapter: net.two not ready.' \
  'ad admob Adapter: net.three is initialized.' | cmp -s - "$dir/adapters" || fail "start-up ad lines differ"

# A script that does not read names the key and exits with 2.
printf '%s' '{"ads": {"adapters": {"x": "maybe"}}}' >"$dir/bad.json"
if "$game" --seconds 1 --data-dir "$dir/device" --sdk "$dir/bad.json" 2>"$dir/err"; then fail "a bad script was taken"; fi
grep -q 'ads.adapters.x' "$dir/err" || { cat "$dir/err"; fail "the refusal does not name the key"; }
