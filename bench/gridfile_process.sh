#!/usr/bin/env bash
# Whole-process open and save of a 100 000-row worksheet through tarvo-cli,
# with wall time and peak memory from /usr/bin/time -v.
#   bench/gridfile_process.sh BUILD_DIR [ROWS]
# BUILD_DIR is configured with -DTARVO_BUILD_BENCH=ON (for tarvo-sheetgen).
set -euo pipefail
build=${1:?usage: gridfile_process.sh BUILD_DIR [ROWS]}
rows=${2:-100000}
cli="$build/bin/tarvo-cli"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A generated sheet, recalculated: quantities filled and tinted as in the
# program, so the .Fac carries per-cell styles as a real sheet does.
"$build/bin/tarvo-sheetgen" "$rows" "$work/sheet.csv"
"$cli" recalc "$work/sheet.csv" -o "$work/sheet.Fac"

measure() { # best wall time of 5 runs in ms, peak memory of one more
  local label=$1 best= ms start
  shift
  for _ in 1 2 3 4 5; do
    start=$(date +%s%N)
    "$@" > /dev/null
    ms=$(( ($(date +%s%N) - start) / 1000000 ))
    if [ -z "$best" ] || [ "$ms" -lt "$best" ]; then best=$ms; fi
  done
  /usr/bin/time -f %M "$@" 2> "$work/time.txt" > /dev/null
  printf '%-34s %5d ms best of 5  peak %d MB\n' "$label" "$best" $(($(tail -1 "$work/time.txt") / 1024))
}

echo "$rows rows, .Fac file $(($(stat -c %s "$work/sheet.Fac") / 1024)) KiB, CSV $(($(stat -c %s "$work/sheet.csv") / 1024)) KiB"
measure "open .Fac"               "$build/bin/tarvo-open" "$work/sheet.Fac"
measure "read CSV"                "$build/bin/tarvo-open" "$work/sheet.csv"
measure "open .Fac + save .Fac"  "$cli" convert "$work/sheet.Fac" "$work/copy.Fac"
cmp "$work/sheet.Fac" "$work/copy.Fac"
measure "open .Fac + write CSV"  "$cli" convert "$work/sheet.Fac" "$work/copy.csv"
measure "read CSV + save .Fac"   "$cli" convert "$work/copy.csv" "$work/again.Fac"
measure "read CSV + write CSV"   "$cli" convert "$work/copy.csv" "$work/again.csv"
