#!/usr/bin/env bash
# The SDK as its users get it. Runs the command blocks of docs/building.md
# between its "sdk.sh" marks, as they stand, with a new temporary install
# prefix: build and install the SDK, build and run the example program with
# find_package, with pkg-config and as a project that builds the SDK inside
# it, make the Debian packages, compare the exported interface with the
# baseline. Then checks what those commands made.
set -euo pipefail
cd "$(dirname "$0")/../.."

prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT
export prefix

fail() {
  echo "sdk: $*" >&2
  exit 1
}

# The ```sh blocks between the marks, in their order.
commands="$(awk '/<!-- sdk.sh: begin -->/ { inside = 1; next }
                 /<!-- sdk.sh: end -->/ { inside = 0 }
                 inside && /^```sh$/ { block = 1; next }
                 block && /^```$/ { block = 0; next }
                 block' docs/building.md)"
[[ -n "${commands}" ]] || fail "docs/building.md has no commands between its sdk.sh marks"
bash -euo pipefail -x -c "${commands}" ||
  fail "a command of docs/building.md failed (above); if abidiff found a change of the exported interface" \
    "that is meant, see \"Changing the exported interface on purpose\" in docs/building.md"

# The three builds of the example program run alike.
expected="$(build/consumer/compass-consumer)"
for program in build/compass-consumer-pkg-config build/consumer-subproject/compass-consumer; do
  diff <(echo "${expected}") <("${program}") || fail "${program} does not print what build/consumer/compass-consumer prints"
done

# Built as a part of another project, the SDK builds its two libraries only
# and looks up none of the optional dependencies.
built="$(ninja -C build/consumer-subproject -t targets all | sed -n 's/^\([^:]*\): CXX_[A-Z_]*_LINKER_.*/\1/p' |
  xargs -n1 basename | sort)"
[[ "${built}" == $'compass-consumer\nlibZORPLMCompassBaseLight.so.1.0.0\nlibZORPlatform.so.1.0.0' ]] ||
  fail "the sub-project build links more than the two libraries and the program:"$'\n'"${built}"
if grep -iE '^(gtest|gmock|benchmark|nlohmann|expat|cli11|utf8proc|pkg_?config)[^:]*:' \
  build/consumer-subproject/CMakeCache.txt; then
  fail "the sub-project build looked up an optional dependency (above)"
fi

# What each package holds and depends on.
package() {
  local files=(build/sdk/packages/"$1"_*.deb)
  [[ -f "${files[0]}" ]] || fail "no package $1"
  echo "${files[0]}"
}
contents() { dpkg-deb --contents "$(package "$1")" | awk '{ print $6 }'; }
expect_files() {
  local name="$1" listing
  shift
  listing="$(contents "${name}")"
  for file in "$@"; do
    grep -qxF "./usr/${file}" <<<"${listing}" || fail "package ${name} lacks /usr/${file}"
  done
}
expect_depends() {
  dpkg-deb --field "$(package "$1")" Depends | grep -qE "$2" || fail "package $1 does not depend on $2"
}

runtime=libzorplmcompassbaselight1
development=libzorplmcompassbaselight-dev
expect_files "${runtime}" lib/libZORPlatform.so.1.0.0 lib/libZORPlatform.so.1 \
  lib/libZORPLMCompassBaseLight.so.1.0.0 lib/libZORPLMCompassBaseLight.so.1 \
  share/doc/ZORPLMCompassBaseLight/LICENSE
expect_depends "${runtime}" 'libstdc\+\+6'
expect_files "${development}" lib/libZORPlatform.so lib/libZORPLMCompassBaseLight.so \
  lib/cmake/ZORPLMCompassBaseLight/ZORPLMCompassBaseLightConfig.cmake \
  lib/cmake/ZORPLMCompassBaseLight/ZORPLMCompassBaseLightConfigVersion.cmake \
  lib/pkgconfig/ZORPLMCompassBaseLight.pc lib/pkgconfig/ZORPlatform.pc
expect_depends "${development}" "^${runtime} \(= "
# The libraries never depend on OCCT; the host may (its CAD readers).
for name in "${runtime}" "${development}"; do
  if dpkg-deb --field "$(package "${name}")" Depends | grep -iE 'libocct|libtk'; then
    fail "package ${name} depends on OCCT (above)"
  fi
done
expect_files compass-host bin/compass-host
expect_depends compass-host "^${runtime} \(= "

# The -dev package holds every public header and nothing else: those of the
# framework's areas, the library's PublicInterfaces and the version header.
headers="$(contents "${development}" | sed -n 's|^\./usr/include/ZORPLMCompassBaseLight/\(.\+\)|\1|p' | sort)"
public="$({ ls platform/*/*.h ZORPLMCompassBase/PublicInterfaces/*.h | xargs -n1 basename; echo ZORVersion.h; } | sort)"
diff <(echo "${public}") <(echo "${headers}") ||
  fail "the headers of ${development} are not the public headers (< missing, > not public)"
if contents "${runtime}" | grep -E '/include/|\.so$'; then
  fail "the runtime package holds development files (above)"
fi

echo "sdk: the installed SDK, its packages and its exported interface are as they should be"
