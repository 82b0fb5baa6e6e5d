#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. Arguments go to the game: try --help.
set -euo pipefail
root=$(dirname "$(realpath "$0")")

# The build talks on standard error, which leaves standard output to the game.
(
  cd "$root"
  tools/install-packages.sh
  [[ -f build/build.ninja ]] || cmake --preset release
  cmake --build --preset release --target tavilune
) >&2
exec "$root/build/tavilune" "$@"
