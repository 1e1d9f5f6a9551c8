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
best=
for _ in $(seq "$runs"); do
  start=$(date +%s%N)
  "$build/bin/tarvo-cli" recalc "$work/in.csv" -o "$work/out.csv"
  ms=$(( ($(date +%s%N) - start) / 1000000 ))
  echo "run: ${ms} ms"
  if [ -z "$best" ] || [ "$ms" -lt "$best" ]; then best=$ms; fi
done
echo "best of $runs: ${best} ms"
/usr/bin/time -f "peak memory: %M KiB" "$build/bin/tarvo-cli" recalc "$work/in.csv" -o "$work/out.csv"
