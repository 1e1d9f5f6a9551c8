#!/usr/bin/env bash
# Whole-process open and save of a 100 000-row worksheet through tarvo-cli,
# with wall time and peak memory from /usr/bin/time -v.
#   bench/gridfile_process.sh BUILD_DIR [ROWS]
set -euo pipefail
build=${1:?usage: gridfile_process.sh BUILD_DIR [ROWS]}
rows=${2:-100000}
cli="$build/bin/tarvo-cli"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Items with norm codes, names, locations, a variable in every fifth row and
# annotated formulas; recalculating them gives quantities tinted as in the
# program, so the .Fac carries per-cell styles as a real sheet does.
awk -v rows="$rows" 'BEGIN {
  srand(42);
  split("砖墙 一砖厚|C30 混凝土柱|平整场地|挖基础土方 三类土|钢筋 HRB400", names, "|");
  split("一层|二层 ①-⑤轴|屋面|地下室", places, "|");
  split("m3|m2|t", units, "|");
  print "定额编号,项目名称,部位,变量,计算公式,数量,单位,基价,合价,备注,|||工程量计算表|0|0|0|0.00";
  for (r = 1; r <= rows; r++) {
    if (r % 200 == 1) { printf "*,第%d章 分部工程,,,,,,,,,\n", int(r / 200) + 1; continue; }
    var = (r % 5 == 0) ? "Q" r : "";
    printf "%d-%d,%s,%s,%s,%.3f*%.3f[墙],,%s,%.2f,,%s,\n", r % 17 + 1, r % 113 + 1, names[r % 5 + 1],
      places[r % 4 + 1], var, 0.1 + rand() * 9, 0.1 + rand() * 9, units[r % 3 + 1], rand() * 900,
      (r % 50 == 0) ? "按图纸说明计算，扣除门窗洞口面积" : "";
  }
}' > "$work/sheet.csv"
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
