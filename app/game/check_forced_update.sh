#!/bin/sh
# Against the loopback game server requiring a newer application, the forced update window
# opens and the script's Escape keys close nothing.
#   check_forced_update.sh GAME SERVER_APP DATA_DIR SCRIPT
set -eu
game=$1
server_app=$2
. "$(dirname "$0")/check_server.sh"
dir=$3
script=$4
rm -rf "$dir"
mkdir -p "$dir/device"
log="$dir/server.log"
start_server "$log" --default info_server '{"fv":"999.0.0"}'
out=$("$game" --seconds 60 --data-dir "$dir/device" --log-level none --server "$url" --input "$script")
printf '%s\n' "$out" | grep -q '^window open ForcedUpdateWindow$' || { echo "no forced update window"; printf '%s\n' "$out"; exit 1; }
if printf '%s\n' "$out" | grep -q '^window closed ForcedUpdateWindow$'; then echo "it closed"; exit 1; fi
