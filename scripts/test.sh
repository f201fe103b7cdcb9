#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test twice: in the
# debug preset and in the AddressSanitizer + UndefinedBehaviorSanitizer
# preset. Compiler warnings are errors in both. Then each fuzz target runs
# for a few seconds, so they keep building and running.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs="$(nproc)"
scripts/install-deps.sh

export SDL_AUDIODRIVER=dummy
export SDL_VIDEODRIVER=dummy

for preset in debug asan; do
  echo "== ${preset}: configure and build"
  cmake --preset "${preset}"
  cmake --build --preset "${preset}" -j"${jobs}"
  echo "== ${preset}: tests"
  ctest --preset "${preset}" -j"${jobs}"
done

echo "== fuzz: every target a few seconds on its seed corpus"
scripts/fuzz.sh 5 "${jobs}"

echo "== every test passed"
