#!/usr/bin/env bash
# Installs the Debian packages that the build needs and the machine lacks,
# then the npm packages of the tests, pinned by package-lock.json, when they
# are missing or older than the lock file. Run as root (or with sudo
# available). Nothing is downloaded from elsewhere.
set -euo pipefail

packages=(g++ cmake ninja-build pkgconf libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev libexpat1-dev
  libcli11-dev libutf8proc-dev librsvg2-bin libpng-dev jq dpkg-dev file abigail-tools time clang-14 libclang-rt-14-dev
  gcovr python3 lintian man-db groff-base bash-completion libtinygltf-dev nodejs chromium
  libocct-data-exchange-dev libocct-modeling-algorithms-dev libocct-modeling-data-dev libocct-ocaf-dev
  libocct-visualization-dev libocct-foundation-dev libtbb-dev occt-misc)
# npm comes with some builds of nodejs and as a package of its own in others.
command -v npm > /dev/null || packages+=(npm)
missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  if [[ $(id -u) -ne 0 ]]; then sudo_cmd=(sudo); fi
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}"
fi

cd "$(dirname "$0")/.."
if [[ ! -f node_modules/.package-lock.json || package-lock.json -nt node_modules/.package-lock.json ]]; then
  npm ci --no-audit --no-fund --loglevel=error
fi
