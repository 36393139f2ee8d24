#!/bin/sh
# Plays two runs against the loopback game server and its push peer (TLS with a
# certificate the peer made, trusted through SSL_CERT_FILE). The peer keeps a pushed
# record that sets the money to 5000; the server's profile at each login says 100.
# The first run takes the record in: its closing line and the saved profile show 5000.
# The second run resumes after that record's id: the record is not applied again, and
# the money stays at what the login said.
#   check_push_resume.sh GAME SERVER_APP DATA_DIR
set -eu
game=$1
server_app=$2
dir=$3
rm -rf "$dir"
mkdir -p "$dir/device"
log="$dir/server.log"
: >"$log"  # the server's redirect opens it in the background child, maybe after the first look
printf '%s' '{"user":{"items":{"1":5000}}}' >"$dir/publish"
"$server_app" --push-port 0 --push-ca "$dir/ca.pem" --publish "$dir/publish" \
  --default info_server '{"user":{"level":1,"items":{"1":100},"channels":{"c":{"name":"ch:push","pool":"main"}}}}' \
  >"$log" &
pid=$!
game_pid=
trap 'kill "$pid" 2>/dev/null || true; [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true' EXIT

# Waits (at most 60 s) until the server log holds `count` lines matching `pattern`.
await() {
  tries=0
  while n=$(grep -c "$1" "$log" 2>/dev/null || true); [ "${n:-0}" -lt "$2" ]; do
    tries=$((tries + 1))
    if [ "$tries" -gt 600 ]; then echo "timed out waiting for $2 x '$1'"; cat "$log"; exit 1; fi
    sleep 0.1
  done
}
await '^published 1:0$' 1
url=$(sed -n 's/^game test server at //p' "$log")

# One run in real time, ended by Ctrl-C a moment after its push connection opened.
run() {
  SSL_CERT_FILE="$dir/ca.pem" "$game" --data-dir "$dir/device" --log-level warning --server "$url" \
    >"$dir/out$1" 2>"$dir/err$1" &
  game_pid=$!
  await '^push connection ' "$1"
  sleep 2
  kill -INT "$game_pid"
  wait "$game_pid"
  game_pid=
}
fail() { echo "$1"; for f in "$dir"/out* "$dir"/err*; do echo "--- $f"; cat "$f"; done; cat "$log"; exit 1; }

run 1
grep -q '^online$' "$dir/out1" || fail "the first run never went online"
grep -q '^player .* money 5000 ' "$dir/out1" || fail "the pushed money is not in the closing line"
grep -q '"1":5000' "$dir/device/user_data.json" || fail "the pushed money is not in the saved profile"
sed -n 's/^push connection .* last-event-id //p' "$log" | sed -n 1p | grep -qx -- '-' ||
  fail "the first connection named a resume point"

run 2
sed -n 's/^push connection .* last-event-id //p' "$log" | sed -n 2p | grep -qx '1:0' ||
  fail "the second run did not resume after the record it took in"
grep -q '^player .* money 100 ' "$dir/out2" || fail "the pushed record was applied again"
tail -n 1 "$dir/out2" | grep -q ', online, connected, server ' || fail "closing line: $(tail -n 1 "$dir/out2")"
