#!/usr/bin/env bash
# Configures, builds and tests one CMake preset, warnings as errors.
set -euo pipefail
cd "$(dirname "$0")/../.."
preset="$1"
echo "=== ${preset} ==="
cmake --preset "${preset}" -DZOR_WERROR=ON
cmake --build --preset "${preset}"
ctest --preset "${preset}"
