#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: the test programs in a
# normal build and again under AddressSanitizer and UndefinedBehaviorSanitizer,
# then each libFuzzer target briefly on its seed corpus.
# Set TARVO_QUICK=1 to run the normal build's tests only.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/install-deps.sh"
export QT_QPA_PLATFORM=offscreen

echo "== Build and test"
"$top/scripts/build.sh" "$top/build"
(cd "$top/build" && ctest --output-on-failure -j2)

if [ "${TARVO_QUICK:-0}" = 1 ]; then
  exit 0
fi

echo "== Build and test with AddressSanitizer and UndefinedBehaviorSanitizer"
"$top/scripts/build.sh" "$top/build-asan" -DTARVO_SANITIZE=ON
(cd "$top/build-asan" && ASAN_OPTIONS=detect_leaks=0 ctest --output-on-failure -j2)

echo "== Fuzz each loader briefly"
fuzzers=$(sed -n 's/^tarvo_add_fuzzer(\([a-z_]*\).*/\1/p' "$top/fuzz/CMakeLists.txt" | tr '\n' ' ')
TARVO_TARGETS="$fuzzers" "$top/scripts/build.sh" "$top/build-fuzz" \
  -DTARVO_FUZZ=ON -DTARVO_BUILD_TESTS=OFF -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  >/dev/null
seconds=${TARVO_FUZZ_SECONDS:-10}
for target in $fuzzers; do
  fuzzer="$top/build-fuzz/fuzz/$target"
  name=${target%_fuzz}
  work=$(mktemp -d)
  if [ -d "$top/fuzz/corpus/$name" ]; then cp -r "$top/fuzz/corpus/$name/." "$work/"; fi
  dict=()
  if [ -f "$top/fuzz/$name.dict" ]; then dict=(-dict="$top/fuzz/$name.dict"); fi
  echo "-- $name: ${seconds}s"
  LSAN_OPTIONS="suppressions=$top/fuzz/lsan.supp" \
    "$fuzzer" -max_total_time="$seconds" -max_len=8192 "${dict[@]}" "$work" 2>&1 | tail -n 1
  rm -rf "$work"
done
echo "All tests passed."
