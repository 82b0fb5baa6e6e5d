# shellcheck shell=bash
# Every sound of the game, in the words that build.sh defines: first its layers, then the line that
# names and finishes it. Whatever has a pitch is at home in C major, like the music under it.
#
# A peak here is the file's. SoundMaster plays SE_HAKO_OPEN and the music 3.5 dB louder, and the
# STAR and SEASONS jingles 6 dB softer.

# wood AT DB HZ SECONDS: a struck block, whose overtones are not harmonic and die first.
wood() {
  local at=$1 db=$2 hz=$3 seconds=$4
  ring "$at" "$db" "$seconds" "$hz"
  ring "$at" $((db - 6)) 0.12 $((hz * 231 / 100))
  ring "$at" $((db - 12)) 0.07 $((hz * 389 / 100))
  tick "$at" $((db - 7)) 0.03 900-6000
}

# latch AT DB HZ: a small metal catch.
latch() {
  local at=$1 db=$2 hz=$3
  tick "$at" "$db" 0.025 1800-9000
  ring "$at" $((db - 4)) 0.07 "$hz"
  ring "$at" $((db - 9)) 0.09 $((hz * 167 / 100))
}

# ---- Buttons and switches

ring 0 0 0.22 784
ring 0 -9 0.10 1568
ring 0.045 -3 0.30 1046.5
tick 0 -16 0.02 1500-6000
effect SE_BUTTON -11 0.25 15

latch 0 -3 1500
ring 0 0 0.14 330/220
latch 0.022 -9 1150
effect SE_SWITCH_DOWN -6 0.12 0

latch 0 -8 1900
latch 0.016 0 2350
ring 0.016 -6 0.09 520/640
effect SE_SWITCH_UP -7 0.11 0

# A lever pulled over its ratchet.
hz=1300
for at in 0 0.06 0.112 0.158 0.2 0.24; do latch $at -6 $((hz += 70)); done
rush 0 -20 0.3 500-2500 0.05 0.1
latch 0.3 -2 1250
wood 0.3 -2 294 0.22
effect SE_SROT -9 0.55 10

# ---- Wood, beads and paper

wood 0 0 659 0.2
ring 0 -10 0.1 262
effect SE_WOOD_TAP -7 0.16 0

wood 0 0 587 0.16
wood 0.085 -2 392 0.22
effect SE_WOOD_CHANCEL -10 0.28 0

wood 0 0 440 0.26
ring 0 -5 0.16 196
tick 0 -6 0.05 500-3000
effect SE_WOOD_COLLISION -10 0.2 0

wood 0 -2 247 0.26
ring 0 0 0.3 170/130
ring 0 -5 0.18 415
tick 0 -5 0.08 300-1800
effect SE_KNOCK -6 0.3 20

tick 0 -6 0.09 300-2200
ring 0 0 0.18 349/262
wood 0.035 -7 523 0.14
effect SE_PUT -9 0.2 0

# A glass ball landing on another.
ring 0 0 0.16 2093
ring 0 -5 0.11 3390
ring 0 -12 0.07 5270
ring 0 -6 0.08 700
tick 0 -8 0.012 2500-9000
effect SE_HIT -10 0.15 0

# An abacus bead, which rattles once.
wood 0 0 1480 0.07
tick 0 -2 0.02 2000-8000
wood 0.028 -9 1720 0.06
effect SE_SOROBAN_TAP -7 0.11 0

# A flap comes free and falls over.
ring 0 -2 0.12 420/1300
tick 0 -8 0.04 600-3000
wood 0.075 0 880 0.12
effect SE_PAKA -9 0.22 0

rush 0 0 0.34 1400-7000 0.02 0.26 tremolo 37 25
rush 0.03 -7 0.24 500-1600 0.06 0.16
tick 0 -12 0.03 2000-7000
effect SE_PAPER_SLIDE -14 0.36 0

# ---- Creatures, springs and water

warble 0 0 0.6 230 560 13 2.5 fade t 0.004 0.6 0.58
ring 0 -6 0.12 160/420
effect SE_POYON -13 0.6 10

# One hop of a face across an old screen.
synth 0 0 0.05 square 392 gain -6 lowpass 2200 fade h 0.002 0.05 0.015
synth 0.055 0 0.08 square 523.25 gain -6 lowpass 2200 fade h 0.002 0.08 0.06
effect SE_FACE_MOVE -18 0.18 0

# Four quick nibbles at an acorn.
hz=900
for at in 0 0.15 0.3 0.47; do
  synth $at 0 0.09 whitenoise gain -12 sinc 1200-5200 tremolo 85 90 fade t 0.002 0.09 0.085
  ring $at -3 0.1 $((hz -= 60))/380
done
effect SE_EAT -10 0.65 0

# Two seconds of pouring: bubbles, each rising in pitch, in a vessel that fills.
rush 0 -13 2.05 500-3800 0.03 0.5 tremolo 11 45
for ((bubble = 0; bubble < 46; bubble++)); do
  hz=$((380 + bubble * 9 + bubble * bubble * 137 % 520))
  ms=$((bubble * 41 + bubble * bubble * 7 % 31))
  ring "$((ms / 1000)).$(printf %03d $((ms % 1000)))" -$((bubble * 5 % 11)) 0.2 $hz/$((hz * 4))
