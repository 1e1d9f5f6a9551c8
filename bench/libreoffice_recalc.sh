#!/usr/bin/env bash
# tarvo-cli recalc and LibreOffice headless on the same 100 000-row sheet,
# whole process, in one run: LibreOffice reads the sheet's arithmetic as
# spreadsheet formulas (bench/lo_sheet.py), computes them and writes CSV.
# Usage: bench/libreoffice_recalc.sh BUILD_DIR [ROWS]
set -euo pipefail
build=${1:?build folder (configured with -DTARVO_BUILD_BENCH=ON)}
rows=${2:-100000}
here=$(cd "$(dirname "$0")" && pwd)
command -v soffice > /dev/null || { echo "soffice not found (apt-get install libreoffice-calc-nogui)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/bin/tarvo-sheetgen" "$rows" "$work/sheet.csv"
"$build/bin/tarvo-cli" recalc "$work/sheet.csv" -o "$work/in.csv"
python3 "$here/lo_sheet.py" "$work/in.csv" "$work/lo.csv"

best_of() { # runs command N times, prints the best wall time in ms
  local runs=$1 best= ms start
  shift
  for _ in $(seq "$runs"); do
    start=$(date +%s%N)
    "$@" > /dev/null 2>&1
    ms=$(( ($(date +%s%N) - start) / 1000000 ))
    if [ -z "$best" ] || [ "$ms" -lt "$best" ]; then best=$ms; fi
  done
  echo "$best"
}
peak() { /usr/bin/time -f %M "$@" 2>&1 > /dev/null | tail -1; }

lo=(soffice -env:UserInstallation="file://$work/lo-profile" --headless
    --convert-to "csv:Text - txt - csv (StarCalc):44,34,76" --outdir "$work/lo-out" "$work/lo.csv")
# The first start creates the profile, which a single timed run of a fresh
# installation pays too: it is shown apart, not counted in the ratio.
start=$(date +%s%N)
"${lo[@]}" > /dev/null 2>&1
first_ms=$(( ($(date +%s%N) - start) / 1000000 ))
grep -q . "$work/lo-out/lo.csv" || { echo "LibreOffice wrote nothing" >&2; exit 1; }
tarvo=("$build/bin/tarvo-cli" recalc "$work/in.csv" -o "$work/out.csv")
t_ms=$(best_of 5 "${tarvo[@]}")
l_ms=$(best_of 3 "${lo[@]}")
echo "tarvo-cli recalc: ${t_ms} ms best of 5, peak $(( $(peak "${tarvo[@]}") / 1024 )) MB"
echo "LibreOffice:      ${l_ms} ms best of 3, peak $(( $(peak "${lo[@]}") / 1024 )) MB"
echo "LibreOffice, first start with a new profile: ${first_ms} ms"
echo "ratio: $(( l_ms / (t_ms > 0 ? t_ms : 1) ))x"
