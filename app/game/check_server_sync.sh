#!/bin/sh
# Runs the game against the loopback game server and checks what the server received:
# the four login requests first and in order, then the action log in batches of at most
# the backend's "logs_batch" (3), numbered from 1 without a gap or a repeat.
#   check_server_sync.sh GAME SERVER_APP DATA_DIR fresh|offline-first
# offline-first plays a run with an unreachable server first; the online run must then
# upload every action of that run.
set -eu
game=$1
server_app=$2
. "$(dirname "$0")/check_server.sh"
dir=$3
mode=$4
rm -rf "$dir"
mkdir -p "$dir/device"
offline=0
if [ "$mode" = offline-first ]; then
  "$game" --seconds 20 --data-dir "$dir/device" --log-level none --server http://127.0.0.1:1 >/dev/null
  # The log file and the journal of the frames since its last rewrite.
  offline=$(cat "$dir/device/logs.json" "$dir/device/logs.json.journal" 2>/dev/null | grep -o '"seq":[0-9]*' | wc -l)
  if [ "$offline" -eq 0 ]; then echo "nothing was logged offline"; exit 1; fi
fi

log="$dir/server.log"
start_server "$log" --default server '{"logs_batch":3}'
"$game" --seconds 60 --data-dir "$dir/device" --log-level none --server "$url" >/dev/null
stop_server

awk -v offline="$offline" '
  / action=/ { n++ }
  / action=/ && n <= 4 { steps = steps (steps == "" ? "" : "|") ($1 == "api.php" ? $2 : $1) }
  / action=fllogs2 / {
    sub(/.* seqs=/, "")
    k = split($0, seqs, ",")
    if (k > 3) { print "a batch of " k; bad = 1 }
    for (i = 1; i <= k; i++) {
      if (seqs[i] + 0 != next_seq + 1) { print "seq " seqs[i] " after " next_seq; bad = 1 }
      next_seq = seqs[i] + 0
    }
    batches++
  }
  END {
    want = "reg_guest.php|get_profile.php|action=server|action=info_server"
    if (steps != want) { print "first requests: " steps; bad = 1 }
    if (batches == 0) { print "no log batch"; bad = 1 }
    if (next_seq < offline) { print "uploaded up to " next_seq " of " offline " offline actions"; bad = 1 }
    exit bad
  }' "$log" || { cat "$log"; exit 1; }