done
effect SE_WATER_IN -10 2.2 20

# A ghost who is enjoying herself.
warble 0 -3 0.9 392 740 5.5 0.4 fade h 0.02 0.9 0.25
warble 0.65 0 1.4 740 466 6 0.7 fade h 0.25 1.4 0.5
warble 1.7 -3 1.7 622 311 6.5 0.9 fade h 0.3 1.7 1.1
rush 0 -17 3.4 300-1100 0.8 1.6 tremolo 1.3 50
effect SE_GHOST -14 3.8 70

warble 0 -5 0.11 600 1800 0 0 fade h 0.003 0.11 0.02
tune 0.07 0 "Startled"
effect SE_SUPRISE -10 0.8 30

# ---- Right and wrong

tune 0 0 "Lamp"
effect SE_LIGHT_UP -14 0.6 30

tune 0 0 "A step nearer"
effect SE_SMALL_ANS -11 0.8 35

tune 0 0 "That is it"
effect SE_ANSER_REINFORC -10 1.5 45

tune 0 0 "Not quite"
effect SE_FAILURE -12 0.75 20

# The quiz buzzer, short and long.
for buzz in "0 0.13" "0.19 0.4"; do
  read -r at seconds <<<"$buzz"
  for hz in 146.8 149; do
    synth "$at" 0 "$seconds" sawtooth $hz gain -6 lowpass 1600 fade h 0.004 "$seconds" 0.03
  done
done
effect SE_FAILURE_BUBU -14 0.75 10

tune 0 0 "Stardust"
rush 0 -24 1.3 6000-12000 0.5 0.7 tremolo 14 60
effect SE_MAGIC_DISP -10 2.2 70

# The catch gives, the lid lifts, and light comes out.
latch 0 -5 1400
wood 0.06 -3 330 0.22
rush 0.08 -22 0.6 700-4000 0.3 0.3
tune 0.16 0 "The lid lifts"
effect SE_HAKO_OPEN -10 2.8 60

tune 0 0 "Ten boxes"
effect SE_THEME_CLEAR -6 5.2 60

# ---- Instruments that the player plays

string=0
for note in C E G "high C"; do
  tune 0 0 "Harp $note"
  effect SE_HARP_$((++string)) -9 1.6 40
done

for note in DO RE MI; do
  tune 0 0 "Key $note"
  effect SE_SCALE_$note -9 1.8 25
done

# ---- The scenery's jingles

tune 0 0 "A star comes out"
effect SE_THEME_STAR -2 4 75

tune 0 0 "Stone lanterns"
effect SE_THEME_SEASONS -2 4 60

tune 0 0 "Sunken treasure"
rush 0 -20 3.4 200-1500 1.2 2
for bubble in "0.05 520/1900" "0.16 700/2500" "0.24 610/2300" "1.9 800/2900" "2.02 960/3300"; do
  ring "${bubble% *}" -14 0.2 "${bubble#* }"
done
effect SE_THEME_OCEAN -8 4 80

tune 0 0 "Neon" lowpass 5000 echo 0.8 0.8 375 0.3 750 0.1
tick 0 -10 0.05 2000-8000
effect SE_THEME_CYBER -9 3.4 45

tune 0 0 "The attic"
effect SE_THEME_PAINTER -8 3.8 45

tune 0 0 "After the rain"
for at in 1.75 1.87 1.99; do warble $at -17 0.07 2900 4200 45 0.8 fade h 0.01 0.07 0.03; done
effect SE_THEME_GARDEN -8 3.4 50

tune 0 0 "Tea with the witch"
effect SE_THEME_HALLOWEEN_29 -8 3.8 50

tune 0 0 "On tiptoe"
effect SE_THEME_HALLOWEEN_47 -7 3.6 55

tune 0 0 "The album"
effect SE_THEME_LIFE -8 4.2 55

tune 0 0 "Alone in the clearing"
effect SE_THEME_CONNECT_1 -10 3.8 65

tune 0 0 "The woods join in"
effect SE_THEME_CONNECT_2 -7 3.8 55

# The bell on the shop's door, then its tune.
shop_bell() {
  for at in 0 0.11 0.26; do
    ring $at -12 1.4 2637
    ring $at -18 0.8 4186
    ring $at -25 0.4 6810
  done
}

shop_bell
tune 0.3 0 "Penny sweets"
effect SE_THEME_STORE -8 3.4 35

# The same, as it is remembered.
shop_bell
tune 0.3 0 "Penny sweets" lowpass 2400 echo 0.8 0.7 430 0.55 860 0.35 1290 0.2 1720 0.1
effect SE_THEME_STORE_ECHO -9 5 85

# ---- Music: forty bars of two seconds

tune 0 0 "Tavilune" treble -3 6000
music BGM_MAIN -13 80 80
