#!/bin/sh
# Runs the game against the loopback game server, whose profile has a banner point served
# by the mediation partner, with an SDK script whose banner loads late and from a worker
# thread. The first tutorial window holds the banner back until the input script's tap
# closes it; then the banner is shown, and that showing is reported once: one line
# "adshow 13". A script section that does not read names the key and exits with 2.
#   check_banner_adshow.sh GAME SERVER_APP DATA_DIR
set -eu
game=$1
server_app=$2
. "$(dirname "$0")/check_server.sh"
dir=$3
rm -rf "$dir"
mkdir -p "$dir/device"
cat >"$dir/sdk.json" <<'JSON'
{"mediation": {"init": {"frames": 10, "thread": "worker"},
               "banner_loads": {"answer": "success", "frames": 20, "thread": "worker"},
               "rewarded_available": false},
 "analytics": {"advertising_id": "38400000-8cf0-11bd-b23e-10b96e40000d"}}
JSON
printf '%s' '{"steps": [{"at": 8, "tap": [960, 540]}]}' >"$dir/input.json"
log="$dir/server.log"
start_server "$log" --default info_server '{"user":{"level":1,"adv_partners":{"iron_source":{"is_bn":"banner-unit"}},"adverts":{"13":{"type":"banner","tm":1,"partners":[{"id":80,"partner":"iron_source","available":true}]}}}}'
"$game" --seconds 30 --data-dir "$dir/device" --log-level none --server "$url" --sdk "$dir/sdk.json" --input "$dir/input.json" >"$dir/out"
stop_server

fail() { echo "$1"; cat "$dir/out"; exit 1; }
grep -q '^ad iron_source BANNER loaded' "$dir/out" || fail "the banner never loaded"
shown=$(grep -c '^adshow 13$' "$dir/out" || true)
[ "$shown" -eq 1 ] || fail "expected one adshow 13 line, got $shown"
grep -q '^ad iron_source BANNER opened' "$dir/out" || fail "the partner never displayed the banner"

printf '%s' '{"mediation": {"banner_loads": {"answer": "maybe"}}}' >"$dir/bad.json"
if "$game" --seconds 1 --data-dir "$dir/device" --sdk "$dir/bad.json" 2>"$dir/err"; then fail "a bad script was taken"; fi
grep -q 'mediation.banner_loads' "$dir/err" || { cat "$dir/err"; fail "the refusal does not name the key"; }
