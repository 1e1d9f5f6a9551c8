#!/usr/bin/env bash
# Whole-process timing of the Excel export: tarvo-cli convert of a generated
# 60 000-row worksheet (.Fac) to .xls and .xlsx, as 文件 → 导出Excel writes it.
# Usage: bench/excel_export.sh BUILD_DIR [ROWS] [RUNS]
set -euo pipefail
build=${1:?build folder (configured with -DTARVO_BUILD_BENCH=ON)}
rows=${2:-60000}
runs=${3:-5}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/bin/tarvo-sheetgen" "$rows" "$work/sheet.csv"
"$build/bin/tarvo-cli" recalc "$work/sheet.csv" -o "$work/sheet.Fac"
echo "input: $(du -h "$work/sheet.Fac" | cut -f1), $rows rows"
for ext in xls xlsx; do
  best=
  for _ in $(seq "$runs"); do
    start=$(date +%s%N)
    "$build/bin/tarvo-cli" convert "$work/sheet.Fac" "$work/out.$ext"
    ms=$(( ($(date +%s%N) - start) / 1000000 ))
    if [ -z "$best" ] || [ "$ms" -lt "$best" ]; then best=$ms; fi
  done
  echo "export .$ext: best of $runs: ${best} ms ($(du -h "$work/out.$ext" | cut -f1))"
done
/usr/bin/time -f "peak memory (.xls): %M KiB" "$build/bin/tarvo-cli" convert "$work/sheet.Fac" "$work/out.xls"
