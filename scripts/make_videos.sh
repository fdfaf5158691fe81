#!/usr/bin/env bash
# Makes the video screen's play list, Media/One.mp4, Two.mp4 and Three.mp4
# under OUT (laid out as content/ is; the build runs this into
# build/generated/content): a few seconds each of one of the game's own
# drawings with a sentence spoken by espeak-ng. With --outputs it only prints
# the files it makes, relative to OUT, and with --inputs the drawings it reads.
# Usage: scripts/make_videos.sh OUT | --outputs | --inputs
set -euo pipefail
(($# == 1)) || { echo "usage: make_videos.sh OUT | --outputs | --inputs"; exit 2; }
mode=make
[[ $1 == --outputs || $1 == --inputs ]] && mode=${1#--}
content=$(cd "$(dirname "$0")/../content" && pwd)
out=$1/Media
if [[ $mode == make ]]; then
  for tool in ffmpeg espeak-ng; do
    command -v "$tool" >/dev/null || { echo "make_videos: $tool is not installed"; exit 1; }
  done
  mkdir -p "$out"
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
fi

make_video() {  # name drawing sentence
  local name=$1 drawing=$content/$2 sentence=$3 file="$out/$1"
  case $mode in
    outputs) echo "Media/$name"; return ;;
    inputs) echo "$drawing"; return ;;
  esac
  espeak-ng -v en -s 140 -w "$work/voice.wav" "$sentence"
  # espeak-ng writes 16-bit mono PCM with a 44-byte header; one more second after the voice.
  local rate bytes seconds
  rate=$(od -An -tu4 -j24 -N4 "$work/voice.wav" | tr -d ' ')
  bytes=$(($(stat -c %s "$work/voice.wav") - 44))
  seconds=$(awk -v b="$bytes" -v r="$rate" 'BEGIN { printf "%.2f", b / 2 / r + 1 }')
  # The drawing on a sky-blue field, still, for as long as the voice plus a beat.
  ffmpeg -hide_banner -loglevel error -y \
    -f lavfi -i "color=c=0x9fd8f5:s=640x360:r=25" \
    -loop 1 -i "$drawing" -i "$work/voice.wav" \
    -filter_complex "[1:v]scale=300:300:force_original_aspect_ratio=decrease[pic];[0:v][pic]overlay=(W-w)/2:(H-h)/2,format=yuv420p[v];[2:a]apad[a]" \
    -map "[v]" -map "[a]" -t "$seconds" -c:v libx264 -preset veryfast -tune stillimage \
    -c:a aac -b:a 64k -movflags +faststart "$work/$name"
  mv "$work/$name" "$file"
  echo "make_videos: $file"
}

make_video One.mp4 MathGame/Recognize/fish.svg "One little fish swims in the sea."
make_video Two.mp4 MathGame/Classify/banana.svg "Two yellow bananas for the monkey."
make_video Three.mp4 MathGame/WinLose/star.svg "Three bright stars. Well done!"
