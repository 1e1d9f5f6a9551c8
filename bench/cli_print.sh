#!/usr/bin/env bash
# Whole-process timing of tarvo-cli print: a generated 20 000-row worksheet
# (recalculated once, as a saved sheet comes back) to PDF, with the
# recalculation before printing switched on as in a new installation.
# Usage: bench/cli_print.sh BUILD_DIR [ROWS] [RUNS]
set -euo pipefail
build=${1:?build folder (configured with -DTARVO_BUILD_BENCH=ON)}
rows=${2:-20000}
runs=${3:-5}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/bin/tarvo-sheetgen" "$rows" "$work/sheet.csv"
"$build/bin/tarvo-cli" recalc "$work/sheet.csv" -o "$work/in.csv"
printf '[System]\nRecalc=1\n' > "$work/BrindoConfig.ini"
best=
for _ in $(seq "$runs"); do
  start=$(date +%s%N)
  "$build/bin/tarvo-cli" print "$work/in.csv" "$work/out.pdf" --config "$work/BrindoConfig.ini" 2>/dev/null
  ms=$(( ($(date +%s%N) - start) / 1000000 ))
  echo "run: ${ms} ms"
  if [ -z "$best" ] || [ "$ms" -lt "$best" ]; then best=$ms; fi
done
echo "pages: $(pdfinfo "$work/out.pdf" | awk '/^Pages:/ {print $2}'), $(du -h "$work/out.pdf" | cut -f1)"
echo "best of $runs: ${best} ms"
/usr/bin/time -f "cpu: %U s user + %S s system, peak memory: %M KiB" \
  "$build/bin/tarvo-cli" print "$work/in.csv" "$work/out.pdf" --config "$work/BrindoConfig.ini" 2>&1 | grep -v XDG_RUNTIME
