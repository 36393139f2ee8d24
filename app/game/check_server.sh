# Shared by the checks that run the game against the loopback game server; sourced with
# `. "$(dirname "$0")/check_server.sh"` after `server_app` is set.

# start_server LOG ARGS...: starts the server with ARGS, its output in LOG, waits (at most
# 10 s) for its address and sets `url` and `pid`. The server is stopped at exit.
start_server() {
  log=$1
  shift
  : >"$log"
  "$server_app" "$@" >"$log" &
  pid=$!
  trap 'kill "$pid" 2>/dev/null || true' EXIT
  tries=0
  until grep -q '^game test server at ' "$log"; do
    tries=$((tries + 1))
    if [ "$tries" -gt 100 ]; then echo "the server did not start"; exit 1; fi
    sleep 0.1
  done
  url=$(sed -n 's/^game test server at //p' "$log")
}

# stop_server: stops the server start_server started.
stop_server() {
  kill "$pid"
  wait "$pid" || true
  trap - EXIT
}
