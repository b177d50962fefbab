#!/usr/bin/env bash
# The SDK as its users get it. Runs the command blocks of docs/building.md
# between its "sdk.sh" marks, as they stand, with a new temporary install
# prefix: build and install the SDK, build and run the example program with
# find_package, with pkg-config and as a project that builds the SDK inside
# it, make the Debian packages and check them with lintian, compare the
# exported interface with the baseline. Then checks what those commands
# made: the C++ level of the installed headers, the install of a project that
# builds the SDK inside it, the packages' contents, and that the interface
# baseline is what the sources give (scripts/abi-baseline.sh --check).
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

# The C++ level: the installed headers say which standard they need
# (ZORCxxStandard.h), and the CMake targets and pkg-config files say the same.
include="${prefix}/include/ZORPLMCompassBaseLight"
level="$(sed -n 's/^#define ZOR_CXX_STANDARD 20\([0-9][0-9]\)[0-9][0-9]L$/\1/p' "${include}/ZORCxxStandard.h")"
[[ -n "${level}" ]] || fail "the installed ZORCxxStandard.h names no standard"
below="$(printf '%02d' $((level - 3)))"
grep -q "INTERFACE_COMPILE_FEATURES \"cxx_std_${level}\"" \
  "${prefix}"/lib/cmake/ZORPLMCompassBaseLight/ZORPLMCompassBaseLightTargets.cmake ||
  fail "the CMake targets do not ask for C++${level} alone"
for pc in ZORPlatform ZORPLMCompassBaseLight; do
  grep -q "^Description: .*(C++${level} or later)$" "${prefix}/lib/pkgconfig/${pc}.pc" ||
    fail "${pc}.pc does not say C++${level}"
done
# A program that links the SDK keeps its own standard: none of the example's
# builds compiles its source with a C++20 flag (g++ 12 compiles C++17 unasked).
for tree in build/consumer build/consumer-subproject; do
  if ninja -C "${tree}" -t commands compass-consumer | grep -- 'compass-consumer\.cpp' |
    grep -E -- '-std=(c|gnu)\+\+2'; then
    fail "${tree} compiles the example program with a C++20 flag (above): the SDK asks more than C++${level}"
  fi
done
# Every installed header compiles alone with that standard, warnings as
# errors, with g++ and clang; with the standard below, it stops at one error,
# the #error of ZORCxxStandard.h.
check_header() {
  local compiler="$1" header="$2" out
  out="$(echo "#include \"${header}\"" |
    "${compiler}" -std="c++${level}" -Wall -Wextra -Wpedantic -Werror -I"${include}" -fsyntax-only -x c++ - 2>&1)" ||
    { echo "${compiler} -std=c++${level}: ${header} does not compile alone:"; echo "${out}"; return 1; }
  out="$(echo "#include \"${header}\"" |
    "${compiler}" -std="c++${below}" -Wall -Wextra -Wpedantic -Werror -I"${include}" -fsyntax-only -x c++ - 2>&1)" &&
    { echo "${compiler} -std=c++${below}: ${header} compiles"; return 1; }
  if [[ "$(grep -c 'error:' <<<"${out}")" != 1 ]] ||
    ! grep -q "#error \"ZORPLMCompassBaseLight needs C++${level} or later" <<<"${out}"; then
    echo "${compiler} -std=c++${below}: ${header} does not stop at the one #error:"
    echo "${out}"
    return 1
  fi
}
export -f check_header
export include level below
for compiler in g++ clang++-14; do
  ls "${include}" | sed "s|^|${compiler} |" | xargs -P 2 -L 1 bash -c 'check_header "$0" "$1"' ||
    fail "the installed headers do not keep their C++ level with ${compiler} (above)"
done

# The installed host's help points at files that the install holds, and man
# finds its manual page through PATH, as it finds it for a user.
help="$("${prefix}/bin/compass-host" --help | tr -s ' \n' '  ')"
docdir="$(sed -n 's|.*in \([^ ]*\)/ under its prefix.*|\1|p' <<<"${help}")"
[[ -n "${docdir}" ]] || fail "the help of compass-host names no folder of its docs"
for file in $(grep -o '[a-z-]*\.md' <<<"${help}" | sort -u); do
  [[ -f "${prefix}/${docdir}/${file}" ]] ||
    fail "the help of compass-host names ${file}, not installed in ${prefix}/${docdir}"
done
[[ "$(PATH="${prefix}/bin:${PATH}" MANPATH= man -w compass-host)" == "${prefix}/share/man/man1/compass-host.1.gz" ]] ||
  fail "man does not find the installed manual page of compass-host"
[[ -f "${prefix}/share/bash-completion/completions/compass-host" ]] ||
  fail "the bash completion of compass-host is not installed"

# A project that builds the SDK inside it installs its own files only, unless
# it sets ZOR_INSTALL; then it installs the SDK too.
installed="$(mktemp -d)"
trap 'rm -rf "$prefix" "$installed"' EXIT
# -U: the default, whatever an earlier run left in the tree's cache.
cmake -S examples/consumer -B build/consumer-subproject -UZOR_INSTALL >/dev/null
cmake --build build/consumer-subproject >/dev/null
cmake --install build/consumer-subproject --prefix "${installed}/off" >/dev/null
diff <(echo bin/compass-consumer) <(cd "${installed}/off" && find . -type f -o -type l | sed 's|^\./||' | sort) ||
  fail "the sub-project build installs more than the example program (> above)"
