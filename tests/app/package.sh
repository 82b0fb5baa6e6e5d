#!/usr/bin/env bash
# Builds the Debian package from the given build folder and holds it to Debian's checks, and the
# desktop entry and the software centre's metadata in it to theirs. Any error or warning fails.
#
#   package.sh BUILD CPACK
set -uo pipefail
build=$1
cpack=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0

fail() {
  printf 'FAIL %s\n%s\n' "$1" "$2"
  ((++failures))
}

# The package goes into the scratch folder, so that this leaves the build's own alone.
if ! made=$("$cpack" --config "$build/CPackConfig.cmake" -B "$scratch" 2>&1); then
  fail cpack "$made"
  exit 1
fi
package=("$scratch"/tavilune_*.deb)
if [[ ${#package[@]} != 1 || ! -f ${package[0]} ]]; then
  fail cpack "no single package in: $made"
  exit 1
fi

# Lintian also says that it runs as root, which is no finding. Of its informational tags, those
# of hardening fail too: the program is built as Debian builds its own.
found=$(lintian --fail-on error,warning --display-info "${package[0]}" 2>&1)
if [[ $? != 0 ]] || grep -qE '^([EW]: |I: .*hardening)' <<<"$found"; then fail lintian "$found"; fi

root=$scratch/root
dpkg-deb --extract "${package[0]}" "$root"
metainfo=("$root"/usr/share/metainfo/*.metainfo.xml)
desktop=("$root"/usr/share/applications/*.desktop)
if [[ -f ${metainfo[0]} ]]; then
  found=$(appstreamcli validate --no-net "${metainfo[@]}" 2>&1) || fail appstreamcli "$found"
else
  fail appstreamcli "no metadata in the package"
fi
if [[ -f ${desktop[0]} ]]; then
  found=$(desktop-file-validate --no-hints "${desktop[@]}" 2>&1)
  if [[ $? != 0 || -n $found ]]; then fail desktop-file-validate "$found"; fi
else
  fail desktop-file-validate "no desktop entry in the package"
fi

# Control flow protection is not among Debian 12's hardening features on this architecture. The
# game starts a web page's program from beside itself.
for program in "$root"/usr/lib/tavilune/{tavilune,tavilune-page}; do
  found=$(hardening-check --nocfprotection "$program" 2>&1)
  missing=()
  for feature in 'Position Independent Executable' 'Stack protected' 'Fortify Source functions' \
    'Read-only relocations' 'Immediate binding'; do
    grep -qE "^ $feature: yes" <<<"$found" || missing+=("$feature")
  done
  ((${#missing[@]} == 0)) || fail "hardening-check of ${program##*/}: $(IFS=,; echo "${missing[*]}")" "$found"
done

# Both commands lead through their links to the program and the assets beside it.
version=$(dpkg-deb --field "${package[0]}" Version)
for command in usr/games/tavilune usr/bin/tavilune; do
  found=$("$root/$command" --version 2>&1)
  [[ $found == "tavilune $version" ]] || fail "$command --version" "$found"
done

((failures == 0))
