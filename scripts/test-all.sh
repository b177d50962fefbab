#!/usr/bin/env bash
# Configures, builds and runs every test: the release build and the
# sanitizer build (AddressSanitizer, UndefinedBehaviorSanitizer,
# LeakSanitizer) with g++, the debug and sanitizer builds with clang (the g++
# debug build of the library, the framework and the module runs in the
# coverage stage; the debug preset is for work by hand), then the
# further checks of scripts/ci/: the SDK (install, the example consumer, the
# packages and lintian, the C++ level of the headers, the interface check
# and its baseline), a short run of every benchmark, coverage of the
# library, a short run of each fuzzer, and the host's page in headless
# Chromium. Warnings are errors. Exits non-zero on the first failure.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh

# Builds and tests of one preset each.
presets=(release asan clang-debug clang-asan)
# Further checks, one script of scripts/ci/ each, run after the presets.
stages=(sdk bench-smoke coverage fuzz page)

for preset in "${presets[@]}"; do
  scripts/ci/preset.sh "${preset}"
done
for stage in "${stages[@]}"; do
  echo "=== ${stage} ==="
  "scripts/ci/${stage}.sh"
done
echo "All tests passed (${presets[*]}${stages:+ ${stages[*]}})."
