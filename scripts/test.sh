#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test in three trees: a g++ Release
# build (benchmarks built too, never run), a g++ Debug build with AddressSanitizer +
# UndefinedBehaviorSanitizer, and a clang 14 build with both sanitizers that also builds
# the fuzz targets. Then each fuzz target runs for FUZZ_SECONDS (default 5; 0 skips it).
# A fuzz crash fails the run (FUZZ_STRICT=0 only reports it).
# BUILD_JOBS and BUILD_CMAKE_ARGS pass through to scripts/build.sh. TEST_DROP_TREES=1 deletes
# each tree once its tests (and, for the clang tree, the fuzz targets) have run, so that a
# machine with little disk holds one tree at a time.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh
jobs=${BUILD_JOBS:-$(nproc)}
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
symbolizer=/usr/lib/llvm-14/bin/llvm-symbolizer
[ -x "$symbolizer" ] && export ASAN_SYMBOLIZER_PATH=${ASAN_SYMBOLIZER_PATH:-$symbolizer}
for kind in normal sanitize clang; do
  case "$kind" in normal) dir=build ;; sanitize) dir=build-asan ;; clang) dir=build-clang ;; esac
  echo "== $kind build"
  ./scripts/build.sh "$kind"
  echo "== $kind tests"
  ctest --test-dir "$dir" -j "$jobs" --output-on-failure --timeout 300
  if [ "${TEST_DROP_TREES:-0}" = 1 ] && [ "$kind" != clang ]; then rm -rf "$dir"; fi
done

fuzz_seconds=${FUZZ_SECONDS:-5}
if [ "$fuzz_seconds" -gt 0 ]; then
  echo "== fuzz targets, $fuzz_seconds s each"
  if ! FUZZ_NO_BUILD=1 ./scripts/fuzz.sh "$fuzz_seconds"; then
    if [ "${FUZZ_STRICT:-1}" = 1 ]; then exit 1; fi
    echo "== fuzz: the crashes above do not fail the run (FUZZ_STRICT=0)"
  fi
fi
if [ "${TEST_DROP_TREES:-0}" = 1 ]; then rm -rf build-clang; fi
