#!/usr/bin/env bash
# Runs one fuzz target by hand: bash scripts/fuzz.sh <name> [seconds] [extra libFuzzer flags]
# (<name> as in fuzz/<name>.cpp; needs the sanitizer tree build-asan/, see
# scripts/test.sh). The corpus grows in fuzz-work/<name>/ from the target's
# seeds; failing inputs are written there as crash-*, leak-*, timeout-*, oom-*.
set -euo pipefail
cd "$(dirname "$0")/.."
name=$1
seconds=${2:-600}
shift $(( $# >= 2 ? 2 : 1 ))
src=fuzz/$name.cpp
bin=build-asan/fuzz/fuzz_$name
work=fuzz-work/$name
mkdir -p "$work/corpus"
for g in $(sed -n 's|^// seeds: ||p' "$src"); do
  for f in $g; do [ -f "$f" ] && cp -n "$f" "$work/corpus/" || true; done
done
[ -d "tests/data/fuzz/$name" ] && cp -n tests/data/fuzz/"$name"/* "$work/corpus/" 2>/dev/null || true
dict=$(sed -n 's|^// dictionary: ||p' "$src")
args=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=2048
      -print_final_stats=1 -artifact_prefix="$work/")
[ -n "$dict" ] && args+=(-dict="$dict")
export LC_ALL=C LANG=C ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
exec "$bin" "${args[@]}" "$@" "$work/corpus"
