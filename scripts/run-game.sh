#!/usr/bin/env bash
# Installs what is missing, builds, and runs the game runner with the given options.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh
./scripts/build.sh normal >/dev/null
exec ./build/bin/game "$@"
