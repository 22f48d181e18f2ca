#!/usr/bin/env bash
# Makes the game's six sounds into DIR from nothing but sox (and espeak-ng,
# when installed, for the spoken welcome). Run by the build.
set -euo pipefail
out=${1:?usage: make.sh DIR}
mkdir -p "$out"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
command -v sox >/dev/null || { echo "make.sh: sox is missing: install the Debian package sox" >&2; exit 1; }
fmt=(-r 44100 -c 1 -b 16)
s() { sox -D -n "${fmt[@]}" "$@"; }

note() {  # note FILE SECONDS PITCH [WAVE]
    s "$1" synth "$2" "${4:-pluck}" "$3" fade q 0.004 "$2" 0.03 vol 0.7
}

# The click of every button: short and soft.
s "$tmp/click.wav" synth 0.045 sine 1500 fade q 0.002 0.045 0.035 vol 0.45
cp "$tmp/click.wav" "$out/snd_key_berulang.wav"

# A level picked on the map: a rising pop.
s "$out/snd_key_level.wav" synth 0.13 sine 520:1040 fade q 0.005 0.13 0.08 vol 0.5

# Right: a bright rising arpeggio.
for n in C5 E5 G5; do note "$tmp/b_$n.wav" 0.09 "$n"; done
note "$tmp/b_C6.wav" 0.32 C6
sox -D "$tmp/b_C5.wav" "$tmp/b_E5.wav" "$tmp/b_G5.wav" "$tmp/b_C6.wav" "$out/snd_benar.wav"

# Wrong: two falling buzzes.
s "$tmp/s1.wav" synth 0.16 square 233 vol 0.25 lowpass 1200 fade q 0.005 0.16 0.03
s "$tmp/s2.wav" synth 0.3 square 175 vol 0.25 lowpass 1000 fade q 0.005 0.3 0.1
sox -D "$tmp/s1.wav" "$tmp/s2.wav" "$out/snd_salah.wav"

# Welcome: a chime, then "Selamat datang di Terka!" in Indonesian.
for n in G5 C6 E6; do note "$tmp/w_$n.wav" 0.12 "$n"; done
sox -D "$tmp/w_G5.wav" "$tmp/w_C6.wav" "$tmp/w_E6.wav" "$tmp/chime.wav"
if command -v espeak-ng >/dev/null && espeak-ng -v id -s 150 -p 60 -w "$tmp/voice_raw.wav" "Selamat datang di Terka!" 2>/dev/null; then
    sox -D "$tmp/voice_raw.wav" "${fmt[@]}" "$tmp/voice.wav" vol 0.9
    sox -D "$tmp/chime.wav" "$tmp/voice.wav" "$out/snd_welcome.wav"
else
    echo "make.sh: espeak-ng is missing (Debian package espeak-ng): the welcome is a chime only" >&2
    cp "$tmp/chime.wav" "$out/snd_welcome.wav"
fi

# The motion screen's loop: two bars of a bouncy bass and tick, seamless.
i=0
parts=()
for n in C3 G3 A3 G3 F3 C4 G3 E3; do
    note "$tmp/l_$i.wav" 0.25 "$n" pluck
    parts+=("$tmp/l_$i.wav")
    i=$((i + 1))
done
sox -D "${parts[@]}" "$tmp/bass.wav"
s "$tmp/tick.wav" synth 0.25 sine 2200 fade q 0.001 0.03 0.025 vol 0.15
sox -D "$tmp/tick.wav" "$tmp/tick.wav" "$tmp/tick.wav" "$tmp/tick.wav" "$tmp/tick.wav" "$tmp/tick.wav" "$tmp/tick.wav" "$tmp/tick.wav" "$tmp/ticks.wav"
sox -D -m "$tmp/bass.wav" "$tmp/ticks.wav" "$out/sound6.wav"
