#!/usr/bin/env bash
# Runs every fuzz target of the clang tree for SECONDS each (default 60) on its seeds:
# the committed ones under fuzz/corpus/<name>, plus seeds made from the built-in data in
# assets/ and the tests' fixture files.
#   scripts/fuzz.sh [seconds] [name...]        names as in fuzz/<name>_fuzz.cpp
# Builds the clang tree first (scripts/build.sh clang) unless FUZZ_NO_BUILD=1.
# New inputs go to build-clang/fuzz/found/<name>, logs to build-clang/fuzz/logs, the input
# of a crash to build-clang/fuzz/crashes/<name>-*. Exits 1 when any target crashed.
# FUZZ_ARGS adds libFuzzer options (split on spaces), e.g. "-max_len=200000".
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
[ "${FUZZ_NO_BUILD:-0}" = 1 ] || ./scripts/build.sh clang
out=build-clang/fuzz
if [ ! -d "$out" ]; then echo "fuzz.sh: no fuzz targets in $out" >&2; exit 2; fi

names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  for f in fuzz/*_fuzz.cpp; do n=${f##*/}; names+=("${n%_fuzz.cpp}"); done
fi

symbolizer=/usr/lib/llvm-14/bin/llvm-symbolizer
[ -x "$symbolizer" ] && export ASAN_SYMBOLIZER_PATH=${ASAN_SYMBOLIZER_PATH:-$symbolizer}
export ASAN_OPTIONS=${FUZZ_ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${FUZZ_UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

# Seeds made at run time, so they follow the data and fixtures as they are now.
seed() {  # seed <name> <file name> : content from stdin
  mkdir -p "$out/seeds/$1"
  cat >"$out/seeds/$1/$2"
}
make_seeds() {
  rm -rf "$out/seeds"
  for d in fuzz/corpus/*/; do
    d=${d%/}
    mkdir -p "$out/seeds/${d##*/}"
    cp "$d"/* "$out/seeds/${d##*/}/"
  done
  local f stem rel body
  for f in assets/Static/*.json assets/Static/grp_*/*.json; do
    rel=${f#assets/Static/}
    rel=${rel%.json}
    { printf '%s\n' "$rel"; cat "$f"; } | seed static_data "${rel//\//_}"
  done
  for f in assets/Scenes/*.json $(find tests -name '*.json'); do
    seed templates "${f//\//_}" <"$f"
  done
  grep -rhoE '"formula": *"[^"]*"' assets | sed -E 's/^"formula": *"//; s/"$//' | sort -u | nl -ba -w1 -s' ' |
    while read -r i formula; do printf '%s' "$formula" | seed formula "asset_$i"; done
  { printf '{"tm":1700000000,"sync":true,"user":'; cat fuzz/corpus/profile/*.json; printf '}'; } | seed answer profile_user
  { printf '{"user":'; cat fuzz/corpus/profile/*.json; printf '}'; } | seed push profile_user
  # A download of a few built-in files; lengths count UTF-16 units, so ASCII files only.
  body='1;1767225600'$'\n'
  for stem in items units zones sett entity; do
    f=assets/Static/grp_1/$stem.json
    LC_ALL=C grep -q '[^ -~[:space:]]' "$f" && continue
    body+="$stem;1;$(wc -c <"$f")"$'\n'"$(cat "$f")"
  done
  printf '%s' "$body" | seed raw_body assets
  for f in assets/Scenes/*.json tests/engine/maps/*.json; do
    seed map_scene "${f//\//_}" <"$f"
  done
  for f in assets/scripts/*.json; do
    seed input_script "${f##*/}" <"$f"
  done
  # The device's files apart by NUL bytes: profile, backup, last session, log, journal, seq.
  { printf '{"user":'; cat fuzz/corpus/profile/full_profile.json; printf '}\0{"user":'
    cat fuzz/corpus/profile/full_profile.json; printf '}\0\0[]\0\0'; printf '42'; } | seed device_files full_profile
  for f in assets/Static/grp_1/items.json assets/Scenes/Boot.json fuzz/corpus/profile/full_profile.json; do
    gzip -c "$f" | seed gzip "${f##*/}.gz"
  done
}
make_seeds

mkdir -p "$out/crashes" "$out/logs"
read -r -a fuzz_args <<<"${FUZZ_ARGS:-}"
crashed=()
for name in "${names[@]}"; do
  bin=$out/fuzz_$name
  if [ ! -x "$bin" ]; then echo "fuzz.sh: no target $bin" >&2; exit 2; fi
  mkdir -p "$out/found/$name" "$out/seeds/$name"
  log=$out/logs/$name.log
  status=0
  "$bin" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 "${fuzz_args[@]}" \
    -artifact_prefix="$out/crashes/$name-" "$out/found/$name" "$out/seeds/$name" >"$log" 2>&1 || status=$?
  if [ "$status" -eq 0 ]; then
    echo "fuzz $name: ok, $(grep -m1 -oE 'stat::number_of_executed_units: *[0-9]+' "$log" | grep -oE '[0-9]+$' || echo '?') runs"
  else
    crashed+=("$name")
    echo "fuzz $name: CRASH (exit $status), log $log"
    grep -m1 -E '^SUMMARY:|ERROR: libFuzzer|==ERROR' "$log" | sed 's/^/  /' || true
    grep -m1 -E 'Test unit written to' "$log" | sed 's/^/  /' || true
  fi
done
if [ ${#crashed[@]} -gt 0 ]; then
  echo "fuzz: crashed: ${crashed[*]}"
  exit 1
fi
