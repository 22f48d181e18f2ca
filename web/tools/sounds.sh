#!/usr/bin/env bash
# The game's sounds for the page: each WAV at half the rate, in 4-bit IMA
# ADPCM, which SDL reads as it reads any WAV: a quarter of the bytes.
#   sounds.sh FROM TO
set -euo pipefail
from=$1 to=$2
mkdir -p "$to"
for f in "$from"/*.wav; do
  sox -D "$f" -r 22050 -e ima-adpcm "$to/$(basename "$f")"
done
