#!/usr/bin/env bash
# Configures (once) and builds the project into the given build folder.
# Usage: scripts/build.sh BUILD_DIR [extra cmake -D options...]
# TARVO_TARGETS (space-separated) limits the build to those targets.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
dir=$1
shift
if [ ! -f "$dir/build.ninja" ]; then
  cmake -S "$top" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
fi
if [ -n "${TARVO_TARGETS:-}" ]; then
  # shellcheck disable=SC2086
  cmake --build "$dir" -j2 --target $TARVO_TARGETS
else
  cmake --build "$dir" -j2
fi
