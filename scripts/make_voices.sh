#!/usr/bin/env bash
# Speaks the numbers 0 to 20 with espeak-ng, in English and in Mandarin, as
# clips of the built-in content: MathGame/Audio/Numbers/num_<n> (English) and
# MathGame/Audio/Numbers/zh/num_<n> (Mandarin), each a WAV and its descriptor
# with the spoken length. Files already there are kept.
# Usage: scripts/make_voices.sh
set -euo pipefail
cd "$(dirname "$0")/.."
command -v espeak-ng >/dev/null || { echo "make_voices: espeak-ng is not installed"; exit 1; }

speak() {  # voice folder
  local voice=$1 folder=$2
  mkdir -p "$folder"
  for n in $(seq 0 20); do
    local wav="$folder/num_$n.wav" desc="$folder/num_$n.audio.json"
    [[ -s "$wav" && -s "$desc" ]] && continue
    espeak-ng -v "$voice" -s 140 -w "$wav.part" "$n"
    mv "$wav.part" "$wav"
    # espeak-ng writes 16-bit mono PCM with a 44-byte header.
    local rate bytes
    rate=$(od -An -tu4 -j24 -N4 "$wav" | tr -d ' ')
    bytes=$(($(stat -c %s "$wav") - 44))
    printf '{"type": "audio", "length": %s, "frequency": %s, "file": "num_%s.wav"}\n' \
      "$(awk -v b="$bytes" -v r="$rate" 'BEGIN { printf "%.6f", b / 2 / r }')" "$rate" "$n" >"$desc"
  done
}

speak en-us content/MathGame/Audio/Numbers
speak cmn content/MathGame/Audio/Numbers/zh
echo "make_voices: numbers spoken"
