#!/usr/bin/env bash
# Configures and builds one build tree with Ninja, all cores and ccache.
#   scripts/build.sh [normal|sanitize|clang] [extra cmake args...]
#   normal:   build/       g++, Release (-O3), tests and benchmarks
#   sanitize: build-asan/  g++, Debug, AddressSanitizer + UndefinedBehaviorSanitizer
#   clang:    build-clang/ clang++ 14, RelWithDebInfo, both sanitizers and libFuzzer
#             coverage, tests and the fuzz targets
# The two sanitizer trees keep line tables only (-g1, -gline-tables-only), so reports still
# name file and line; their layers are shared libraries (the CMake default with the
# sanitizers), since statically each test executable would carry the whole game, 1 GB apiece.
# BUILD_JOBS (default: all cores, fewer when memory is short), BUILD_LINK_JOBS (default:
# one per 6 GB of available memory; a sanitizer test's link takes about 5 GB) and
# BUILD_CMAKE_ARGS (extra cmake arguments, split on spaces) let a shared machine narrow
# the build; BUILD_TARGETS (split on spaces; default: all) names what to build.
set -euo pipefail
cd "$(dirname "$0")/.."
kind=${1:-normal}
shift || true
case "$kind" in
  normal)   dir=build;       flags=(-DCMAKE_BUILD_TYPE=Release -DGAME_SANITIZE=OFF) ;;
  sanitize) dir=build-asan;  flags=(-DGAME_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug -DGAME_BUILD_BENCH=OFF
                                 "-DCMAKE_CXX_FLAGS_DEBUG=-g1") ;;
  clang)
    cxx=$(command -v clang++-14 || command -v clang++ || true)
    if [ -z "$cxx" ]; then echo "build.sh: clang++-14 not found (scripts/deps.sh installs it)" >&2; exit 2; fi
    dir=build-clang
    flags=(-DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGAME_FUZZ=ON -DGAME_BUILD_BENCH=OFF
           "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -gline-tables-only -DNDEBUG") ;;
  *) echo "usage: scripts/build.sh [normal|sanitize|clang] [extra cmake args...]" >&2; exit 2 ;;
esac
launcher=()
if command -v ccache >/dev/null 2>&1; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  # Relative paths and no directory in the hash: a fresh clone elsewhere still hits the cache.
  export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
  export CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-12G}
fi
read -r -a extra <<<"${BUILD_CMAKE_ARGS:-}"
# All cores, but no more compilers than memory holds (the largest objects need about
# 1.2 GB, a little more with the sanitizers), and fewer links still: a killed compiler or
# linker fails the whole build.
case "$kind" in normal) per_job_kb=1600000 ;; *) per_job_kb=2000000 ;; esac
jobs=$(nproc)
link_jobs=$jobs
avail_kb=$(awk '/^MemAvailable:/ {print $2}' /proc/meminfo 2>/dev/null || echo 0)
if [ "${avail_kb:-0}" -gt 0 ]; then
  mem_jobs=$(( avail_kb / per_job_kb ))
  [ "$mem_jobs" -lt 1 ] && mem_jobs=1
  [ "$mem_jobs" -lt "$jobs" ] && jobs=$mem_jobs
  link_jobs=$(( avail_kb / 6000000 ))
  [ "$link_jobs" -lt 1 ] && link_jobs=1
fi
cmake -S . -B "$dir" -G Ninja -DGAME_WERROR=ON -DGAME_LINK_JOBS="${BUILD_LINK_JOBS:-$link_jobs}" \
  "${launcher[@]}" "${flags[@]}" "${extra[@]}" "$@" >/dev/null
read -r -a targets <<<"${BUILD_TARGETS:-}"
target_args=()
[ ${#targets[@]} -gt 0 ] && target_args=(--target "${targets[@]}")
cmake --build "$dir" -j "${BUILD_JOBS:-$jobs}" "${target_args[@]}"
