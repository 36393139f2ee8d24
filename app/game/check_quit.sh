#!/bin/sh
# Against a server that accepts every request and answers none, Ctrl-C ends the runner
# within a second, with its closing line printed and the profile saved.
#   check_quit.sh GAME SERVER_APP DATA_DIR
set -eu
game=$1
server_app=$2
dir=$3
rm -rf "$dir"
mkdir -p "$dir/device"
log="$dir/server.log"
: >"$log"
"$server_app" --hang >"$log" &
pid=$!
game_pid=
trap 'kill "$pid" 2>/dev/null || true; [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true' EXIT
await() {  # file pattern
  tries=0
  until grep -q "$2" "$1"; do
    tries=$((tries + 1))
    if [ "$tries" -gt 600 ]; then echo "timed out waiting for '$2' in $1"; cat "$1"; exit 1; fi
    sleep 0.1
  done
}
await "$log" '^game test server at '
url=$(sed -n 's/^game test server at //p' "$log")
"$game" --data-dir "$dir/device" --log-level none --server "$url" >"$dir/out" &
game_pid=$!
# Loaded on the device, with the login's first request held by the server.
await "$dir/out" '^loaded$'
await "$log" '^reg_guest.php '
start=$(date +%s%N)
kill -INT "$game_pid"
wait "$game_pid"
game_pid=
ms=$(( ($(date +%s%N) - start) / 1000000 ))
if [ "$ms" -ge 1000 ]; then echo "quit took $ms ms"; exit 1; fi
tail -n 1 "$dir/out" | grep -q '^game: .*, offline, never connected, server ' || { cat "$dir/out"; exit 1; }
test -s "$dir/device/user_data.json" || { echo "no saved profile"; exit 1; }
