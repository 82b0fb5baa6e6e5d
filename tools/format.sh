#!/usr/bin/env bash
# Lays out every C++ file as .clang-format says. With --check it only reports those that differ.
set -euo pipefail
cd "$(dirname "$0")/.."

mode=(-i)
[[ ${1-} != --check ]] || mode=(--dry-run -Werror)
find src tests tools \( -name '*.cpp' -o -name '*.h' \) -print0 |
  xargs -0 -n 32 -P "$(nproc)" clang-format-14 "${mode[@]}"
