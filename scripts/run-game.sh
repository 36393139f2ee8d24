#!/usr/bin/env bash
# Installs what is missing, builds the runner (the libraries it links and its assets, no
# tests or benchmarks) and runs it with the given options. Build progress goes to stderr;
# a failed build shows the failing command's output and exits non-zero.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh
log=$(mktemp)
trap 'rm -f "$log"' EXIT
# Ninja's progress lines "[n/m] ..." go to stderr; the whole output is kept for a failure.
set +e
BUILD_TARGETS=game ./scripts/build.sh normal 2>&1 | tee "$log" | { grep --line-buffered -E '^\[[0-9]+/[0-9]+\]' >&2 || true; }
status=${PIPESTATUS[0]}
set -e
if [ "$status" -ne 0 ]; then
  echo "run-game.sh: the build failed (exit $status); its last lines:" >&2
  # Ninja prints the failing command after "FAILED:", then the compiler's messages.
  if grep -q '^FAILED:' "$log"; then
    sed -n '/^FAILED:/,$p' "$log" | tail -n 60 >&2
  else
    tail -n 60 "$log" >&2
  fi
  exit "$status"
fi
rm -f "$log"
trap - EXIT
exec ./build/bin/game "$@"
