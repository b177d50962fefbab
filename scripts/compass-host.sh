#!/usr/bin/env bash
# Builds the project (release) and runs the compass host; arguments go to the
# host (none: the built-in scene).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
cmake --preset release -DZOR_BUILD_BENCHMARKS=OFF > /dev/null
cmake --build --preset release --target compass-host
exec build/release/tools/compass-host/compass-host "$@"
