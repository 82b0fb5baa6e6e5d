#!/usr/bin/env bash
# Runs clang-tidy (Debian's clang-tidy-19) over the game and its tools, or over the given files.
set -euo pipefail
cd "$(dirname "$0")/.."

# Clang cannot read GCC's precompiled headers, so it gets compile commands of its own.
cmake --preset release -B build-tidy -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON >/dev/null
(($#)) || set -- src tools
find "$@" -name '*.cpp' -print0 |
  xargs -0 -n 4 -P "${JOBS:-$(nproc)}" clang-tidy-19 -p build-tidy --quiet \
    --extra-arg=-w 2>/dev/null
