#!/usr/bin/env bash
# Whole-process timing of tarvo-cli summary on a generated 100 000-row .Fac
# worksheet (quantities filled by a recalculation), for every table.
# Usage: bench/cli_summary.sh BUILD_DIR [ROWS] [RUNS]
set -euo pipefail
build=${1:?build folder (configured with -DTARVO_BUILD_BENCH=ON)}
rows=${2:-100000}
runs=${3:-5}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/bin/tarvo-sheetgen" "$rows" "$work/sheet.csv"
"$build/bin/tarvo-cli" recalc "$work/sheet.csv" -o "$work/in.Fac"
echo "input: $(du -h "$work/in.Fac" | cut -f1), $rows rows"
for by in name location code cost variables; do
  best=
  for _ in $(seq "$runs"); do
    start=$(date +%s%N)
    "$build/bin/tarvo-cli" summary "$work/in.Fac" --by "$by" -o "$work/out.csv"
    ms=$(( ($(date +%s%N) - start) / 1000000 ))
    if [ -z "$best" ] || [ "$ms" -lt "$best" ]; then best=$ms; fi
  done
  echo "summary --by $by: best of $runs ${best} ms ($(($(wc -l < "$work/out.csv") - 1)) rows)"
done
