#!/usr/bin/env bash
# Configures and builds one build tree with Ninja, all cores and ccache.
#   scripts/build.sh [normal|sanitize] [extra cmake args...]
set -euo pipefail
cd "$(dirname "$0")/.."
kind=${1:-normal}
shift || true
case "$kind" in
  normal)   dir=build;      flags=(-DGAME_SANITIZE=OFF) ;;
  sanitize) dir=build-asan; flags=(-DGAME_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug -DGAME_BUILD_BENCH=OFF) ;;
  *) echo "usage: scripts/build.sh [normal|sanitize]" >&2; exit 2 ;;
esac
launcher=()
if command -v ccache >/dev/null 2>&1; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  # Relative paths and no directory in the hash: a fresh clone elsewhere still hits the cache.
  export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
  export CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-20G}
fi
cmake -S . -B "$dir" -G Ninja -DGAME_WERROR=ON "${launcher[@]}" "${flags[@]}" "$@" >/dev/null
cmake --build "$dir" -j "$(nproc)"
