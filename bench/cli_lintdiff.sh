#!/usr/bin/env bash
# Whole-process timing of tarvo-cli lint and diff on generated 20 000-row
# sheets (the second sheet differs in every row's seed-made content).
# Usage: bench/cli_lintdiff.sh BUILD_DIR [ROWS] [RUNS]
set -euo pipefail
build=${1:?build folder (configured with -DTARVO_BUILD_BENCH=ON)}
rows=${2:-20000}
runs=${3:-5}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/bin/tarvo-sheetgen" "$rows" "$work/a.csv"
"$build/bin/tarvo-cli" recalc "$work/a.csv" -o "$work/a.Fac"
# The same sheet with one formula in a hundred changed.
awk -F, 'BEGIN{OFS=","} NR>1 && NR%100==0 && $5!="" {$5=$5"+1"} {print}' "$work/a.csv" >"$work/b.csv"
"$build/bin/tarvo-cli" recalc "$work/b.csv" -o "$work/b.Fac"
time_best() {
  local best=
  for _ in $(seq "$runs"); do
    local start ms
    start=$(date +%s%N)
    "$@" >/dev/null || true
    ms=$(( ($(date +%s%N) - start) / 1000000 ))
    if [ -z "$best" ] || [ "$ms" -lt "$best" ]; then best=$ms; fi
  done
  echo "$best"
}
echo "lint $rows rows: best of $runs $(time_best "$build/bin/tarvo-cli" lint "$work/a.Fac") ms"
echo "diff $rows rows: best of $runs $(time_best "$build/bin/tarvo-cli" diff "$work/a.Fac" "$work/b.Fac") ms"
