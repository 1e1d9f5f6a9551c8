#!/usr/bin/env bash
# Whole-process timing of tarvo-cli on a generated 100 000-row sheet: read the
# CSV, one full recalculation pass, write the CSV.
# Usage: bench/cli_recalc.sh BUILD_DIR [ROWS] [RUNS]
set -euo pipefail
build=${1:?build folder (configured with -DTARVO_BUILD_BENCH=ON)}
rows=${2:-100000}
runs=${3:-5}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/bin/tarvo-sheetgen" "$rows" "$work/sheet.csv"
# A sheet as it comes back from the program: formulas normalised, quantities filled.
"$build/bin/tarvo-cli" recalc "$work/sheet.csv" -o "$work/in.csv"
echo "input: $(du -h "$work/in.csv" | cut -f1), $rows rows"
# The engine's results on the default sheet, byte for byte, as recorded
# before its speed work: the first pass over the generated sheet and the
# pass timed below.
golden() {
  local sum
  sum=$(sha256sum "$1" | cut -d' ' -f1)
  if [ "$sum" != "$2" ]; then
    echo "golden output differs: $(basename "$1") $sum" >&2
    exit 1
  fi
}
check_golden=$([ "$rows" = 100000 ] && echo yes || echo no)
if [ "$check_golden" = yes ]; then
  golden "$work/in.csv" 6de72b8aad85f8c9ddf86172d9c971529ff112a9818204739a918e5787732d4d
fi
best=
for _ in $(seq "$runs"); do
  start=$(date +%s%N)
  "$build/bin/tarvo-cli" recalc "$work/in.csv" -o "$work/out.csv"
  ms=$(( ($(date +%s%N) - start) / 1000000 ))
  echo "run: ${ms} ms"
  if [ -z "$best" ] || [ "$ms" -lt "$best" ]; then best=$ms; fi
done
echo "best of $runs: ${best} ms"
if [ "$check_golden" = yes ]; then
  golden "$work/out.csv" be1a6ef31fb2bea4acb06106c60cc137b1f5ea8a030d473bd8aa1ef0fc27e1ef
  echo "golden output: same"
fi
/usr/bin/time -f "peak memory: %M KiB" "$build/bin/tarvo-cli" recalc "$work/in.csv" -o "$work/out.csv"
