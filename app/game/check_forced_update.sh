#!/bin/sh
# Against the loopback game server requiring a newer application, the forced update window
# opens and the script's Escape keys close nothing.
#   check_forced_update.sh GAME SERVER_APP DATA_DIR SCRIPT
set -eu
game=$1
server_app=$2
dir=$3
script=$4
rm -rf "$dir"
mkdir -p "$dir/device"
log="$dir/server.log"
: >"$log"
"$server_app" --default info_server '{"fv":"999.0.0"}' >"$log" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT
tries=0
until grep -q '^game test server at ' "$log"; do
  tries=$((tries + 1))
  if [ "$tries" -gt 100 ]; then echo "the server did not start"; exit 1; fi
  sleep 0.1
done
url=$(sed -n 's/^game test server at //p' "$log")
out=$("$game" --seconds 20 --data-dir "$dir/device" --log-level none --server "$url" --input "$script")
printf '%s\n' "$out" | grep -q '^window open ForcedUpdateWindow$' || { echo "no forced update window"; printf '%s\n' "$out"; exit 1; }
if printf '%s\n' "$out" | grep -q '^window closed ForcedUpdateWindow$'; then echo "it closed"; exit 1; fi
