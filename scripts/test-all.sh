#!/usr/bin/env bash
# Configures, builds and runs every test: the debug build, the release build
# and the sanitizer build (AddressSanitizer, UndefinedBehaviorSanitizer,
# LeakSanitizer). Warnings are errors. Exits non-zero on the first failure.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
for preset in debug release asan; do
  echo "=== ${preset} ==="
  cmake --preset "${preset}" -DZOR_WERROR=ON
  cmake --build --preset "${preset}"
  ctest --preset "${preset}"
done
echo "All tests passed (debug, release, asan)."
