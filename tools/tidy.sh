#!/usr/bin/env bash
# Runs clang-tidy (Debian's clang-tidy-19) over the game and its tools, or over the given files.
set -euo pipefail
cd "$(dirname "$0")/.."

if ! command -v clang-tidy-19 >/dev/null; then
  as_root=()
  ((EUID == 0)) || as_root=(sudo)
  "${as_root[@]}" apt-get update -qq
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends clang-tidy-19
fi

# Clang cannot read GCC's precompiled headers, so it gets compile commands of its own.
cmake --preset release -B build-tidy -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON >/dev/null
(($#)) || set -- src tools
find "$@" -name '*.cpp' -print0 |
  xargs -0 -n 4 -P "${JOBS:-$(nproc)}" clang-tidy-19 -p build-tidy --quiet \
    --extra-arg=-w 2>/dev/null
