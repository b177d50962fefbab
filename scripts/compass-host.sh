#!/usr/bin/env bash
# Builds the project (release) and runs the compass host; arguments go to the
# host (none: the built-in scene). Relative paths in the arguments are taken
# from the directory the command is run in.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

log="$root/build/compass-host-build.log"
mkdir -p "$root/build"
(
  cd "$root"
  # What the set-up says (packages installed) goes to standard error: the
  # host's own output, a report or a JSON document, may be standard output.
  scripts/setup.sh >&2
  # The build's own output goes to a log, shown only when the build fails.
  { cmake --preset release && cmake --build --preset release --target compass-host; } \
    > "$log" 2>&1 || { cat "$log" >&2; echo "compass-host: the build failed (log: $log)" >&2; exit 1; }
)
exec "$root/build/release/tools/compass-host/compass-host" "$@"
