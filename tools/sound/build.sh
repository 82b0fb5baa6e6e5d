#!/usr/bin/env bash
# Rebuilds assets/sound/*.ogg from recipes.sh and the scores beside it.
#
#   tools/sound/build.sh [OUTPUT_FOLDER]
#
# The Ogg files are committed, so only someone who changes a sound needs these Debian packages.
# Noise is seeded, so a sound whose source is unchanged comes out byte for byte the same.
set -euo pipefail
export LC_ALL=C

readonly PACKAGES="abcmidi fluidsynth fluid-soundfont-gm sox vorbis-tools"
readonly SOUNDFONT=${SOUNDFONT:-/usr/share/sounds/sf2/FluidR3_GM.sf2}
readonly RATE=44100

here=$(cd "$(dirname "$0")" && pwd)
out=${1:-$here/../../assets/sound}

fail() {
  echo "$0: $*" >&2
  exit 1
}

for program in abc2midi fluidsynth sox oggenc; do
  command -v "$program" >/dev/null || fail "$program is missing. Install: $PACKAGES"
done
[ -r "$SOUNDFONT" ] || fail "$SOUNDFONT is missing. Install: $PACKAGES"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

sox() { command sox -R -V1 "$@"; }

# A sound is a stack of layers. Each starts AT seconds in and peaks at DB, relative to the others.
layers=()

# layer AT DB FILE [EFFECT...]
layer() {
  local file=$work/layer${#layers[@]}.wav
  # The fixed cut leaves room for filters and for the sum of many layers.
  sox "$3" -b 32 -c 2 "$file" gain -12 "${@:4}" gain -n "$2" gain -24 pad "$1"
  layers+=("$file")
}

# synth AT DB SYNTH_ARGUMENT... [EFFECT...]: whatever sox can synthesise.
synth() {
  sox -r $RATE -n -b 32 "$work/synth.wav" synth "${@:3}"
  layer "$1" "$2" "$work/synth.wav"
}

# ring AT DB SECONDS HZ: one mode of a struck body, dying away by 100 dB. "A/B" sweeps the pitch.
ring() { synth "$1" "$2" "$3" sine "$4" fade l 0 "$3" "$3" fade h 0.001; }

# tick AT DB SECONDS LOW-HIGH: the burst of noise with which two things meet.
tick() { synth "$1" "$2" "$3" whitenoise gain -12 fade l 0 "$3" "$3" sinc -n 127 "$4"; }

# rush AT DB SECONDS LOW-HIGH RISE FALL [EFFECT...]: noise that swells and fades.
rush() { synth "$1" "$2" "$3" pinknoise gain -12 sinc "$4" fade h "$5" "$3" "$6" "${@:7}"; }

# warble AT DB SECONDS FROM_HZ TO_HZ WOBBLES_A_SECOND SEMITONES [EFFECT...]: a glide with vibrato.
warble() {
  awk -v rate=$RATE -v seconds="$3" -v from="$4" -v to="$5" -v wobbles="$6" -v depth="$7" 'BEGIN {
    turn = 8 * atan2(1, 1)
    print "; Sample Rate " rate
    for (t = 0; t < seconds; t += 1 / rate) {
      hz = from * (to / from) ^ (t / seconds) * 2 ^ (depth / 12 * sin(turn * wobbles * t))
      print t, 0.6 * sin(phase) + 0.15 * sin(2 * phase) + 0.05 * sin(3 * phase)
      phase += turn * hz / rate
    }
  }' >"$work/warble.dat"
  layer "$1" "$2" "$work/warble.dat" "${@:8}"
}

# tune AT DB TITLE [EFFECT...]: the tune of that title in the scores, played dry.
tune() {
  awk -v RS= -v title="$3" 'index($0, "\nT:" title "\n")' "$here"/*.abc >"$work/tune.abc"
  [ -s "$work/tune.abc" ] || fail "no score has a tune called $3"
  abc2midi "$work/tune.abc" -o "$work/tune.mid" >"$work/tune.log"
  if grep -E 'Error|Warning' "$work/tune.log" >&2; then fail "the tune $3 has mistakes"; fi
  fluidsynth -niq -R 0 -C 0 -g 0.3 -r $RATE -O s32 -o synth.dynamic-sample-loading=1 \
    -F "$work/tune.wav" "$SOUNDFONT" "$work/tune.mid"
  layer "$1" "$2" "$work/tune.wav" gain -n -12 silence 1 1s -90d fade h 0.001 "${@:4}"
}

# mixdown ROOM: sums the layers into mix.wav, with ROOM per cent of reverberation.
mixdown() {
  local inputs=() file room=()
  for file in "${layers[@]}"; do inputs+=(-v 1 "$file"); done
  [ ${#layers[@]} = 1 ] || inputs=(-m "${inputs[@]}")
  [ "$1" = 0 ] || room=(reverb "$1" 60 "$1" 80 12 -4)
  sox "${inputs[@]}" "$work/mix.wav" pad 0 4 highpass 40 "${room[@]}"
  layers=()
}

# encode NAME PEAK_DB [EFFECT...]
encode() {
  sox "$work/mix.wav" -b 16 "$work/final.wav" "${@:3}" gain -n "$2"
  oggenc -Q -q 3 --serial 1 -o "$out/$1.ogg" "$work/final.wav"
  echo "$1"
}

# effect NAME PEAK_DB SECONDS ROOM: finishes the layers as an effect, whose last third fades out.
effect() {
  mixdown "$4"
  encode "$1" "$2" fade h 0 "$3" "$(awk "BEGIN { print $3 / 3 }")"
}

# music NAME PEAK_DB SECONDS ROOM: finishes the layers as a loop. What still rings after SECONDS is
# folded into the beginning, so that the end runs on into the start.
music() {
  mixdown "$4"
  sox "$work/mix.wav" "$work/body.wav" trim 0 "$3"
  sox "$work/mix.wav" "$work/tail.wav" trim "$3"
  sox -m "$work/body.wav" "$work/tail.wav" "$work/mix.wav"
  encode "$1" "$2"
}

# shellcheck source=tools/sound/recipes.sh
source "$here/recipes.sh"
