#!/usr/bin/env bash
# The page of compass-host --html in headless Chromium (Debian's chromium,
# driven by playwright-core from the root package-lock.json): the colours of
# each view mode against the host's JSON results, a wrong variant mapping,
# errors and network requests, the tabs, the fragment, picking, comparing
# and the reasons for a missing colour (tests/Host/page/). Then a host built
# without the page (ZOR_HOST_PAGE=OFF, as where node or the npm packages are
# missing) must refuse --html with its reason and write nothing.
#
#   scripts/ci/page.sh [COMPASS_HOST]     # default: the release build's
set -euo pipefail
cd "$(dirname "$0")/../.."
host="${1:-build/release/tools/compass-host/compass-host}"
[[ -x "${host}" ]] || { echo "page: ${host} is missing (build the release preset first)" >&2; exit 1; }

COMPASS_HOST="$(realpath "${host}")" node --test tests/Host/page/

echo "=== page: a host built without the page ==="
cmake -S . -B build/page-off -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZOR_WERROR=ON -DZOR_HOST_PAGE=OFF -DZOR_HOST_CAD=OFF \
  -DZOR_BUILD_TESTS=OFF -DZOR_BUILD_BENCHMARKS=OFF > /dev/null
cmake --build build/page-off --target compass-host
scratch="$(mktemp -d)"
trap 'rm -rf "${scratch}"' EXIT
status=0
build/page-off/tools/compass-host/compass-host --html "${scratch}/page.html" > "${scratch}/out" 2> "${scratch}/err" || status=$?
grep -q -- "--html: compass-host was built with ZOR_HOST_PAGE=OFF" "${scratch}/err" && [[ ${status} -eq 2 ]] &&
  [[ ! -e "${scratch}/page.html" && ! -s "${scratch}/out" ]] ||
  { cat "${scratch}/err" >&2; echo "page: the host without the page did not refuse --html (status ${status})" >&2; exit 1; }
echo "1 passed, 0 failed: the host without the page refuses --html"
