#!/usr/bin/env bash
# Checks the layering of the sources: every '#include "folder/file.h"' under
# src/ must name the file's own folder or one the table below allows. A new
# folder must be added to the table before it builds into the tests' check.
# Usage: scripts/check-layers.sh [SRC_DIR]   (exit 1 and one line per fault)
set -euo pipefail
src=${1:-$(cd "$(dirname "$0")/.." && pwd)/src}

# Each folder (one library) and the folders it may include, lowest first.
# Headless layers never reach widgets; tarvo-cli (cli) reaches no window.
declare -A allowed=(
  [platform]=""
  [widgets]="platform"
  [settings]="platform"
  [formula]=""
  [excel]="platform"
  [worksheet]="platform settings formula"
  [norms]="platform settings formula worksheet"
  [reports]="platform excel settings formula worksheet norms"
  [tools]="platform settings formula"
  [windows]="platform widgets excel settings formula worksheet norms reports tools"
  [app]="platform widgets excel settings formula worksheet norms reports tools windows"
  [cli]="platform excel settings formula worksheet norms reports tools"
)

faults=0
# One line per quoted include: "path/of/file:folder/file.h".
while IFS= read -r hit; do
  file=${hit%%:*}
  target=${hit#*:}
  target=${target#*\"}
  target=${target%%\"*}
  rel=${file#"$src"/}
  layer=${rel%%/*}
  if [ -z "${allowed[$layer]+set}" ]; then
    echo "$rel: folder '$layer' is not in the layer table of scripts/check-layers.sh"
    faults=$((faults + 1))
    continue
  fi
  case $target in */*) ;; *) continue ;; esac
  to=${target%%/*}
  if [ "$to" != "$layer" ] && [[ " ${allowed[$layer]} " != *" $to "* ]]; then
    echo "$rel includes $target: layer '$layer' may not include '$to'"
    faults=$((faults + 1))
  fi
done < <(grep -rHoE --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]*"' "$src" || true)

if [ "$faults" -ne 0 ]; then
  echo "check-layers: $faults include(s) against the layer order"
  exit 1
fi
