#!/usr/bin/env python3
"""Writes the spreadsheet counterpart of a recalculated take-off sheet (CSV
from tarvo-cli recalc) for LibreOffice: the quantity column holds the row's
arithmetic as a spreadsheet formula, with annotations dropped and variables
turned into references to the quantity cell of the row defining them; the
total column multiplies quantity and base price. Rows whose formula sums
other rows (SUM, SUB, SUJ ...) keep the computed quantity as a plain number,
which leaves the spreadsheet less to do than the take-off program.
Usage: lo_sheet.py IN.csv OUT.csv"""
import csv
import re
import sys

rows = list(csv.reader(open(sys.argv[1], encoding="utf-8", newline="")))
first_row = {}
for line, r in enumerate(rows[1:], start=2):
    name = r[3] if len(r) > 3 else ""
    if name and name.lower() not in first_row:
        first_row[name.lower()] = line

name_re = re.compile(r"[A-Za-z_][A-Za-z0-9_]*")
out = csv.writer(open(sys.argv[2], "w", encoding="utf-8", newline=""), lineterminator="\r\n")
out.writerow(rows[0][:10])
for line, r in enumerate(rows[1:], start=2):
    r = (r + [""] * 10)[:10]
    formula = r[4]
    upper = formula.upper()
    if formula and r[0] != "*" and not any(k in upper for k in ("SUM", "SUB", "SUN", "SUJ")):
        expr = re.sub(r"\[[^\]]*\]", "", formula).replace("{", "(").replace("}", ")")

        def ref(m):
            row = first_row.get(m.group(0).lower())
            return f"F{row}" if row else "0"

        r[5] = "=" + name_re.sub(ref, expr)
    if r[7]:
        r[8] = f"=F{line}*H{line}"
    out.writerow(r)
