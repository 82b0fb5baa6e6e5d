#!/usr/bin/env bash
# Runs the programs in the given build folder as a person at a terminal would.
set -uo pipefail
build=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch" || exit
unset DISPLAY WAYLAND_DISPLAY SDL_VIDEODRIVER
failures=0

# expect EXIT_CODE PATTERN COMMAND...: the pattern must match all that the command prints.
expect() {
  local output code=0
  output=$("${@:3}" 2>&1) || code=$?
  # shellcheck disable=SC2053
  if [[ $code != "$1" || $output != $2 ]]; then
    printf 'FAIL %s\n  expected %s: %s\n  found %s: %s\n' "${*:3}" "$1" "$2" "$code" "$output"
    ((++failures))
  fi
}
line=$'*([!\n])'

echo '{"version": "9.9"}' >newer.json
echo '{"version": ' >broken.json
cp "$build/tavilune" alone
expect 0 '*--settings*--data*' "$build/tavilune" --help
expect 0 'tavilune +([0-9.])' "$build/tavilune" --version
expect 0 'tavilune 9.9' "$build/tavilune" --settings newer.json --version
expect 1 "tavilune: $line--bogus$line" "$build/tavilune" --bogus
expect 1 "tavilune: broken.json: not valid JSON$line" "$build/tavilune" --settings broken.json
expect 1 "tavilune: ${line}no display$line" "$build/tavilune" --data save
expect 1 "tavilune: the assets are missing$line" ./alone

printf 'launch\nshot title.png\n' >good.play
printf 'launch\n\ntap _nothing\n' >bad.play
expect 0 $'ok -\n1 passed, 0 failed' "$build/tavilune-drive" --out shots - <good.play
expect 0 '' test -s shots/title.png
expect 1 $'FAIL bad.play:3: expected an object named _nothing, found none\nok good.play\n1 passed, 1 failed' \
  "$build/tavilune-drive" bad.play good.play

expect 0 'icon.png: 280 x 280' "$build/tavilune-sheet" -o icon.png -s 2 --no-captions 'AppIc*'
expect 1 "tavilune-sheet: ${line}NoSuchArt$line" "$build/tavilune-sheet" NoSuchArt

expect 0 'states.png: +([0-9]) x +([0-9])' "$build/tavilune-scenery" STAR -o states.png --states 10
expect 0 '' test -s states.png
expect 1 "tavilune-scenery: ${line}NOSUCH$line" "$build/tavilune-scenery" NOSUCH --states 1

((failures == 0))
