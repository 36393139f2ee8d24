#!/bin/sh
# Runs the game without --server under a preloaded hook that records and refuses every
# address lookup and connection: an offline run must make none. A run given an address
# first shows that the hook sees the attempts.
#   check_offline.sh GAME HOOK DATA_DIR
set -eu
game=$1
hook=$2
dir=$3
rm -rf "$dir"
mkdir -p "$dir/device"
# A sanitizer runtime must otherwise come first in the preload list.
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:verify_asan_link_order=0"

NO_NETWORK_LOG="$dir/online.log" LD_PRELOAD="$hook" \
  "$game" --seconds 3 --data-dir "$dir/online" --log-level none --server http://127.0.0.1:1/ >/dev/null
if ! [ -s "$dir/online.log" ]; then echo "the hook saw no attempt of a run with a server"; exit 1; fi

out=$(NO_NETWORK_LOG="$dir/offline.log" LD_PRELOAD="$hook" \
  "$game" --seconds 25 --data-dir "$dir/device" --log-level none)
if [ -e "$dir/offline.log" ]; then echo "an offline run used the network:"; cat "$dir/offline.log"; exit 1; fi
printf '%s\n' "$out" | grep -q '^loaded$' || { echo "the offline run did not load:"; printf '%s\n' "$out"; exit 1; }
printf '%s\n' "$out" | tail -n 1 | grep -q ', offline, never connected$' || { echo "closing line: $(printf '%s\n' "$out" | tail -n 1)"; exit 1; }