cmake -S examples/consumer -B build/consumer-subproject -DZOR_INSTALL=ON >/dev/null
cmake --build build/consumer-subproject >/dev/null
cmake --install build/consumer-subproject --prefix "${installed}/on" >/dev/null
for file in include/ZORPLMCompassBaseLight/ZORPLMCompassBaseLight.h lib/libZORPLMCompassBaseLight.so.1 \
  lib/cmake/ZORPLMCompassBaseLight/ZORPLMCompassBaseLightConfig.cmake lib/pkgconfig/ZORPlatform.pc; do
  [[ -e "${installed}/on/${file}" ]] || fail "the sub-project build with ZOR_INSTALL=ON does not install ${file}"
done
cmake -S examples/consumer -B build/consumer-subproject -UZOR_INSTALL >/dev/null
cmake --build build/consumer-subproject >/dev/null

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
libdir="lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)"
expect_files "${runtime}" "${libdir}"/libZORPlatform.so.1.0.0 "${libdir}"/libZORPlatform.so.1 \
  "${libdir}"/libZORPLMCompassBaseLight.so.1.0.0 "${libdir}"/libZORPLMCompassBaseLight.so.1
expect_depends "${runtime}" 'libstdc\+\+6'
expect_files "${development}" "${libdir}"/libZORPlatform.so "${libdir}"/libZORPLMCompassBaseLight.so \
  "${libdir}"/cmake/ZORPLMCompassBaseLight/ZORPLMCompassBaseLightConfig.cmake \
  "${libdir}"/cmake/ZORPLMCompassBaseLight/ZORPLMCompassBaseLightConfigVersion.cmake \
  "${libdir}"/pkgconfig/ZORPLMCompassBaseLight.pc "${libdir}"/pkgconfig/ZORPlatform.pc \
  share/doc/${development}/README.md share/doc/${development}/docs/building.md
expect_depends "${development}" "^${runtime} \(= "
# The libraries never depend on OCCT or any other library of the host; the
# host may (its CAD readers, utf8proc).
for name in "${runtime}" "${development}"; do
  if dpkg-deb --field "$(package "${name}")" Depends | grep -iE 'libocct|libtk|utf8proc'; then
    fail "package ${name} depends on a library of the host (above)"
  fi
done
expect_files compass-host bin/compass-host share/doc/compass-host/scene-format.md share/doc/compass-host/host-output.md \
  share/doc/compass-host/cad.md \
  share/man/man1/compass-host.1.gz share/bash-completion/completions/compass-host
expect_depends compass-host "^${runtime} \(= "

# Each package has its copyright file and the Debian changelog, whose latest
# entry is the package's version.
for name in "${runtime}" "${development}" compass-host; do
  expect_files "${name}" "share/doc/${name}/copyright" "share/doc/${name}/changelog.gz"
  version="$(dpkg-deb --field "$(package "${name}")" Version)"
  changelog="$(dpkg-deb --fsys-tarfile "$(package "${name}")" | tar -xOf - "./usr/share/doc/${name}/changelog.gz" | gunzip)"
  [[ "$(dpkg-parsechangelog -l- -S Version <<<"${changelog}")" == "${version}" ]] ||
    fail "the changelog of ${name} does not begin with its version ${version}"
done

# The runtime package updates the loader's cache through the ldconfig
# trigger and has no maintainer scripts; its shlibs file serves this version
# and any later one of the same major version.
version="$(dpkg-deb --field "$(package "${runtime}")" Version)"
control="$(dpkg-deb --ctrl-tarfile "$(package "${runtime}")" | tar -t | sed 's|^\./||' | sort | tr '\n' ' ')"
[[ "${control}" == " control md5sums shlibs triggers " ]] || fail "the control files of ${runtime} are: ${control}"
dpkg-deb --ctrl-tarfile "$(package "${runtime}")" | tar -xOf - ./triggers | grep -qx 'activate-noawait ldconfig' ||
  fail "${runtime} does not activate the ldconfig trigger"
diff <(dpkg-deb --ctrl-tarfile "$(package "${runtime}")" | tar -xOf - ./shlibs) \
  <(printf '%s\n' "libZORPLMCompassBaseLight 1 ${runtime} (>= ${version})" "libZORPlatform 1 ${runtime} (>= ${version})") ||
  fail "the shlibs file of ${runtime} is not as above (> expected)"

# The -dev package holds every public header and nothing else: those of the
# framework's areas, the library's PublicInterfaces and the version header.
headers="$(contents "${development}" | sed -n 's|^\./usr/include/ZORPLMCompassBaseLight/\(.\+\)|\1|p' | sort)"
public="$({ ls platform/*/*.h ZORPLMCompassBase/PublicInterfaces/*.h | xargs -n1 basename; echo ZORVersion.h; } | sort)"
diff <(echo "${public}") <(echo "${headers}") ||
  fail "the headers of ${development} are not the public headers (< missing, > not public)"
if contents "${runtime}" | grep -E '/include/|\.so$'; then
  fail "the runtime package holds development files (above)"
fi

# The interface baseline is what the sources give.
scripts/abi-baseline.sh --check || fail "abi/ is not what the sources give (above)"

echo "sdk: the installed SDK, its packages and its exported interface are as they should be"
