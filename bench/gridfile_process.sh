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

measure() {
  local label=$1
  shift
  /usr/bin/time -v "$@" 2> "$work/time.txt"
  local wall rss
  wall=$(sed -n 's/.*Elapsed (wall clock) time (h:mm:ss or m:ss): //p' "$work/time.txt")
  rss=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$work/time.txt")
  printf '%-34s wall %s  peak %d MB\n' "$label" "$wall" $((rss / 1024))
}

echo "$rows rows, .Fac file $(($(stat -c %s "$work/sheet.Fac") / 1024)) KiB, CSV $(($(stat -c %s "$work/sheet.csv") / 1024)) KiB"
measure "open .Fac + save .Fac"  "$cli" convert "$work/sheet.Fac" "$work/copy.Fac"
cmp "$work/sheet.Fac" "$work/copy.Fac"
measure "open .Fac + write CSV"  "$cli" convert "$work/sheet.Fac" "$work/copy.csv"
measure "read CSV + save .Fac"   "$cli" convert "$work/copy.csv" "$work/again.Fac"
measure "read CSV + write CSV"   "$cli" convert "$work/copy.csv" "$work/again.csv"
