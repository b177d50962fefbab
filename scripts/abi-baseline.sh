#!/usr/bin/env bash
# Records the exported interface of both libraries, the baseline in abi/ that
# CI compares every build with (abidiff, scripts/ci/sdk.sh).
#
#   scripts/abi-baseline.sh            rewrites abi/*.abi from the sources as they are
#   scripts/abi-baseline.sh --check    fails if abi/*.abi differ from what the sources give
#
# Run it after any change of what the libraries export or of the layout of an
# exported type, and commit abi/ with the change. The baseline is read from a
# release build with debug information (-g) of the two libraries alone, with
# g++, in build/abi; the source folder is written as "." in the debug
# information, so that the files are the same in any clone, in any folder, on
# any machine with the same Debian release (g++ 12, abigail-tools 2.2).
set -euo pipefail
cd "$(dirname "$0")/.."

mode=write
case "${1-}" in
  "") ;;
  --check) mode=check ;;
  *)
    echo "usage: $0 [--check]" >&2
    exit 2
    ;;
esac

build=build/abi
cmake -S . -B "${build}" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=g++ \
  -DCMAKE_CXX_FLAGS="-g -fdebug-prefix-map=${PWD}=." \
  -DZOR_BUILD_TESTS=OFF -DZOR_BUILD_TOOLS=OFF -DZOR_BUILD_BENCHMARKS=OFF -DZOR_INSTALL=OFF >/dev/null
cmake --build "${build}" --target ZORPlatform ZORPLMCompassBaseLight >/dev/null

output=abi
if [[ "${mode}" == check ]]; then
  output="$(mktemp -d)"
  trap 'rm -rf "${output}"' EXIT
fi
for library in ZORPlatform ZORPLMCompassBaseLight; do
  file="$(find "${build}" -name "lib${library}.so.1" -print -quit)"
  abidw --no-corpus-path --no-show-locs --no-comp-dir-path --type-id-style hash \
    --suppressions abi/standard-library.abignore --out-file "${output}/lib${library}.abi" "${file}"
done

if [[ "${mode}" == check ]]; then
  for library in ZORPlatform ZORPLMCompassBaseLight; do
    if ! diff -u "abi/lib${library}.abi" "${output}/lib${library}.abi"; then
      echo "abi-baseline: abi/lib${library}.abi is not what the sources give (above);" \
        "if the change of the interface is meant, run scripts/abi-baseline.sh and commit abi/" >&2
      exit 1
    fi
  done
  echo "abi-baseline: abi/ is what the sources give"
fi
