#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test, optimised and then under the
# sanitizers.
#
#   ./test.sh [release | sanitize] [CTEST ARGUMENTS...]      ./test.sh release -R stages/star
set -euo pipefail
cd "$(dirname "$(realpath "$0")")"

presets=(release sanitize)
if [[ ${1-} == release || ${1-} == sanitize ]]; then
  presets=("$1")
  shift
fi

tools/install-packages.sh
for preset in "${presets[@]}"; do
  cmake --preset "$preset"
  cmake --build --preset "$preset"
  ctest --preset "$preset" --parallel "$(nproc)" "$@"
done
